#pragma once
// One bike of the enemy gang. (So far only the avatar swap the level start needs; the dismount comes with
// the enemy gang's own work.)
#include "platform/Engine.h"

class Charcter_OnBike;

class EnemyBike : public engine::Component {
public:
    engine::Ref<Charcter_OnBike> charcter_OnBike;  // scene-set: the enemy rider

    // Replaces the rider by a clone of `prefab` in the same place (parent, local position, rotation and
    // scale), keeping the leader mark.
    void SetBikeAvatar(const engine::Prefab& prefab);
};
