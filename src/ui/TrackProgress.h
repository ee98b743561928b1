#pragma once
// Fills the in-game progress bar as the gang rides: 0 where the track's layout starts, 1 at its end line.
// Before the run (in the base) the bar stays empty; it stops once the gang stops.
#include "platform/Engine.h"

class PlayerController;

class TrackProgress : public engine::Component {
public:
    engine::Ref<PlayerController> gang;            // scene-set: the gang whose ride is shown
    engine::Ref<engine::Transform> from, to;       // scene-set: where the bar is empty and where it is full

    void Update() override;

    // The share of the way from `from` to `to` at z, within 0..1 (0 when the two coincide).
    static float Progress(float z, float fromZ, float toZ);

private:
    float shown_ = -1;  // the last value handed to the bar
};
