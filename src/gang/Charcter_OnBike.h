#pragma once
// The rider of a bike, in the player's gang and the enemy gang alike. Every posture the game shows is one
// parameter of the rider's animation controller, set by a named operation here; the controller assets must
// define the parameter names below and a clip named "Hit" (its length times the punch).
// It also carries the leader mark, the leader's growth, the home-phase evolution of the leader's look and
// the endless brawl of the enemy leader during the leader duel.
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Routine.h"

namespace engine {
class Animator;
class Prefab;
class Transform;
}  // namespace engine

class Charcter_OnBike : public engine::Component {
public:
    // Animation-controller parameter names.
    static constexpr const char* kIdle = "idle";           // trigger
    static constexpr const char* kRun = "run";             // bool
    static constexpr const char* kHit = "hit";             // trigger
    static constexpr const char* kHitSpeed = "HitSpeed";   // float, playback speed of the punch
    static constexpr const char* kDance = "dance";         // trigger
    static constexpr const char* kLose = "lose";           // trigger
    static constexpr const char* kSit = "sit";             // trigger
    static constexpr const char* kRide = "ride";           // trigger
    static constexpr const char* kHitClip = "Hit";         // the clip whose length times a punch

    std::vector<engine::Ref<engine::SceneObject>> evolveMeshes;  // looks; index 0 shows before any evolution
    bool isGirl = false;                         // picks the girls' or the boys' animation sets
    engine::Ref<engine::Animator> animator;      // found on the rider's own object in the awake step
    bool isGangLeader = false;                   // this rider leads its gang
    int requireToEvovle = 3;                     // pickup count of the next evolution (+3 per step)
    int evovleIndex = 0;                         // the look currently shown

    void Awake() override;
    void Start() override;  // RandomizeAnimator()

    // A random controller of the rider's kind from the level manager (kept when it has none to give).
    void RandomizeAnimator(engine::RandomStream& draws = engine::Random::Game());
    void CallDanceAnim();
    void CallLoseAnim();
    // Sets "HitSpeed", triggers "hit" and returns the punch's length in seconds: the "Hit" clip's length
    // divided by speed, or 1 when the controller has no such clip.
    float CallHitAnim(float speed = 1.3f);
    // A fresh random controller, then the endless brawl: punch, idle for 0 or 1 whole seconds, repeat.
    void CallRandomHitAnim();
    void GoToMoveState();     // "run" on
    void CallToMove();        // "idle", then "run" on
    void CallIdleTrigger();   // "run" off, then "idle"
    void GoToIdleState();     // "run" off
    void ActivateIdleMode();  // "idle" (fetches the animator first if not yet known)
    void ActivateSittingMode();
    void RideBike();
    // Leader growth: a punch of the scale by LevelManager::leaderSize (0.3 s, 3 swings), then a 0.5 s tween
    // of the scale to leaderSize. Leaves isGangLeader alone.
    void BecameLeader();
    // One evolution step at most; true when the shown look changed.
    bool Evolve(int totalEvovlePoints);

    // The avatar swap of every bike, the gang's and the enemies': a clone of `avatar` takes the place of
    // `rider` (its parent, local position, rotation and scale) and its leader mark, and `rider` is
    // destroyed. With no rider the clone sits on `seat` as the template places it. Returns the clone's
    // rider: none when the template carries none, or (logged) when there is neither a rider nor a seat.
    static Charcter_OnBike* SwapAvatar(Charcter_OnBike* rider, const engine::Prefab& avatar, engine::Transform* seat);

private:
    engine::Routine ContinousHit();
};
