#pragma once
// A gang member on foot who walks after the gang over the walkable ground: he aims at the gang
// controller's position, a little to its side (his own offset, drawn once), runs while he has ground to
// cover and idles once he has arrived. Scene objects carry it; nothing in the game creates one, and the
// level removes every follower when the level is lost.
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class NavAgent;
}
class Charcter_OnBike;

class Follower : public engine::Component {
public:
    engine::Ref<engine::NavAgent> agent;       // found in the start step
    engine::Ref<Charcter_OnBike> character;    // the first rider among the follower's children, start step
    bool stop = false;                         // no longer follows
    float randomX = 0;                         // sideways offset from the gang, in [-1.5, 1.5]

    void Start() override;
    void Update() override;
    void Stop();            // stands still and idles for good
    // Moves at once to the walkable point nearest to a random spot within 3 units (searched within 10
    // units of it, on the plain ground); stays put when there is none.
    void SetNavPosition();
};
