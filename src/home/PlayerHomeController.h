#pragma once
// The home-phase controller of the gang's leader, on the gang's root object beside the run-phase
// PlayerController. So far what the gang and the level need of it: taking the leader bike the gang builds
// at the level start (the bike gets the equipped character, who becomes the gang's leader, and the enemy
// riders get their avatar), starting the phase (home camera, then steering allowed), halting the leader on
// a loss in the base, and releasing the root's body when the run begins. The leader's walk in the base,
// his pickups and the hand-over to the run come with the home phase's own work (until then the leader
// stays seated on his bike).
#include "platform/Engine.h"
#include "platform/Routine.h"

namespace engine {
class Rigidbody;
}

class Bike;
class Charcter_OnBike;
class PlayerController;

class PlayerHomeController : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rb;                 // scene-set: the body of the gang's root object
    engine::Ref<Charcter_OnBike> charcter_OnBike;      // the leader rider, replaced by SetPlayerBike
    engine::Ref<Bike> playerBike;                      // the leader's bike, replaced by SetPlayerBike
    engine::Ref<PlayerController> playerController;    // scene-set: the run-phase controller beside it
    bool isPlaying = false;                            // the leader may be steered
    engine::Quat startRotation = engine::kIdentityQuat;  // the body's rotation when Start was pressed

    // The gang built its leader bike: the bike swaps its rider for the equipped character, the enemy riders
    // get their avatar, a previous leader rider is destroyed, and the new rider is marked as gang leader.
    void SetPlayerBike(Bike& value);
    void SetRigidBodyKinamtic(bool value);  // the body's kinematic switch (nothing without a body)
    // Start was pressed: remembers the body's rotation and starts WaitStartPlaying.
    void StartPLaying();
    // The level is lost. Once the leader has left the base (LevelManager::isInGamePlay) nothing happens;
    // before that he is halted where he stands: steering off, the home camera frozen, the joystick hidden,
    // the body stopped, the lose animation, and his bike hidden.
    void StopPlaying();

    // The home camera goes live; 0.52 s later the rider faces the road, steering is allowed and the gang's
    // count label shows.
    engine::Routine WaitStartPlaying();
};
