// The engine's frame cost: 5,000 objects, each with two updating components, a running routine and a
// looping tween. Reports nanoseconds per component update and heap allocations per frame.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Tween.h"

namespace {
using namespace engine;

class Drifter : public Component {
public:
    float speed = 1;
    void Update() override {
        Vec3 p = transform().localPosition();
        p.x += speed * Time::deltaTime();
        // Wraps from the right edge to the left, so the walk stays bounded however many frames the
        // benchmark runs.
        if (p.x > 10) p.x = -10;
        // The y read above goes back unchanged, so this write keeps the height that Pulser's tween
        // gives the same transform.
        transform().SetLocalPosition(p);
    }
};

class Pulser : public Component {
public:
    float phase = 0;
    int ticks = 0;
    void Start() override {
        StartRoutine(Beat());
        // The phase drawn in BuildWorld lengthens each leg of the tween, so that the objects do
        // not all turn round on the same frame.
        Tweens::LocalMoveY(transform(), 1.0f, 0.5f + phase).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    }
    void Update() override { phase += Time::deltaTime(); }

private:
    Routine Beat() {
        for (;;) {
            // Suspends until the next frame, so the endless loop counts once a frame and the
            // routine stays alive for the whole measurement.
            co_await NextFrame();
            ++ticks;
        }
    }
};

void BuildWorld(int count) {
    Engine::Reset();
    Random::Seed(7);
    for (int i = 0; i < count; ++i) {
        SceneObject& o = CreateObject("thing");
        o.transform().SetLocalPosition(Vec3(Random::Range(-10.0f, 10.0f), 0, float(i)));
        o.AddComponent<Drifter>().speed = Random::Range(0.5f, 2.0f);
        o.AddComponent<Pulser>().phase = Random::Value();
    }
    for (int f = 0; f < 3; ++f) Engine::Get().Tick(1.0f / 60.0f);  // past every start step
}

void BM_EngineFrame(benchmark::State& state) {
    const int count = int(state.range(0));
    BuildWorld(count);
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        uint64_t before = engine::test::AllocationCount();
        Engine::Get().Tick(1.0f / 60.0f);
        allocations += engine::test::AllocationCount() - before;
        ++frames;
    }
    const double updates = double(count) * 2;
    // kIsRate divides the total by the elapsed time and kInvert turns the result over, which
    // leaves seconds per update, printed with an SI suffix. Frames of 1 ms with 10,000 updates
    // give 1e-7 s, shown as about 100n.
    state.counters["ns_per_update"] =
        benchmark::Counter(double(frames) * updates, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = double(allocations) / double(std::max<int64_t>(frames, 1));
    Engine::Reset();
}
BENCHMARK(BM_EngineFrame)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace


