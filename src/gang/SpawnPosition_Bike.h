#pragma once
// One group of bikes waiting on the track. The level builder fills it with the equipped motor's waiting
// bike at load and again whenever the equipped motor changes, so the waiting bikes always show it.
//
// (Only the track-pickup part of the followers' work lives here so far: the level build needs it.)
#include <vector>

#include "platform/Engine.h"

class SpawnPosition_Bike : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> spawnPositions;  // scene-set: where the group's bikes stand
    std::vector<engine::Ref<engine::SceneObject>> spawned;        // the bikes this group made last

    // Destroys the bikes made before, then clones `prefab` at every spawn position (world position, no
    // rotation) as a child of the group.
    void SpawnInPositions(const engine::Prefab& prefab);
};
