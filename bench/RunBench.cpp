// The whole game headless at level 10, engine and game together, one benchmark iteration per frame of
// 1/60 s. Each case reports the time per frame and the heap allocations per frame of its phases:
//  - BM_HomePhaseLevel10: the level from its load through the base to the leader's exit (or the base
//    blowing up): the autoplay presses Start and walks the leader under the stick to the good items and out
//    through the door; items appear every second, the countdown runs. The first second (the level's start
//    steps, which lay the track out, and the Start press) is counted apart, and so are the quiet frames of
//    the walk, those in which no item appeared or was taken (each item is a fresh clone, each pickup
//    spawns its effect and may park a bike). A pass ends when the run starts or the loss screen shows; the next loads outside
//    the timing.
//  - BM_NextLevelLoad: the scene loaded again for the next level, as the win screen's button does it:
//    the whole destroy and build, headless, and the first frame (whose start steps lay the track out).
//  - BM_RunningGangLevel10: the steady ride. 40 bikes riding and steering under a sweeping finger on a
//    road cleared of everything the level placed (no contact ever happens), put back at the start every
//    20 s.
//  - BM_RunTrackLevel10: the track from start to end line, everything where the level put it: the gate
//    bikes and the waiting bikes joining, cash, gates, obstacles, hammers and moving enemies. The gang
//    starts with 40 bikes and a finger that keeps the leader off the hazards ahead; obstacles still take
//    most of the gang's bikes, and a pass ends at the end line or when the run is lost (the leader's
//    bike hit), the next level seed loaded outside the timing. The first 3 s of a pass (the 40 joins
//    and the gate bikes) are counted apart.
//  - BM_RunFinishLevel10: 40 bikes against an enemy gang of 40 (a seed whose level adds all seven enemy
//    groups). The gang is put 30 units before the end line and runs what follows: the end line, the
//    enemy gang riding in, the contact and the fight with its duel (tapped as soon as it opens), the
//    multiplier run, the outcome. A pass ends 2 s after the win or loss overlay shows, or when the gang
//    has ridden 20 units past the waiting enemy gang without a fight (or after a minute of fight). The
//    fight's first frame is the frame of the contact, the one after which the gang has stopped (isPlaying
//    and endLineArea both clear after the end line).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "GangRide.h"
#include "support/AllocationCounter.h"
#include "app/common/GameLoop.h"
#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/PlayerController.h"
#include "hazards/EnemyHolder.h"
#include "platform/Engine.h"
#include "platform/Screen.h"
#include "platform/input/InputInjector.h"
#include "platform/storage/Preferences.h"
#include "ui/UI_Manager.h"
#include "app/common/Autoplay.h"
#include "home/HomeArena_Manager.h"
#include "home/PlayerHomeController.h"
#include "ui/WinPanel.h"

namespace {
using namespace engine;

constexpr float kDt = 1.0f / 60.0f;
constexpr size_t kGangBikes = 40;
constexpr size_t kEnemyBikes = 40;
constexpr float kEndLineZ = 385;  // where the track's end line stands

// Level 10 loaded, its main menu up (the opening fade under way), nothing pressed yet.
bool LoadLevel10(app::GameLoop& game, uint64_t seed) {
    Engine::Reset();
    Preferences::ResetForTests();
    Preferences::SetInt("levelSaveID", 10);
    app::GameOptions options;
    options.seeded = true;
    options.seed = seed;
    options.quietLog = true;
    options.scratchData = true;  // never the player's own saves
    game.Start(options, nullptr, nullptr);
    return LevelManager::instance != nullptr;
}

// Loads the game scene at level 10 and starts the run; the gang's controller, or nullptr.
PlayerController* StartLevel10(app::GameLoop& game, uint64_t seed) {
    if (!LoadLevel10(game, seed)) return nullptr;
    game.Frame(kDt);
    return bench::StartRunWhenReady(game, kDt);
}

// Everything the level placed on the track goes (at the end of the next frame): the gang rides a clear road.
void ClearTrack() {
    const LevelManager* level = LevelManager::instance.get();
    SceneObject* holder = level ? level->enviromentHolder.get() : nullptr;
    if (!holder) return;
    for (int i = 0; i < holder->transform().childCount(); ++i) Destroy(holder->transform().GetChild(i).sceneObject());
}

// Frames and the allocations they made, for one phase of a case.
struct Phase {
    int64_t frames = 0;
    uint64_t allocations = 0;
    double PerFrame() const { return double(allocations) / double(std::max<int64_t>(frames, 1)); }
};

// One frame, its allocations added to `phase`.
void MeasuredFrame(app::GameLoop& game, Phase& phase) {
    const size_t before = engine::test::AllocationCount();
    game.Frame(kDt);
    phase.allocations += engine::test::AllocationCount() - before;
    ++phase.frames;
}

// A finger that keeps the leader off the obstacles the level placed, as a player looking ahead would:
// the hazards' lanes are read once per pass (outside the timing), and each frame the finger holds the
// gang on the side away from the next hazard ahead, sweeping gently around it where the road is clear.
class Dodger {
public:
    void ReadTrack() {
        hazards_.clear();
        const LevelManager* level = LevelManager::instance.get();
        const SceneObject* holder = level ? level->enviromentHolder.get() : nullptr;
        if (!holder) return;
        for (int i = 0; i < holder->transform().childCount(); ++i) {
            const SceneObject& o = holder->transform().GetChild(i).sceneObject();
            if (o.tag() != GameTags::obstacle && o.tag() != GameTags::movingEnemy) continue;
            hazards_.emplace_back(&o.transform());
        }
    }
    void Steer(const PlayerController& gang, int64_t frame) const {
        const float z = gang.transform().position().z;
        float side = 0;  // the side to hold: -1 left, +1 right, 0 no hazard near
        float nearest = kLookAhead;
        for (const Ref<Transform>& ref : hazards_) {
            const Transform* t = ref.get();
            if (!t) continue;
            const Vec3 h = t->position();
            if (h.z > z - 2 && h.z - z < nearest) {
                nearest = h.z - z;
                side = h.x < 0 ? 1.0f : -1.0f;
            }
        }
        const float x = side != 0 ? 0.5f + 0.3f * side : 0.5f + 0.15f * std::sin(float(frame) * 0.05f);
        InputInjector::TouchMove(1, {float(Screen::width()) * x, float(Screen::height()) * 0.3f});
    }

public:
    static constexpr float kLookAhead = 24;  // units ahead of the gang
    std::vector<Ref<Transform>> hazards_;  // obstacles and moving enemies (these move)
};

// A finger sweeping the road from side to side.
void Sweep(int64_t frame) {
    const float x = 0.5f + 0.4f * std::sin(float(frame) * 0.02f);
    InputInjector::TouchMove(1, {float(Screen::width()) * x, float(Screen::height()) * 0.3f});
}

void TouchDownForSteering() {
    InputInjector::TouchDown(1, {float(Screen::width()) * 0.5f, float(Screen::height()) * 0.3f});
}

bool OverlayShown() {
    const UI_Manager* ui = UI_Manager::instance.get();
    if (!ui) return false;
    const WinPanel* win = ui->winPanel.get();
    const SceneObject* loss = ui->lossPanel.get();
    return (win && win->sceneObject().activeInHierarchy()) || (loss && loss->activeInHierarchy());
}

// On a cleared track, the gang grown to 40 bikes, the joins settled and the speed ramped up.
void GrowOnClearTrack(app::GameLoop& game, PlayerController& gang) {
    ClearTrack();
    for (int f = 0; f < 90; ++f) game.Frame(kDt);  // the gate bikes join
    bench::GrowGang(gang, kGangBikes);
    for (int f = 0; f < 240; ++f) game.Frame(kDt);
}

// The level loaded, the gang of 40 riding a clear road with the finger down; the gang's controller, or
// nullptr.
PlayerController* StartRide(app::GameLoop& game, uint64_t seed) {
    PlayerController* gang = StartLevel10(game, seed);
    if (!gang) return nullptr;
    GrowOnClearTrack(game, *gang);
    TouchDownForSteering();
    game.Frame(kDt);
    return gang;
}

void BM_HomePhaseLevel10(benchmark::State& state) {
    app::GameLoop game;
    uint64_t seed = 20;
    if (!LoadLevel10(game, seed)) {
        state.SkipWithError("the level did not load");
        return;
    }
    app::Autoplay player;
    Phase first, walk, quiet;  // quiet: walk frames in which no item appeared or was taken
    int64_t allocatingWalkFrames = 0;
    int64_t passFrame = 0;
    int passes = 0, exits = 0;
    for (auto _ : state) {
        player.Drive();
        const HomeArena_Manager* arena = HomeArena_Manager::instance.get();
        const int itemsBefore = arena ? arena->transform().childCount() : 0;
        const size_t allocationsBefore = engine::test::AllocationCount();
        MeasuredFrame(game, passFrame < 60 ? first : walk);
        if (passFrame >= 60 && engine::test::AllocationCount() != allocationsBefore) ++allocatingWalkFrames;
        if (passFrame >= 60 && arena && arena->transform().childCount() == itemsBefore) {
            quiet.allocations += engine::test::AllocationCount() - allocationsBefore;
            ++quiet.frames;
        }
        ++passFrame;
        const LevelManager* level = LevelManager::instance.get();
        const bool out = level && level->isInGamePlay;
        if (!out && !OverlayShown() && passFrame < 40 * 60) continue;
        state.PauseTiming();
        ++passes;
        exits += out ? 1 : 0;
        game.Shutdown();
        passFrame = 0;
        player = {};
        const bool loaded = LoadLevel10(game, ++seed);
        state.ResumeTiming();
        if (!loaded) {
            state.SkipWithError("the level did not load again");
            return;
        }
    }
    state.counters["allocs_per_frame_first_second"] = first.PerFrame();
    state.counters["allocs_per_frame_walk"] = walk.PerFrame();
    state.counters["allocs_per_quiet_frame"] = quiet.PerFrame();
    state.counters["walk_frames_allocating"] = double(allocatingWalkFrames) / double(std::max<int64_t>(walk.frames, 1));
    state.counters["passes"] = passes;
    state.counters["exits"] = exits;
    game.Shutdown();
}
BENCHMARK(BM_HomePhaseLevel10)->Unit(benchmark::kMicrosecond);

void BM_NextLevelLoad(benchmark::State& state) {
    app::GameLoop game;
    if (!LoadLevel10(game, 30)) {
        state.SkipWithError("the level did not load");
        return;
    }
    for (auto _ : state) {
        Engine::Get().LoadSceneNow(0);
        game.Frame(kDt);  // the start steps: the level's layout is built there
    }
    state.counters["objects"] = double(Engine::Get().LiveObjectCount());
    game.Shutdown();
}
BENCHMARK(BM_NextLevelLoad)->Unit(benchmark::kMillisecond);

void BM_RunningGangLevel10(benchmark::State& state) {
    app::GameLoop game;
    uint64_t seed = 10;
    PlayerController* gang = StartRide(game, seed);
    if (!gang) {
        state.SkipWithError("the run did not start");
        return;
    }
    Phase ride;
    int reloads = 0;
    for (auto _ : state) {
        Sweep(ride.frames);
        MeasuredFrame(game, ride);
        if (ride.frames % 1200 != 0 && gang->isPlaying) continue;
        state.PauseTiming();
        if (gang->isPlaying) {  // keep the gang on the track
            gang->transform().SetPosition(Vec3(0, gang->transform().position().y, 0));
        } else {  // lost: the ride goes on in the level loaded again
            ++reloads;
            game.Shutdown();
            gang = StartRide(game, ++seed);
        }
        state.ResumeTiming();
        if (!gang) {
            state.SkipWithError("the run did not start again");
            return;
        }
    }
    state.counters["allocs_per_frame"] = ride.PerFrame();
    state.counters["bikes"] = double(gang->bikes.size());
    state.counters["reloads"] = reloads;
    state.counters["objects"] = double(Engine::Get().LiveObjectCount());
    game.Shutdown();
}
BENCHMARK(BM_RunningGangLevel10)->Unit(benchmark::kMicrosecond);

void BM_RunTrackLevel10(benchmark::State& state) {
    app::GameLoop game;
    PlayerController* gang = nullptr;
    Phase start, track;  // the first 3 s of a pass (the joins), then the rest of the track
    int64_t passFrame = 0;
    int passes = 0, lost = 0;
    Dodger finger;
    double bikesAtEnd = 0;
    auto newPass = [&] {
        gang = StartLevel10(game, 10 + uint64_t(passes));
        if (!gang) return false;
        for (int f = 0; f < 2; ++f) game.Frame(kDt);  // the formation counts its leader
        bench::GrowGang(*gang, kGangBikes);
        finger.ReadTrack();
        TouchDownForSteering();
        passFrame = 0;
        return true;
    };
    if (!newPass()) {
        state.SkipWithError("the run did not start");
        return;
    }
    for (auto _ : state) {
        finger.Steer(*gang, passFrame);
        MeasuredFrame(game, passFrame < 180 ? start : track);
        ++passFrame;
        if (gang->transform().position().z < kEndLineZ && !OverlayShown() && passFrame < 60 * 60) continue;
        state.PauseTiming();
        bikesAtEnd += double(gang->bikes.size());
        lost += OverlayShown() ? 1 : 0;
        ++passes;
        game.Shutdown();
        const bool again = newPass();
        state.ResumeTiming();
        if (!again) {
            state.SkipWithError("the run did not start again");
            return;
        }
    }
    state.counters["allocs_per_frame_first_3s"] = start.PerFrame();
    state.counters["allocs_per_frame_after"] = track.PerFrame();
    state.counters["passes"] = passes;
    state.counters["lost"] = lost;
    state.counters["bikes_at_end"] = passes ? bikesAtEnd / passes : double(gang->bikes.size());
    game.Shutdown();
}
BENCHMARK(BM_RunTrackLevel10)->Unit(benchmark::kMicrosecond);

// The level loaded with the first seed from `seed` on whose enemy gang has all its bikes, the gang grown
// to 40 and put before the end line. The gang's controller, or nullptr.
PlayerController* StartFinish(app::GameLoop& game, uint64_t& seed) {
    for (int tries = 0; tries < 50; ++tries, ++seed) {
        PlayerController* gang = StartLevel10(game, seed);
        const EnemyHolder* enemies = LevelManager::instance ? LevelManager::instance->enemyHolder.get() : nullptr;
        if (gang && enemies && enemies->bikes.size() >= kEnemyBikes) {
            GrowOnClearTrack(game, *gang);
            gang->transform().SetPosition(Vec3(0, gang->transform().position().y, kEndLineZ - 30));
            game.Frame(kDt);
            return gang;
        }
        game.Shutdown();
    }
    return nullptr;
}

void BM_RunFinishLevel10(benchmark::State& state) {
    app::GameLoop game;
    uint64_t seed = 10;
    PlayerController* gang = StartFinish(game, seed);
    if (!gang) {
        state.SkipWithError("no level with a full enemy gang");
        return;
    }
    Phase approach, fightFirst, fight;  // up to the contact, the fight's first frame, the rest of the fight
    bool rolled = false, fighting = false;
    int64_t shownFrames = 0, fightFrames = 0;
    int passes = 0, fights = 0, outcomes = 0;
    double enemiesAtFight = 0;
    const float waitingZ = LevelManager::instance->enemyHolder->transform().position().z;
    for (auto _ : state) {
        // The duel: a tap whenever the leader is ready for the next punch.
        if (gang->startfight && !gang->stopFightHit && gang->requiredHits > 0)
            InputInjector::Tap({float(Screen::width()) * 0.5f, float(Screen::height()) * 0.5f});
        Phase frame;
        MeasuredFrame(game, frame);
        if (!fighting) {
            rolled = rolled || gang->endLineArea;
            fighting = rolled && !gang->isPlaying && !gang->endLineArea;
            if (fighting) {
                ++fights;
                if (const EnemyHolder* enemies = LevelManager::instance->enemyHolder.get())
                    enemiesAtFight += double(enemies->bikes.size());
            }
        }
        Phase& phase = !fighting ? approach : fightFrames == 0 ? fightFirst : fight;
        phase.frames += frame.frames;
        phase.allocations += frame.allocations;
        if (fighting) ++fightFrames;
        if (OverlayShown()) ++shownFrames;
        const bool over = shownFrames > 120 || fightFrames > 60 * 60 ||
                          (!fighting && gang->transform().position().z > waitingZ + 20);
        if (!over) continue;
        state.PauseTiming();
        outcomes += shownFrames > 0 ? 1 : 0;
        ++passes;
        game.Shutdown();
        ++seed;
        gang = StartFinish(game, seed);
        rolled = fighting = false;
        shownFrames = fightFrames = 0;
        state.ResumeTiming();
        if (!gang) {
            state.SkipWithError("no level with a full enemy gang");
            return;
        }
    }
    state.counters["allocs_per_frame_to_contact"] = approach.PerFrame();
    state.counters["allocs_fight_first_frame"] = fightFirst.PerFrame();
    state.counters["allocs_per_frame_fight_after"] = fight.PerFrame();
    state.counters["fight_frames"] = double(fightFirst.frames + fight.frames);
    state.counters["passes"] = passes;
    state.counters["fights"] = fights;
    state.counters["outcomes"] = outcomes;
    state.counters["enemies_at_fight"] = fights ? enemiesAtFight / fights : 0;
    game.Shutdown();
}
BENCHMARK(BM_RunFinishLevel10)->Unit(benchmark::kMicrosecond);

}  // namespace
