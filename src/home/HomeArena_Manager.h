#pragma once
// The home arena (the gang's base). So far only what the level's equipped-motor change needs: the bikes
// parked at the gate and their replacement; the base's items, door and countdown come with its own work.
#include <vector>

#include "platform/Engine.h"

class HomeArena_Manager : public engine::Component {
public:
    static inline engine::Ref<HomeArena_Manager> instance;

    std::vector<engine::Ref<engine::SceneObject>> bikesOnTheGate;  // parked bikes, tagged "BikeOnGate"

    void Awake() override;  // registers; a duplicate is ignored silently

    // Swaps every parked bike for a clone of the equipped motor's waiting-bike template, in place.
    void ReplaceBikeOnGate();
};
