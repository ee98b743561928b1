#pragma once
// What the game benchmarks share to set a ride up headless: the run started from the main menu's Start and
// straight out of the base, and the gang grown to a given size.
#include <cstddef>

#include "app/common/Autoplay.h"
#include "app/common/GameLoop.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/PlayerController.h"
#include "platform/Engine.h"
#include "platform/storage/Preferences.h"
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

// How the benchmarks start the game: a scratch data folder, a fixed seed, a quiet log, in build `scene`.
inline app::GameOptions BenchOptions(uint64_t seed, int scene) {
    app::GameOptions options;
    options.scratchData = true;
    options.seeded = true;
    options.seed = seed;
    options.quietLog = true;
    options.scene = scene;
    return options;
}

// The game scene loaded at `level`, the run started, the gang grown to `bikes` (0: as the level starts it)
// and riding under the autoplay's finger for 4 s, so that the joins have settled and the speed is up; the
// gang's controller, or nullptr when the run never started. Keep driving `pilot` afterwards.
inline PlayerController* RideUnderAutoplay(app::GameLoop& game, int level, size_t bikes, app::Autoplay& pilot,
                                           float dt) {
    engine::Preferences::SetInt(GameManager::levelSaveID, level);
    engine::Engine::Get().LoadSceneNow(0);
    game.Frame(dt);
    PlayerController* gang = StartRunWhenReady(game, dt);
    if (!gang) return nullptr;
    for (int f = 0; f < 90; ++f) game.Frame(dt);  // the gate bikes join
    if (bikes > 0) GrowGang(*gang, bikes);
    // As a player would steer: round the obstacles, for the pickups, so that the ride is a ride and not
    // the loss screen.
    for (int f = 0; f < 240; ++f) {
        pilot.Drive();
        game.Frame(dt);
    }
    return gang;
}

}  // namespace bench
