/*
 * Rebuilds the group from scratch on each call, with `spawned` as the record of what the next call
 * has to remove.
 */
#include "gang/SpawnPosition_Bike.h"

void SpawnPosition_Bike::SpawnInPositions(const engine::Prefab& prefab) {
    for (const engine::Ref<engine::SceneObject>& bike : spawned)
        if (engine::SceneObject* old = bike.get()) engine::Destroy(*old);
    spawned.clear();
    // An empty prefab leaves the group empty, because the old bikes are already gone.
    if (!prefab) return;
    for (const engine::Ref<engine::Transform>& ref : spawnPositions) {
        engine::Transform* at = ref.get();
        if (!at) continue;
        if (engine::SceneObject* clone = engine::Instantiate(prefab, at->position(), engine::kIdentityQuat, &transform()))
            spawned.emplace_back(clone);
    }
}
