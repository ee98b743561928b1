#include "platform/rendering/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/rendering/SpriteTextures.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
constexpr int kMaxCyclesPerStep = 64;  // a tiny duration must not spin a frame for ever

float MaxComponent(const Vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

uint64_t Mix(uint64_t a, uint64_t b) {
    uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
}

}  // namespace

template <typename Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn fn) {
    fn(*this);
    if (!withChildren) return;
    // One list kept for every call, taken while in use (a call made from fn gets a fresh one): playing an
    // effect does not allocate.
    static std::vector<ParticleSystem*> kept;
    std::vector<ParticleSystem*> systems = std::move(kept);
    systems.clear();
    sceneObject().GetComponentsInChildren(systems);
    for (ParticleSystem* child : systems)
        if (child != this) fn(*child);
    systems.clear();
    kept = std::move(systems);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(ParticleStop behavior, bool withChildren) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) { p.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Restart(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        p.StopSelf(ParticleStop::Clear);
        p.PlaySelf();
    });
}

void ParticleSystem::PlaySelf() {
    autoPlay_ = false;
    if (emitting_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    cycle_ = 0;
    emitDebt_ = 0;
    burstsFired_.assign(bursts.size(), 0);
    lastEmitterPosition_ = transform().position();
    ++plays_;
    Reseed();
}

void ParticleSystem::Reseed() {
    uint64_t base = randomSeed ? uint64_t(randomSeed) : Mix(creationIndex(), 0xC0FFEEull);
    random_.Seed(Mix(base, plays_));
    seeded_ = true;
}

void ParticleSystem::StopSelf(ParticleStop behavior) {
    autoPlay_ = false;
    playing_ = false;
    emitting_ = false;
    if (behavior == ParticleStop::Clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    EmitterPlace place(transform());
    Spawn(count, place);
}

void ParticleSystem::EmitterPlace::Know() {
    if (known_) return;
    matrix_ = transform_.localToWorldMatrix();
    scale_ = MaxComponent(transform_.lossyScale());
    known_ = true;
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::Local ? transform().TransformPoint(p.position) : p.position;
}

void ParticleSystem::OnEnable() { autoPlay_ = true; }

void ParticleSystem::OnDisable() { StopSelf(ParticleStop::Clear); }

void ParticleSystem::LateUpdate() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

// Room for what the system keeps alive at once: its rate over the longest life, its bursts and this first
// spawn, within maxParticles. Reserved at the first spawn, so a playing system does not grow its list
// particle by particle (emission by distance can still outgrow it once).
size_t ParticleSystem::ExpectedParticles(int firstCount) const {
    float count = std::max(0.0f, rateOverTime) * std::max(0.0f, startLifetime.max) + float(std::max(firstCount, 0));
    for (const ParticleBurst& b : bursts) count += std::max(0.0f, b.count.max) * float(std::max(1, b.cycles));
    return size_t(std::clamp(std::ceil(count), 0.0f, float(std::max(maxParticles, 0))));
}

void ParticleSystem::ReserveParticles() {
    if (particles_.capacity() == 0) particles_.reserve(ExpectedParticles(0));
}

void ParticleSystem::Spawn(int count, EmitterPlace& place) {
    if (!seeded_) Reseed();
    if (count <= 0) return;  // most frames of a steady rate spawn nothing: no world rotation for them
    if (particles_.capacity() == 0) particles_.reserve(ExpectedParticles(count));
    const bool world = simulationSpace == SimulationSpace::World;
    const Quat rotation = transform().rotation();
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        Vec3 position{0, 0, 0};
        Vec3 direction{0, 0, 1};
        switch (shape.kind) {
            case ParticleShapeKind::Sphere:
            case ParticleShapeKind::Hemisphere: {
                direction = random_.OnUnitSphere();
                if (shape.kind == ParticleShapeKind::Hemisphere) direction.y = std::fabs(direction.y);
                float r = shape.fromSurface ? 1.0f : std::cbrt(random_.Value());
                position = direction * (shape.radius * r);
                break;
            }
            case ParticleShapeKind::Cone: {
                // A point on the base disc; the further out, the more its direction leans out (up to angle).
                float fraction = std::sqrt(random_.Value());
                float around = random_.Range(0, 2 * kPi);
                Vec3 outward{std::cos(around), std::sin(around), 0};
                position = outward * (shape.radius * fraction);
                float lean = fraction * shape.angle * kDeg2Rad;
                direction = outward * std::sin(lean) + Vec3(0, 0, std::cos(lean));
                break;
            }
            case ParticleShapeKind::Box:
                position = Vec3(random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f)) *
                           shape.boxSize;
                break;
        }
        Particle p;
        float speed = startSpeed.Sample(random_);
        p.lifetime = std::max(0.001f, startLifetime.Sample(random_));
        p.size = startSize.Sample(random_);
        p.rotation = startRotation.Sample(random_);
        p.angularVelocity = angularVelocity.Sample(random_);
        p.color = startColor.Sample(random_);
        if (world) {
            p.position = Vec3(place.matrix() * Vec4(position, 1));
            p.velocity = rotation * direction * speed;
            p.size *= place.scale();
        } else {
            p.position = position;
            p.velocity = direction * speed;
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::RunBursts(float cycleTime, EmitterPlace& place) {
    if (burstsFired_.size() != bursts.size()) burstsFired_.resize(bursts.size(), 0);
    for (size_t i = 0; i < bursts.size(); ++i) {
        const ParticleBurst& b = bursts[i];
        int cycles = std::max(1, b.cycles);
        while (burstsFired_[i] < cycles && b.time + float(burstsFired_[i]) * b.interval <= cycleTime) {
            ++burstsFired_[i];
            Spawn(int(b.count.Sample(random_)), place);
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    if (autoPlay_) {
        autoPlay_ = false;
        if (playOnAwake) PlaySelf();
    }
    if (!(dt > 0)) return;
    // Nothing alive and nothing to emit (most effects wait for their moment): nothing moves, and the
    // emitter's place is taken again when it next plays.
    if (!emitting_ && particles_.empty()) {
        if (playing_) Finish();
        return;
    }
    const Transform& t = transform();
    EmitterPlace place(t);

    // The living first: newborns start this frame where they are born.
    Vec3 gravity{0, -kGravity * gravityModifier, 0};
    if (simulationSpace == SimulationSpace::Local) gravity = glm::inverse(t.rotation()) * gravity;
    const float keep = drag > 0 ? std::max(0.0f, 1 - drag * dt) : 1.0f;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        ++i;
    }

    if (emitting_) {
        const float before = time_ - startDelay;
        time_ += dt;
        const float now = time_ - startDelay;
        if (now > 0) {
            const float cycleLength = std::max(duration, 0.001f);
            const float from = std::max(before, 0.0f);
            const float to = looping ? now : std::min(now, cycleLength);
            if (to > from) emitDebt_ += rateOverTime * (to - from);
            if (rateOverDistance > 0) emitDebt_ += rateOverDistance * glm::length(Vec3(place.matrix()[3]) - lastEmitterPosition_);
            int owed = int(emitDebt_);
            emitDebt_ -= float(owed);
            Spawn(owed, place);
            // Bursts, cycle by cycle: a long frame finishes the bursts of the cycle it leaves.
            for (int guard = 0; guard < kMaxCyclesPerStep; ++guard) {
                float cycleTime = now - float(cycle_) * cycleLength;
                RunBursts(std::min(cycleTime, cycleLength), place);
                if (cycleTime < cycleLength) break;
                if (!looping) {
                    emitting_ = false;
                    break;
                }
                ++cycle_;
                std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
            }
        }
    }
    // Where the emitter was, for the next frame's distance (kept only while distance counts: a rate
    // switched on mid-play counts from where the emitter was when it last counted, or played).
    if (rateOverDistance > 0) lastEmitterPosition_ = Vec3(place.matrix()[3]);
    if (playing_ && !emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
    playing_ = false;
    switch (stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            sceneObject().SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            Destroy(sceneObject());
            break;
    }
}

void ParticleSystem::Gather(DrawList& list) {
    if (particles_.empty()) return;
    SpriteTextures::Resolved look = sprite ? SpriteTextures::Resolve(*sprite) : SpriteTextures::Resolved{};
    const bool local = simulationSpace == SimulationSpace::Local;
    Mat4 localToWorld{1.0f};
    float scale = 1;
    if (local) {
        localToWorld = transform().localToWorldMatrix();
        scale = MaxComponent(transform().lossyScale());
    }
    const bool sizes = !sizeOverLifetime.empty();
    const bool colors = !colorOverLifetime.empty();
    // The size curve is straight between its keys: no particle grows past its largest key.
    float grow = 1;
    if (sizes) {
        grow = 0;
        for (const FloatCurve::Key& k : sizeOverLifetime.keys) grow = std::max(grow, std::fabs(k.value));
    }
    auto& out = list.frame.billboards;
    for (const Particle& p : particles_) {
        const Vec3 position = local ? Vec3(localToWorld * Vec4(p.position, 1)) : p.position;
        // A square turned any way reaches 0.71 of its side from its middle. Most of a ride's dust is
        // behind the camera.
        if (!list.MayBeVisible(position, 0.7072f * std::fabs(p.size * scale) * grow)) continue;
        float life = p.age / p.lifetime;
        float size = p.size * scale * (sizes ? sizeOverLifetime.Evaluate(life) : 1.0f);
        Billboard& b = out.emplace_back();
        b.position = position;
        b.size = {size, size};
        b.rotation = p.rotation;
        b.color = colors ? p.color * colorOverLifetime.Evaluate(life) : p.color;
        b.texture = look.texture;
        b.uvRect = look.uvRect;
        b.additive = additive;
    }
}

}  // namespace engine
