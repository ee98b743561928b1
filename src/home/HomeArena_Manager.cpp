#include "home/HomeArena_Manager.h"

#include "game/GameTags.h"
#include "game/LevelManager.h"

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
