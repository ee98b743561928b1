#pragma once
// One bike of the enemy gang with its rider.
#include "platform/Engine.h"

class Charcter_OnBike;

class EnemyBike : public engine::Component {
public:
    static constexpr float kFallAhead = 5;  // units along +z the fallen bike lands beyond where it stood

    engine::Ref<Charcter_OnBike> charcter_OnBike;  // scene-set: the enemy rider

    // Replaces the rider by a clone of `prefab` in the same place (parent, local position, rotation and
    // scale), keeping the leader mark.
    void SetBikeAvatar(const engine::Prefab& prefab);
    // The rider jumps off and stands on the road (y 0.1) in a puff of smoke (pooled effect 2); the bike
    // falls on its left or right side, 1 unit up and 5 units further along +z. Both leave the gang's
    // hierarchy for the scene root.
    void CallCharcterToLeaveBike();
};
