#include "platform/camera/VirtualCamera.h"

#include <cmath>

#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/camera/PerlinNoise.h"

namespace engine {

namespace {

uint64_t& ActivationCounter() {
    static uint64_t counter = 0;
    return counter;
}

}  // namespace

float DampingFactor(float damping, float dt) {
    if (damping <= 0) return 1;
    if (dt <= 0) return 0;
    // The remaining distance shrinks by the same ratio every second: 1% left after `damping` seconds.
    constexpr float kLogResidual = -4.605170186f;  // ln(0.01)
    return 1.0f - std::exp(kLogResidual * dt / damping);
}

RefList<VirtualCamera>& VirtualCamera::All() {
    static RefList<VirtualCamera> cameras;
    return cameras;
}

VirtualCamera::VirtualCamera() { All().Add(this); }

NoiseSettings& VirtualCamera::AddNoise(const NoiseProfile& profile) {
    noise_ = NoiseSettings{profile, 1, 1};
    return *noise_;
}

void VirtualCamera::OnEnable() {
    activation_ = ++ActivationCounter();
    valid_ = false;  // a camera that goes live starts on its targets instead of swinging in from its old pose
}

void VirtualCamera::UpdateState(float dt) {
    if (updatedFrame_ == Time::frameCount() && valid_) return;  // several brains share one update
    updatedFrame_ = Time::frameCount();
    Transform& self = transform();

    Vec3 position = self.position();
    if (Transform* target = follow.get()) {
        Quat space = followSpace == FollowSpace::Target ? target->rotation() : kIdentityQuat;
        Vec3 desired = target->position() + space * followOffset;
        if (!valid_) {
            position = desired;
        } else {
            // Damp each axis of the offset's own space separately (a wide sideways lag, a stiff forward one).
            Vec3 error = glm::inverse(space) * (desired - position);
            error.x *= DampingFactor(followDamping.x, dt);
            error.y *= DampingFactor(followDamping.y, dt);
            error.z *= DampingFactor(followDamping.z, dt);
            position += space * error;
        }
        self.SetPosition(position);
    }

    Quat rotation = self.rotation();
    if (Transform* target = lookAt.get()) {
        Vec3 toTarget = target->position() + lookAtOffset - position;
        if (glm::length(toTarget) > 1e-5f) {
            Quat desired = LookRotation(toTarget);
            rotation = valid_ ? Slerp(rotation, desired, DampingFactor(lookAtDamping, dt)) : desired;
            self.SetRotation(rotation);
        }
    }

    state_.position = position;
    state_.rotation = rotation;
    state_.lens = lens;
    if (noise_) {
        const NoiseProfile& p = noise_->profile;
        noiseClock_ += dt * p.frequency * noise_->frequencyGain;
        float gain = noise_->amplitudeGain;
        if (gain != 0) {
            // Six unrelated channels per camera, so two shaking cameras do not move in step.
            uint32_t base = uint32_t(creationIndex() * 6);
            auto n = [&](uint32_t channel) { return PerlinNoise::Sample(noiseClock_, base + channel); };
            Vec3 shift = p.positionAmplitude * Vec3(n(0), n(1), n(2)) * gain;
            Vec3 turn = p.rotationAmplitude * Vec3(n(3), n(4), n(5)) * gain;
            state_.position += rotation * shift;
            state_.rotation = rotation * Euler(turn);
        }
    }
    valid_ = true;
}

}  // namespace engine
