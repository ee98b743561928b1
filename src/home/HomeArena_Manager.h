#pragma once
// The home arena (the gang's base). So far what the level and the gang need of it: the bikes parked at the
// gate and their replacement, and hiding the base once the gang has ridden off; the base's items, door and
// countdown come with its own work.
#include <vector>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/physics/Bounds.h"

namespace engine {
class BoxCollider;
}

class HomeArena_Manager : public engine::Component {
public:
    static inline engine::Ref<HomeArena_Manager> instance;

    engine::Ref<engine::SceneObject> homeHolder;  // scene-set: the whole base
    std::vector<engine::Ref<engine::SceneObject>> bikesOnTheGate;  // parked bikes, tagged "BikeOnGate"
    engine::Ref<engine::BoxCollider> bikesPosition;  // scene-set: the area at the gate where bikes park

    void Awake() override;  // registers; a duplicate is ignored silently

    // Swaps every parked bike for a clone of the equipped motor's waiting-bike template, in place.
    void ReplaceBikeOnGate();
    // Parks one more bike at the gate: a power-up sound and a smoke puff at a random spot of bikesPosition,
    // and 0.2 s later a clone of the equipped motor's waiting bike there, tagged "BikeOnGate".
    void SpawnFollower();
    // (x, 0, z) drawn across the bounds' x extent, then its z extent, both ends included.
    static engine::Vec3 RandomPointInBounds(const engine::Bounds& bounds);
    // The run has begun: homeHolder is hidden 3.5 s later (WaitToDeactivateHome).
    void DeactivateItems();

    engine::Routine WaitToDeactivateHome();
    engine::Routine ParkBike(engine::Vec3 point);
};
