#pragma once
// A swinging hammer's pose, driven by the Animator beside it: the pivot swings like a pendulum between
// +amplitude and -amplitude about `axis` once per loop of the clip, passing the bottom at a quarter and at
// three quarters of it. MakeController builds that clip with a strike event at both bottom passes, so
// whatever listens (a puff of smoke on the road) fires as the head sweeps through. While the animator is
// disabled the hammer hangs at +amplitude, raised and waiting.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"

namespace engine {
class Transform;
}

namespace scene::art {

class HammerSwing : public engine::Component {
public:
    static constexpr int kExecutionOrder = engine::Animator::kPoseExecutionOrder;
    static constexpr const char* kClip = "Swing";

    engine::Ref<engine::Transform> pivot;  // the part that swings; empty: this object
    engine::Vec3 axis{0, 0, 1};            // local axis of the swing (z: across the track)
    float amplitude = 60;                  // degrees either side of hanging straight down

    float angle() const { return angle_; }  // degrees, this frame
    static float AngleAt(float phase, float amplitude);

    // One looping "Swing" clip of `period` seconds with `strikeEvent` at the two bottom passes.
    static engine::SharedAnimatorController MakeController(float period = 2, std::string strikeEvent = "Strike");

    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Animator> animator_;
    engine::Quat rest_ = engine::kIdentityQuat;
    float angle_ = 0;
    bool bound_ = false;
};

}  // namespace scene::art
