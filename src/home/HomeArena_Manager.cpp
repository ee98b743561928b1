#include "home/HomeArena_Manager.h"

#include "game/GameTags.h"
#include "audio/AudioManagerMain.h"
#include "effects/MyObjectPool.h"
#include "game/LevelManager.h"
#include "platform/Random.h"
#include "platform/physics/BoxCollider.h"

void HomeArena_Manager::Awake() {
    if (!instance) instance = this;
}

void HomeArena_Manager::ReplaceBikeOnGate() {
    LevelManager* level = LevelManager::instance.get();
    if (!level) return;
    for (engine::Ref<engine::SceneObject>& parked : bikesOnTheGate) {
        engine::SceneObject* old = parked.get();
        if (!old) continue;
        engine::SceneObject* clone = engine::Instantiate(level->GetCollectPrefab());
        if (!clone) continue;
        clone->SetTag(GameTags::bikeOnGate);
        clone->transform().SetPosition(old->transform().position());
        engine::Destroy(*old);
        parked = clone;
    }
}

void HomeArena_Manager::DeactivateItems() { StartRoutine(WaitToDeactivateHome()); }

engine::Routine HomeArena_Manager::WaitToDeactivateHome() {
    co_await engine::WaitSeconds(3.5f);
    if (homeHolder) homeHolder->SetActive(false);
}

engine::Vec3 HomeArena_Manager::RandomPointInBounds(const engine::Bounds& bounds) {
    const float x = engine::Random::Range(bounds.min().x, bounds.max().x);
    const float z = engine::Random::Range(bounds.min().z, bounds.max().z);
    return {x, 0, z};
}

void HomeArena_Manager::SpawnFollower() {
    const engine::BoxCollider* area = bikesPosition.get();
    const engine::Vec3 point = area ? RandomPointInBounds(area->bounds()) : transform().position();
    if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->PlayVOSingle(GameTags::PowerUpSFX, 0.3f);
    if (MyObjectPool* pool = MyObjectPool::instance.get()) pool->SpawnParticleFromPool(2, point + engine::Vec3(0, 3, 0));
    StartRoutine(ParkBike(point));
}

engine::Routine HomeArena_Manager::ParkBike(engine::Vec3 point) {
    co_await engine::WaitSeconds(0.2f);
    LevelManager* level = LevelManager::instance.get();
    engine::SceneObject* clone = level ? engine::Instantiate(level->GetCollectPrefab()) : nullptr;
    if (!clone) co_return;
    clone->SetTag(GameTags::bikeOnGate);
    clone->transform().SetPosition({point.x, 0, point.z});
    bikesOnTheGate.emplace_back(clone);
}
