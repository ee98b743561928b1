// The render step's gather on the real game scene, headless: level 10, the run started, the gang grown to
// 40 bikes and riding under the autoplay's finger, as frame-bench records it. One iteration is one
// gather (the walk over the drawables, the view tests, the world matrices and the copy of what is
// drawn; never the game's own frame). Reports the drawables in the scene, the mesh instances gathered and
// the heap allocations per gather (steady: 0).
#include <benchmark/benchmark.h>

#include <chrono>

#include "GangRide.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/rendering/Drawable.h"
#include "platform/rendering/RenderGather.h"
#include "support/AllocationCounter.h"

namespace {
using namespace engine;

constexpr float kDt = 1.0f / 60.0f;

// The ride set up in `game`; false (with the reason given to the benchmark) when it could not be.
bool StartRide(app::GameLoop& game, benchmark::State& state) {
    Screen::SetSize(540, 960);
    if (!game.Start(::bench::BenchOptions(10, 1), nullptr, nullptr)) {
        state.SkipWithError("the game did not start");
        return false;
    }
    game.SetScreenSize(540, 960);
    app::Autoplay pilot;
    if (::bench::RideUnderAutoplay(game, 10, 40, pilot, kDt)) return true;
    state.SkipWithError("the run did not start");
    game.Shutdown();
    return false;
}

// Arg 0: the scene stands still between gathers; 1: the ride goes on for a frame (outside the timing)
// before each gather, so that what moves (the gang, its wheels and riders) is worked out anew each time,
// and the gather finds the scene's memory as a real frame does, partly out of the caches. Only the
// gather is timed, by a clock read around it.
void BM_GatherRideLevel10(benchmark::State& state) {
    app::GameLoop game;
    if (!StartRide(game, state)) return;
    const bool riding = state.range(0) != 0;
    app::Autoplay pilot;
    RenderFrame frame;
    RenderGather::Gather(frame);
    uint64_t allocations = 0;
    int64_t gathers = 0;
    for (auto _ : state) {
        if (riding) {
            pilot.Drive();
            game.Frame(kDt);
        }
        const auto start = std::chrono::steady_clock::now();
        const uint64_t before = engine::test::AllocationCount();
        RenderGather::Gather(frame);
        allocations += engine::test::AllocationCount() - before;
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ++gathers;
        benchmark::DoNotOptimize(frame.meshes.data());
    }
    state.counters["allocs/gather"] = double(allocations) / double(gathers);
    state.counters["drawables"] = double(Drawable::All().size());
    state.counters["meshes"] = double(frame.meshes.size());
    state.counters["shadows"] = double(frame.shadows.size());
    state.counters["billboards"] = double(frame.billboards.size());
    state.counters["quads"] = double(frame.worldQuads.size());
    state.counters["trails"] = double(frame.trails.size());
    game.Shutdown();
}
BENCHMARK(BM_GatherRideLevel10)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GatherRideLevel10)->Arg(1)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);  // 10 s of the ride

// Where the gather's time goes, on the same scene, by what a walk over the drawables touches:
//   0: each drawable's live check alone (the component and its object);
//   1: and, for the live ones, the local values of the transform and of each of its parents;
//   2: and their world matrices, as the gather works them out (once per transform per walk).
// The full gather, less case 2, is the view tests and the copying of what is drawn.
void BM_GatherPartsLevel10(benchmark::State& state) {
    app::GameLoop game;
    if (!StartRide(game, state)) return;
    const int64_t part = state.range(0);
    RenderFrame frame;
    RenderGather::Gather(frame);  // the frame's camera and size, for the list
    for (auto _ : state) {
        float sum = 0;
        DrawList list(frame);
        Drawable::All().ForEach([&](Drawable& d) {
            if (!d.isActiveAndEnabled()) return;
            if (part == 1) {
                for (const Transform* t = &d.transform(); t; t = t->parent())
                    sum += t->localPosition().x + t->localRotation().w + t->localScale().y;
            } else if (part == 2) {
                sum += list.WorldMatrix(d.transform())[3].x;
            } else {
                sum += 1;
            }
        });
        benchmark::DoNotOptimize(sum);
    }
    game.Shutdown();
}
BENCHMARK(BM_GatherPartsLevel10)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
