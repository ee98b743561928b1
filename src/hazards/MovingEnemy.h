#pragma once
// A rider parked on the track, facing the oncoming gang. While the gang runs it watches a sphere around
// its position (+ detectOffset); once the gang's root comes within detectRange it rears up (0.5 s), drops
// back (0.3 s) and charges down the track (-z) at `speed`, and it is gone 10 s after it set off. It freezes
// whenever the gang is not running. It handles no contact itself: the gang's bike that touches it is
// knocked out and destroys it.
//
// Frame cost: the frame step allocates nothing.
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

    void Start() override;   // faces -z: Euler (0, 180, 0)
    void Update() override;
    // Rears up, drops back, then rides; also callable by a scene trigger.
    void StartMove();
};
