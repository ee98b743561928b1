// The whole game headless: the game scene at level 10, the run started, 40 bikes in the gang riding and
// steering under a sweeping finger. Reports the cost of one frame (engine and game together) and heap
// allocations per frame in the steady ride.
#include <benchmark/benchmark.h>

#include <cmath>

#include "support/AllocationCounter.h"
#include "app/common/GameLoop.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/PlayerController.h"
#include "platform/Engine.h"
#include "platform/Screen.h"
#include "platform/input/InputInjector.h"
#include "platform/storage/Preferences.h"
#include "scene/RunStarter.h"

namespace {
using namespace engine;

void BM_RunningGangLevel10(benchmark::State& state) {
    Engine::Reset();
    Preferences::ResetForTests();
    Preferences::SetInt("levelSaveID", 10);
    app::GameLoop game;
    app::GameOptions options;
    options.seeded = true;
    options.seed = 10;
    options.quietLog = true;
    game.Start(options, nullptr, nullptr);
    const float dt = 1.0f / 60.0f;
    game.Frame(dt);
    RunStarter* starter = FindObjectOfType<RunStarter>();
    if (!starter || !starter->StartRun()) {
        state.SkipWithError("the run did not start");
        return;
    }
    PlayerController* gang = LevelManager::instance->playerController.get();
    const Prefab& collect = LevelManager::instance->gameData->MotorCollects[0];
    for (int f = 0; f < 90; ++f) game.Frame(dt);  // the gate bikes join
    while (gang->bikes.size() < 40) {
        SceneObject* o = Instantiate(collect, gang->transform().position() + Vec3(0, 0, 5), kIdentityQuat);
        Bike* bike = o ? o->GetComponent<Bike>() : nullptr;
        if (!bike) break;
        bike->SetPlayerController(gang);
        gang->AddCollectableCharcter(*bike);
    }
    for (int f = 0; f < 240; ++f) game.Frame(dt);  // the joins settle, the speed ramps up

    const float w = float(Screen::width()), h = float(Screen::height());
    InputInjector::TouchDown(1, {w * 0.5f, h * 0.3f});
    game.Frame(dt);
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        float x = 0.5f + 0.4f * std::sin(float(frames) * 0.02f);
        InputInjector::TouchMove(1, {w * x, h * 0.3f});
        uint64_t before = engine::test::AllocationCount();
        game.Frame(dt);
        allocations += engine::test::AllocationCount() - before;
        ++frames;
        if (frames % 1200 == 0) {  // keep the gang on the track
            state.PauseTiming();
            gang->transform().SetPosition(Vec3(0, gang->transform().position().y, 0));
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(std::max<int64_t>(frames, 1));
    state.counters["bikes"] = double(gang->bikes.size());
    state.counters["objects"] = double(Engine::Get().LiveObjectCount());
    game.Shutdown();
}
BENCHMARK(BM_RunningGangLevel10)->Unit(benchmark::kMicrosecond);

}  // namespace
