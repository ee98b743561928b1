#pragma once
// What the game benchmarks share to set a ride up headless: the run started from the main menu's Start and
// straight out of the base, and the gang grown to a given size.
#include <cstddef>

#include "app/common/GameLoop.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/PlayerController.h"
#include "platform/Engine.h"
#include "support/LevelDrive.h"

namespace bench {

// Starts the run of the level just loaded: Start on the main menu, then out of the base as soon as the
// leader may walk, stepping frames of `dt` meanwhile (at most 10 s); the gang's controller once it rides,
// or nullptr when it never does.
inline PlayerController* StartRunWhenReady(app::GameLoop& game, float dt) {
    const int bound = int(10 / dt);
    int f = 0;
    for (; f < bound && !testing_support::PressStart(); ++f) game.Frame(dt);
    for (; f < bound && !testing_support::LeaveBase(); ++f) game.Frame(dt);
    PlayerController* gang = LevelManager::instance ? LevelManager::instance->playerController.get() : nullptr;
    for (; f < bound && gang && !gang->isPlaying; ++f) game.Frame(dt);
    return gang && gang->isPlaying ? gang : nullptr;
}

// Waiting bikes put in front of the gang join it until it has `count` bikes.
inline void GrowGang(PlayerController& gang, size_t count) {
    const engine::Prefab& collect = LevelManager::instance->gameData->MotorCollects[0];
    while (gang.bikes.size() < count) {
        engine::SceneObject* o =
            engine::Instantiate(collect, gang.transform().position() + engine::Vec3(0, 0, 5), engine::kIdentityQuat);
        Bike* bike = o ? o->GetComponent<Bike>() : nullptr;
        if (!bike) break;
        bike->SetPlayerController(&gang);
        gang.AddCollectableCharcter(*bike);
    }
}

}  // namespace bench
