/*
 * Swaps an enemy's rider and, at contact, parts rider and bike so that each is left in the scene
 * on its own.
 */
#include "hazards/EnemyBike.h"

#include "effects/MyObjectPool.h"
#include "gang/Charcter_OnBike.h"
#include "platform/Random.h"

void EnemyBike::SetBikeAvatar(const engine::Prefab& prefab) {
    charcter_OnBike = Charcter_OnBike::SwapAvatar(charcter_OnBike.get(), prefab, nullptr);
}

void EnemyBike::CallCharcterToLeaveBike() {
    Charcter_OnBike* rider = charcter_OnBike.get();
    if (rider) {
        // Detached before the bike is tipped and shifted below; a rider still parented to it would
        // be carried along.
        rider->transform().SetParent(nullptr, true);
        rider->CallIdleTrigger();
    }
    engine::Transform& bike = transform();
    if (MyObjectPool* pool = MyObjectPool::instance.get()) pool->SpawnParticleFromPool(2, bike.position());
    if (rider) {
        const engine::Vec3 at = rider->transform().position();
        rider->transform().SetPosition({at.x, 0.1f, at.z});
    }
    bike.SetParent(nullptr, true);
    const float r = engine::Random::Value();
    const engine::Vec3 euler = bike.eulerAngles();
    bike.SetEulerAngles({euler.x, euler.y, r > 0.5f ? 90.0f : -90.0f});
    const engine::Vec3 at = bike.position();
    // Height is set, not added: a bike at z 40 ends at y 1, z 45.
    bike.SetPosition({at.x, 1, at.z + kFallAhead});
}
