#pragma once
// The home arena, the gang's walled base where every level opens. It keeps items appearing for the leader
// to pick up, counts the pickups that open the base door, parks a follower bike at the gate when the gang
// asks for one, and runs the base-destruction countdown: 25 s from Start to get out; at 10 s left the
// floor cracks, and a leader still inside at 0 sees the base explode and loses the level. Once the gang
// rides off, the base is hidden.
//
// The manager's own object must stay active while the countdown runs (the countdown goes on unseen after
// the base is hidden), so homeHolder is a child of it or lies elsewhere, never its parent. Items are
// cloned as children of the manager's object.
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/Prefab.h"
#include "platform/Routine.h"
#include "platform/physics/Bounds.h"

namespace engine {
class BoxCollider;
class Fracture;
}  // namespace engine

class HomeArena_Manager : public engine::Component {
public:
    static inline engine::Ref<HomeArena_Manager> instance;

    static constexpr int kCountdownSeconds = 25;  // from Start to the explosion
    static constexpr int kCrackAt = 10;           // seconds left when the floor cracks

    engine::Ref<engine::SceneObject> homeHolder;             // scene-set: the whole base
    engine::Ref<engine::SceneObject> homeGround;             // scene-set: the intact floor
    engine::Ref<engine::Fracture> homeDestroyHolder;         // scene-set: a pre-broken copy of the base
    engine::Ref<engine::SceneObject> homeSemiDestroyGround;  // scene-set: the cracked floor, from 10 s left
    std::vector<engine::Ref<engine::BoxCollider>> colliders;  // scene-set: areas items appear in (non-empty)
    engine::Ref<engine::BoxCollider> bikesPosition;  // scene-set: the area at the gate where bikes park
    std::vector<engine::Prefab> attachblePrefabs;    // scene-set: item templates, tagged "collectables" or "bad"
    std::pair<int, int> spawnCountRange{4, 10};      // scene-set: SpawnCollectables' count, first included, second not
    float timeBetweenSpawns = 1;                     // scene-set: seconds between two items of the spawner
    int requireCollectToOpen = 10;                   // scene-set: pickups that open the door
    engine::Ref<engine::SceneObject> door1, door2;   // scene-set: the two door wings
    engine::Ref<engine::BoxCollider> doorCollider;   // scene-set, enabled: blocks the exit while the door is shut
    engine::Ref<engine::BoxCollider> startGameCollider;  // scene-set, disabled: the exit trigger
    int collectedCounter = 0;                        // pickups counted toward the door
    std::vector<engine::Ref<engine::SceneObject>> bikesOnTheGate;  // parked bikes, tagged "BikeOnGate", in spawn order

    void Awake() override;  // registers; a duplicate is ignored silently

    // Start was pressed: the item spawner (ContinuousSpawn) and the countdown (BaseDestructionTimer) begin
    // side by side.
    void StartContinousSpawn();
    // The leader took a good item: counts it and opens the door at requireCollectToOpen (both wings swing
    // open over 0.5 s, the door's blocker goes, the exit trigger comes on, "GateOpen" plays). True only on
    // the call that opens the door; once it is open nothing is counted and the answer is false.
    bool CheckDoor();
    // Places a random count in spawnCountRange of items at once, without the scale-in.
    void SpawnCollectables();
    // Swaps every parked bike for a clone of the equipped motor's waiting-bike template, in place.
    void ReplaceBikeOnGate();
    // Parks one more bike at the gate: a power-up sound and a smoke puff at a random spot of bikesPosition,
    // and 0.2 s later a clone of the equipped motor's waiting bike there, tagged "BikeOnGate".
    void SpawnFollower();
    // (x, 0, z) drawn across the bounds' x extent, then its z extent, both ends included.
    static engine::Vec3 RandomPointInBounds(const engine::Bounds& bounds);
    // The run has begun: homeHolder is hidden 3.5 s later (WaitToDeactivateHome).
    void DeactivateItems();

    // One item per timeBetweenSpawns seconds, each scaling in over 0.3 s, until the gang rides.
    engine::Routine ContinuousSpawn();
    // Shows 25, 24, ... 0 once a second; cracks the floor at 10; at 0, with the leader still inside, hides
    // the base, blows up its pre-broken copy and loses the level.
    engine::Routine BaseDestructionTimer();
    engine::Routine WaitToDeactivateHome();
    engine::Routine ParkBike(engine::Vec3 point);

private:
    // One random item from attachblePrefabs at a random spot of a random area, turned a random whole
    // number of degrees about its up axis; null (logged) without templates or areas.
    engine::SceneObject* PlaceItem();
    void CrackFloor();
    void OpenDoor();
};
