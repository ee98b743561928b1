#pragma once
// A smoothed follower: keeps its object at the target's position plus a fixed offset, eased in by a
// critically damped spring, and optionally turned to look at the target.
#include "platform/Engine.h"
#include "platform/Math.h"

class CameraFollow : public engine::Component {
public:
    engine::Ref<engine::Transform> target;  // scene-set; none: stays put
    float SmoothTime = 0.1f;                // seconds, scene-set: about the time to close most of a gap
    bool enableRottion = false;             // scene-set: also look at the target
    engine::Vec3 offset{0, 0, 0};           // own position minus the target's
    engine::Vec3 velocity{0, 0, 0};         // the spring's running speed, units per second

    void Start() override;   // offset from the current positions, when there is a target
    void Update() override;  // one spring step toward target + offset; then the look, if asked

    void SetTarget(engine::Ref<engine::Transform> newTarget);  // and the offset from the current positions
    void RecalculateOfsset();

    // One critically damped step from `current` toward `goal` over dt seconds; `speed` carries over.
    static engine::Vec3 SmoothDamp(engine::Vec3 current, engine::Vec3 goal, engine::Vec3& speed, float smoothTime,
                                   float dt);
};
