#pragma once
// A virtual camera: one framing of the scene (a follow target with an offset, a look-at target, a lens and
// an optional shake). It renders nothing by itself; the CameraBrain on the main camera shows the live one,
// which is the highest-priority virtual camera whose object is active (ties: the most recently activated),
// and blends to a new live camera over a blend time. Switching views is done by activating one camera's
// object and deactivating another's.
//
// Each frame (engine step 7, after LateUpdate) an active virtual camera moves its own object: towards the
// follow target plus offset, damped per axis, and turned towards the look-at target, damped. Without a
// follow target it stays where it is (so clearing the targets freezes the view); without a look-at target it
// keeps its own rotation. The noise stage shakes the shown pose, not the object.
#include <cstdint>
#include <optional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/rendering/RefList.h"

namespace engine {

class Transform;

struct LensSettings {
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;  // world units
    float farClipPlane = 1000;
};

// The shape of the shake; the gains below scale it at run time.
struct NoiseProfile {
    Vec3 positionAmplitude{0.12f, 0.12f, 0.0f};  // world units, along the camera's own axes
    Vec3 rotationAmplitude{0.6f, 0.6f, 0.4f};    // degrees about the camera's x (pitch), y (yaw), z (roll)
    float frequency = 6;                         // noise cycles per second at frequency gain 1
};

// The noise stage. Gains of 0 leave the pose untouched.
struct NoiseSettings {
    NoiseProfile profile;
    float amplitudeGain = 1;  // multiplies every amplitude
    float frequencyGain = 1;  // multiplies the frequency (the noise clock speeds up; it never jumps)
};

// Where a camera is and what it sees: what the brain blends.
struct CameraState {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    LensSettings lens;
};

enum class FollowSpace : uint8_t {
    World,   // the offset and the damping axes are the world's
    Target,  // the offset and the damping axes turn with the follow target
};

class VirtualCamera : public Component {
public:
    VirtualCamera();

    int priority = 10;                 // higher wins
    Ref<Transform> follow;             // empty: the camera stays where it is
    Ref<Transform> lookAt;             // empty: the camera keeps its own rotation
    Vec3 followOffset{0, 5, -10};      // camera position minus target position
    FollowSpace followSpace = FollowSpace::World;
    Vec3 followDamping{1, 1, 1};       // seconds per axis for the distance left to fall to 1%; 0 = rigid
    Vec3 lookAtOffset{0, 0, 0};        // added to the look-at target's position, world units
    float lookAtDamping = 0.5f;        // seconds for the angle left to fall to 1%; 0 = rigid
    LensSettings lens;
    std::optional<float> blendInTime;  // seconds to blend to this camera; empty: the brain's default

    // The noise stage, or nullptr when this camera has none.
    NoiseSettings* noise() { return noise_ ? &*noise_ : nullptr; }
    const NoiseSettings* noise() const { return noise_ ? &*noise_ : nullptr; }
    NoiseSettings& AddNoise(const NoiseProfile& profile = {});  // replaces an existing stage
    void RemoveNoise() { noise_.reset(); }

    uint64_t activationOrder() const { return activation_; }  // grows with every activation
    const CameraState& state() const { return state_; }       // the pose shown, noise included
    void SnapToTargets() { valid_ = false; }      // the next update skips damping

    // Brain: advance this camera by dt seconds (once per frame).
    void UpdateState(float dt);

    // Every virtual camera, active or not (stale entries are dropped as the list is walked).
    static RefList<VirtualCamera>& All();

protected:
    void OnEnable() override;

private:
    std::optional<NoiseSettings> noise_;
    CameraState state_;
    float noiseClock_ = 0;
    uint64_t activation_ = 0;
    int64_t updatedFrame_ = -1;
    bool valid_ = false;
};

// Fraction of the remaining distance to cover this step so that `damping` seconds leave 1% of it (1 for a
// damping of 0 or less).
float DampingFactor(float damping, float dt);

}  // namespace engine
