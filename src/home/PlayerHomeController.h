#pragma once
// The home phase of a level, on the gang's root object beside the run-phase PlayerController. The leader
// is off his bike and runs around the base on foot; the player steers him with the on-screen joystick,
// which moves the root through its physics body. Good items ("collectables") grow him, count toward the
// door and the parked follower bikes, and widen the home camera at each new size; bad items ("bad") shrink
// him. His bike waits hidden at its parking spot and shows up when the door opens; entering the exit area
// ("exitArea") lines him up, seats him, starts the engine and hands over to the run.
//
// Game rule: a push counts as movement when the steering direction's size on the ground plane (its x or
// its z part) exceeds moveThresHold, so a push straight forward moves the leader as well as a push sideways.
#include "platform/Engine.h"
#include "platform/Routine.h"

namespace engine {
class Joystick;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

class Bike;
class Charcter_OnBike;
class PlayerController;

class PlayerHomeController : public engine::Component {
public:
    static constexpr float kRiderScale = 3;         // the leader on foot, and his smallest size
    static constexpr float kRiderMaxScale = 3.5f;   // his largest size
    static constexpr float kRiderStep = 0.3f;       // growth or shrink per item, on every axis
    static constexpr float kBikeMinScale = 0.6f;
    static constexpr float kBikeMaxScale = 1.05f;
    static constexpr float kBikeStep = 0.1f;
    static constexpr float kIdleDelay = 0.1f;       // seconds without input before he stops and goes idle
    static constexpr float kZoomStep = 2;           // degrees the home camera widens at a new size

    engine::Ref<engine::Rigidbody> rb;                 // scene-set: the body of the gang's root object
    engine::Ref<Charcter_OnBike> charcter_OnBike;      // the leader rider, replaced by SetPlayerBike
    engine::Ref<Bike> playerBike;                      // the leader's bike, replaced by SetPlayerBike
    engine::Ref<PlayerController> playerController;    // scene-set: the run-phase controller beside it
    engine::Ref<engine::Joystick> joystickController;  // scene-set: input in [-1, 1] on each axis
    engine::Vec3 verticalDirection{0, 0, 1};           // scene-set: world direction of full forward stick
    engine::Vec3 horizontalDirection{1, 0, 0};         // scene-set: world direction of full right stick
    float moveThresHold = 0.01f;                       // scene-set: input below this counts as none
    float speed = 1;  // scene-set: velocity = direction × speed × the fixed step (so useful values are large)
    engine::Ref<engine::ParticleSystem> redParticles;    // scene-set: played on a bad item
    engine::Ref<engine::ParticleSystem> greenParticles;  // scene-set: played on a good item
    engine::Vec3 parkingSpot{0, 0, -442};  // scene-set: world spot where the bike waits through the home phase
    bool isPlaying = false;                // the leader may be steered
    engine::Vec3 direction{0, 0, 0};       // the last steering direction
    bool wheelsEnabled = false;            // the leader is in his moving state
    engine::Quat startRotation = engine::kIdentityQuat;  // the body's rotation when Start was pressed
    float delayIdle = 0;                   // seconds without input, toward the idle switch
    float zoomOutThreshHold = 0;           // the largest rider scale so far that widened the camera
    engine::Ref<engine::SceneObject> bikeParent;  // the bike's parent in the gang while it is parked

    // The gang built its leader bike: the bike takes the equipped character, who becomes the gang's leader
    // (a previous leader rider is destroyed) and the enemy riders get their avatar. The leader steps off
    // (scale 3, idle, turned against the road, landing on the ground over 0.35 s), the root's capsule gets
    // height 2, the count label hides, and the bike is hidden at parkingSpot, detached from the gang.
    void SetPlayerBike(Bike& value);
    void SetRigidBodyKinamtic(bool value);  // the body's kinematic switch (nothing without a body)
    // Start was pressed: remembers the body's rotation and starts WaitStartPlaying.
    void StartPLaying();
    // The level is lost. Once the leader has left the base (LevelManager::isInGamePlay) nothing happens;
    // before that he is halted where he stands: steering off, the home camera frozen, the joystick hidden,
    // the body stopped, the lose animation, and his bike hidden.
    void StopPlaying();
    void ShowPlayerBike();  // the door opened: the parked bike shows

    // Joystick movement while isPlaying: the body runs along the stick's direction and faces it; without
    // input it slides on for up to 0.1 s before it stops and the leader goes idle.
    void FixedUpdate() override;
    // While isPlaying: the exit starts the hand-over, good and bad items act (below); other tags nothing.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;  // a 30 ms buzz while isPlaying

    // The home camera goes live; 0.52 s later the rider faces the road, steering is allowed and the gang's
    // count label shows.
    engine::Routine WaitStartPlaying();
    // The hand-over: the leader has left (the countdown hides), the root lines up on the road's centre,
    // the leader mounts (girls jump on in a puff, boys climb on), the engine starts (2 s of it when sound
    // is on) and the run begins with the motor looping.
    engine::Routine WaitToCallMove();

private:
    void TakeGoodItem(engine::SceneObject& item);
    void TakeBadItem(engine::SceneObject& item);
    // Adds `riderStep` and `bikeStep` to every axis of the rider's and the bike's scale, keeping each within
    // its range, and tells the level the leader's size.
    void Resize(float riderStep, float bikeStep);
};
