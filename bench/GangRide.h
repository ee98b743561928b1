#pragma once
// What the game benchmarks share to set a ride up headless: the run started as the player starts it, and
// the gang grown to a given size.
#include <cstddef>

#include "app/common/GameLoop.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/PlayerController.h"
#include "platform/Engine.h"
#include "scene/RunStarter.h"

namespace bench {

// Starts the run of the level just loaded, once the gang's formation holds its leader (a frame after the
// load), stepping frames of `dt` meanwhile; the gang's controller, or nullptr when it never starts.
inline PlayerController* StartRunWhenReady(app::GameLoop& game, float dt) {
    RunStarter* starter = engine::FindObjectOfType<RunStarter>();
    if (!starter) return nullptr;
    bool started = false;
    for (int f = 0; f < 10 && !(started = starter->StartRun()); ++f) game.Frame(dt);
    if (!started || !LevelManager::instance) return nullptr;
    return LevelManager::instance->playerController.get();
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
