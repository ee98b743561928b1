// Poisson-disc scattering of 10,000 points (a 100 × 100 rectangle at radius 0.79 gives about that many):
// the sampler's time for the whole set, per point, and its heap allocations. Linear in the points: the
// same density over four times the area should take about four times as long.
#include <benchmark/benchmark.h>

#include "platform/Random.h"
#include "scenery/PoissonDiscSampling.h"
#include "support/AllocationCounter.h"

namespace {

void BM_PoissonScatter(benchmark::State& state) {
    const float side = float(state.range(0));
    engine::Random::Seed(3);
    size_t points = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = engine::test::AllocationCount();
        std::vector<engine::Vec3> result = PoissonDiscSampling::GeneratePoints(0.79f, {side, side});
        allocations += engine::test::AllocationCount() - before;
        points = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["points"] = double(points);
    state.counters["time/point"] = benchmark::Counter(double(points) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/set"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_PoissonScatter)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
