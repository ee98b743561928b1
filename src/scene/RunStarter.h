#pragma once
// TEMPORARY, until the home phase exists: the first tap of a level seats the equipped rider on the leader
// bike as the gang's leader, parks `gateBikes` follower bikes beside the start as the home phase would have
// parked them at its gate (tagged "BikeOnGate", so the run's start lets them join), and starts the run
// (LevelManager::StartGamePlayerController, the leader counting as out of the base). The home-phase work
// removes this component.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/SceneObject.h"

class PlayerController;

class RunStarter : public engine::Component {
public:
    engine::Ref<PlayerController> gang;
    engine::Ref<engine::SceneObject> hint;  // "TAP TO RIDE", hidden once the run starts
    int gateBikes = 5;
    bool started = false;
    bool tapped = false;  // a tap came; the run starts as soon as the gang's formation is ready

    void Update() override;
    // Seats the rider and starts the run; false while the gang has no leader bike in its first formation
    // slot yet (the formation takes one frame after the level loads).
    bool StartRun();
};
