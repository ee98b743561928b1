#pragma once
// Takes a loaded game scene through its phases the quick way, for the whole-scene tests and the
// benchmarks that are about what comes later: the main menu's real Start button, then, as soon as the
// leader may walk the base, the door opened as the pickups open it (his bike shows), `gateBikes` bikes
// parked at the gate (as pickups or the extra-bikes purchase park them) and the leader put in the exit
// area as he walks in. The home phase itself is played for real by its own tests and by the autoplay.
#include "game/LevelManager.h"
#include "gang/PlayerController.h"
#include "home/HomeArena_Manager.h"
#include "home/PlayerHomeController.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "ui/UI_Manager.h"

namespace testing_support {

// The main menu's Start button, pressed as a touch would; false while there is no menu showing it.
inline bool PressStart() {
    UI_Manager* ui = UI_Manager::instance.get();
    engine::SceneObject* menu = ui ? ui->mainMenuHolder.get() : nullptr;
    engine::Button* start = menu && menu->activeInHierarchy() ? menu->GetComponentInChildren<engine::Button>() : nullptr;
    if (!start || !start->interactable() || !start->sceneObject().activeInHierarchy()) return false;
    start->Click();
    return true;
}

// Once the leader walks the base: parks `gateBikes` bikes at the gate and takes the leader into the exit
// area. False until he may walk (the run itself starts a moment later: wait for the gang's isPlaying).
inline bool LeaveBase(int gateBikes = 0) {
    LevelManager* level = LevelManager::instance.get();
    PlayerHomeController* home = level ? level->playerHomeController.get() : nullptr;
    HomeArena_Manager* arena = HomeArena_Manager::instance.get();
    if (!home || !home->isPlaying || !arena || !arena->startGameCollider) return false;
    if (arena->doorCollider && arena->doorCollider->enabled()) {
        for (int i = 0; i < arena->requireCollectToOpen && !arena->CheckDoor(); ++i) {}
        home->ShowPlayerBike();
    }
    for (int i = 0; i < gateBikes; ++i) arena->SpawnFollower();
    engine::BoxCollider& exit = *arena->startGameCollider;
    const engine::Vec3 in = exit.bounds().center;
    home->transform().SetPosition({in.x, home->transform().position().y, in.z});
    home->OnTriggerEnter(exit);
    return true;
}

}  // namespace testing_support
