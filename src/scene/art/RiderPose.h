#pragma once
// Procedural body poses for a rider rig, driven by the Animator beside it: the clip being played (by name)
// picks the pose, its phase moves it, and transitions blend one pose into the next.
//
// The rig is a set of child transforms found by name anywhere under the rider (inactive looks included,
// so every look moves): "Hips", "Spine", "Head", "ArmL", "ArmR", "LegL", "LegR", and if present "ForearmL",
// "ForearmR", "ShinL", "ShinR". Each pivots at its joint and the limb hangs along its -y (arms and legs
// down, spine and head up) with the rider facing +z. Poses are turns away from the rig's rest pose
// (captured when the pose binds) plus a shift of the hips.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"

namespace engine {
class Transform;
}

namespace scene::art {

enum class RiderPoseKind : uint8_t { None, Idle, Run, Ride, Sit, Hit, Dance, Lose };

enum class RiderBone : uint8_t { Hips, Spine, Head, ArmL, ArmR, ForearmL, ForearmR, LegL, LegR, ShinL, ShinR, Count };
inline constexpr size_t kRiderBoneCount = size_t(RiderBone::Count);

// One pose: a turn per bone (Euler degrees, about the bone's own axes) and a shift of the hips.
struct RiderPoseFrame {
    std::array<engine::Vec3, kRiderBoneCount> turns{};
    engine::Vec3 hipsShift{0, 0, 0};  // world units in the rider's own space

    static RiderPoseFrame Evaluate(RiderPoseKind kind, float phase);  // phase 0..1 through the clip
    static RiderPoseFrame Blend(const RiderPoseFrame& a, const RiderPoseFrame& b, float t);
};

// Clip lengths for MakeController, seconds.
struct RiderClipLengths {
    float idle = 2.0f, run = 0.6f, ride = 1.6f, sit = 2.4f, hit = 1.2f, dance = 1.6f, lose = 1.5f;
};

class RiderPose : public engine::Component {
public:
    static constexpr int kExecutionOrder = engine::Animator::kPoseExecutionOrder;
    static const char* BoneName(RiderBone bone);

    float weight = 1;  // 0: the rest pose, 1: the full pose

    // Which pose a clip shows. By default a clip named like a pose ("Idle", "run", "HIT"...) shows that
    // pose; others show the rest pose unless mapped here.
    void MapClip(std::string clip, RiderPoseKind kind);
    RiderPoseKind KindOf(const std::string& clip) const;

    // Finds the bones again and takes their current pose as the rest pose (after the rig was rebuilt).
    void Rebind();
    int boundBones() const;  // transforms found

    // The rider controller the poses are made for: states Idle (default), Run, Ride, Sit, Hit, Dance, Lose
    // playing clips of those names; triggers "idle", "hit", "dance", "lose", "sit", "ride" lead to their
    // state from any state, the bool "run" moves between Idle and Run, the float "HitSpeed" sets the punch's
    // playback speed, and a finished punch returns to Idle.
    static engine::SharedAnimatorController MakeController(std::string name, const RiderClipLengths& lengths = {});

    void Start() override;
    void LateUpdate() override;

private:
    struct Bound {
        engine::Ref<engine::Transform> bone;
        engine::Quat rest;
        engine::Vec3 restPosition;
        engine::Quat posed;          // the local rotation this pose last gave it
        engine::Vec3 posedPosition;  // the hips: the local position it last gave them
    };
    RiderPoseFrame PoseOf(const engine::Animator::Playback& playback);
    RiderPoseKind CachedKindOf(const std::string& clip);

    std::array<std::vector<Bound>, kRiderBoneCount> bones_;
    std::vector<std::pair<std::string, RiderPoseKind>> clipKinds_;
    engine::Ref<engine::Animator> animator_;
    bool bound_ = false;
    // What the last frame applied, so that bones whose turn did not change are left as they are.
    bool posed_ = false;
    RiderPoseFrame applied_;
    // The last two clips' poses (the current and the next one in a blend), looked up once per clip change.
    std::array<std::pair<std::string, RiderPoseKind>, 2> kindCache_;
};

}  // namespace scene::art
