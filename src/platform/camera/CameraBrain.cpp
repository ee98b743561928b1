/*
 * Runs the camera step: each enabled brain advances the enabled virtual cameras, picks the live
 * one, and writes its state or a blend towards it to the brain's own object and Camera. Brains
 * register in a shared list when constructed, and the installed hook walks that list. The last
 * result is kept between frames, so a switch can start from the pose already shown.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/camera/Camera.h"

namespace engine {

namespace {

RefList<CameraBrain>& Brains() {
    static RefList<CameraBrain> brains;
    return brains;
}

// Mixes two states by an already eased weight: fields of view of 60 and 40 at t = 0.25 give 55.
CameraState Blend(const CameraState& a, const CameraState& b, float t) {
    CameraState out;
    out.position = LerpUnclamped(a.position, b.position, t);
    out.rotation = Slerp(a.rotation, b.rotation, t);
    out.lens.fieldOfView = LerpUnclamped(a.lens.fieldOfView, b.lens.fieldOfView, t);
    out.lens.nearClipPlane = LerpUnclamped(a.lens.nearClipPlane, b.lens.nearClipPlane, t);
    out.lens.farClipPlane = LerpUnclamped(a.lens.farClipPlane, b.lens.farClipPlane, t);
    return out;
}

}  // namespace

CameraBrain::CameraBrain() { Brains().Add(this); }

float CameraBrain::blendProgress() const {
    if (!blending_ || blendTime_ <= 0) return 1;
    return Clamp01(blendElapsed_ / blendTime_);
}

VirtualCamera* CameraBrain::PickLive() const {
    VirtualCamera* best = nullptr;
    VirtualCamera::All().ForEach([&](VirtualCamera& c) {
        if (!c.isActiveAndEnabled()) return;
        // The activation order is unique per enabling, so ties do not depend on list order: of two
        // cameras with priority 10, activated third and seventh, the seventh wins.
        if (!best || c.priority > best->priority ||
            (c.priority == best->priority && c.activationOrder() > best->activationOrder()))
            best = &c;
    });
    return best;
}

void CameraBrain::ManualUpdate(float dt) {
    // Every enabled camera advances, not just the live one, so the states read below are current
    // for both ends of a blend. UpdateState skips a camera already updated this frame, so with
    // several brains the first one's dt counts.
    VirtualCamera::All().ForEach([dt](VirtualCamera& c) {
        if (c.isActiveAndEnabled()) c.UpdateState(dt);
    });

    VirtualCamera* best = PickLive();
    if (best != live_.get()) {
        float time = best ? best->blendInTime.value_or(defaultBlend) : 0;
        if (best && hasOutput_ && time > 0) {
            // Start from what is on screen now; keep following the outgoing camera only if it stays
            // active and no blend was under way (a blend of a blend would need both ends).
            fromSnapshot_ = output_;
            VirtualCamera* outgoing = live_.get();
            // blending_ still describes the previous blend here, so this must come before it is
            // set to true.
            from_ = (!blending_ && outgoing && outgoing->isActiveAndEnabled()) ? outgoing : nullptr;
            blendTime_ = time;
            blendElapsed_ = 0;
            blending_ = true;
        } else {
            blending_ = false;
            from_ = nullptr;
        }
        live_ = best;
    }
    if (!best) {
        blending_ = false;
        return;
    }

    if (blending_) {
        // The switching frame already counts: with a 2 second blend and a dt of 0.02, the first t
        // is 0.01.
        blendElapsed_ += dt;
        // The snapshot is refreshed while the outgoing camera stays enabled. Once it is not, the
        // last copy stands and from_ is dropped, so enabling that camera again cannot make the
        // blend jump.
        if (VirtualCamera* outgoing = from_.get(); outgoing && outgoing->isActiveAndEnabled())
            fromSnapshot_ = outgoing->state();
        else
            from_ = nullptr;
        float t = blendProgress();
        if (t >= 1) {
            blending_ = false;
            from_ = nullptr;
            output_ = best->state();
        } else {
            output_ = Blend(fromSnapshot_, best->state(), Evaluate(blendEase, t));
        }
    } else {
        output_ = best->state();
    }
    hasOutput_ = true;

    transform().SetPosition(output_.position);
    transform().SetRotation(output_.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView = output_.lens.fieldOfView;
        camera->nearClipPlane = output_.lens.nearClipPlane;
        camera->farClipPlane = output_.lens.farClipPlane;
    }
}

void CameraBrain::UpdateAll() {
    Brains().ForEach([](CameraBrain& brain) {
        if (!brain.isActiveAndEnabled()) return;
        brain.ManualUpdate(brain.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
    });
}

void InstallCameras() {
    Engine::Get().SetCameraHook([] { CameraBrain::UpdateAll(); });
}

}  // namespace engine
