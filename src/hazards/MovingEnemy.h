#pragma once
// A rider parked on the track, facing the oncoming gang. While the gang runs it watches a sphere around
// its position (+ detectOffset); once the gang's root comes within detectRange it rears up (0.5 s), drops
// back (0.3 s) and charges down the track (-z) at `speed`, and it is gone 10 s after it set off. It freezes
// whenever the gang is not running. It handles no contact itself: the gang's bike that touches it is
// knocked out and destroys it.
//
// Frame cost: allocation-free, the start included (the rearing is eased here rather than by tweens);
// only the removal costs what any destroy does.
#include "platform/Component.h"
#include "platform/Math.h"

class MovingEnemy : public engine::Component {
public:
    float speed = 20;                        // scene-set: units per second once riding
    float detectRange = 20;                  // scene-set: units; at exactly this distance it starts
    engine::Vec3 detectOffset{0, 0, 0};      // scene-set: from its position to the detection centre
    bool startMove = false;                  // the start sequence began; detection has stopped for good
    bool isMoving = false;                   // riding
    bool targetOnRage = false;               // result of the last detection test

    static constexpr float kLifeAfterStart = 10;  // seconds from setting off to removal
    static constexpr float kRearUpSeconds = 0.5f;  // to Euler x -40
    static constexpr float kDropSeconds = 0.3f;    // back to x 0

    void Start() override;   // faces -z: Euler (0, 180, 0)
    void Update() override;
    // Rears up, drops back, then rides; also callable by a scene trigger.
    void StartMove();

private:
    // Rearing goes on whether or not the gang runs, like any timed motion: eased (out-quad) by the
    // shortest way from the rotation it starts at.
    void Rear(float deltaTime);

    float rearClock_ = -1;  // seconds into the current rearing stage; below 0: not rearing
    bool dropping_ = false;  // second stage: back down
    engine::Quat rearFrom_{1, 0, 0, 0};
    engine::Quat rearUp_{1, 0, 0, 0};
    engine::Quat rearDown_{1, 0, 0, 0};
};
