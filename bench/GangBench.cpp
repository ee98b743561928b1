// The running gang's frame cost: 40 bikes (body, handlebar, skid-mark trail, a rider with an animator) in
// formation, the finger sweeping across the screen so that every frame steers and leans the whole gang.
// Reports microseconds per frame and heap allocations per frame (the steady ride should allocate nothing).
#include <benchmark/benchmark.h>

#include <memory>

#include "support/AllocationCounter.h"
#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "gang/PlayerController.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/input/InputInjector.h"
#include "platform/rendering/Trail.h"
#include "platform/rendering/WorldText.h"

namespace {
using namespace engine;

// Eight full rows of five. The benchmark's name spells the number out, so the two change together.
constexpr int kBikes = 40;

std::shared_ptr<AnimatorController> RiderController() {
    auto c = std::make_shared<AnimatorController>("rider");
    c->AddClip("Ride", 1.0f).AddClip("Hit", 1.2f, false);
    c->AddState("Ride", "Ride").AddState("Hit", "Hit", 1, "HitSpeed");
    c->AddParameter("hit", AnimatorParameterType::Trigger).AddParameter("HitSpeed", AnimatorParameterType::Float, 1);
    c->AddAnyStateTransition("Hit", 0.1f).WhenTrigger("hit");
    c->AddTransition("Hit", "Ride", 0.2f).AfterExitTime(1);
    return c;
}

// The handlebar and the rider hang under the body, so a lean applied to the body carries both
// along, while the trail sits on the root.
Bike& MakeBike(const SharedAnimatorController& controller, Vec3 position) {
    SceneObject& root = CreateObject("Bike");
    root.SetTag("bike");
    root.transform().SetPosition(position);
    SceneObject& body = CreateObject("Body", &root.transform());
    SceneObject& bar = CreateObject("Bar", &body.transform());
    SceneObject& seat = CreateObject("Rider", &body.transform());
    Bike& bike = root.AddComponent<Bike>();
    bike.bodyHolder = &body.transform();
    bike.steeringHolder = &bar.transform();
    bike.engineSkideMarks = &root.AddComponent<Trail>();
    seat.AddComponent<Animator>().SetRuntimeAnimatorController(controller);
    bike.charcter_OnBike = &seat.AddComponent<Charcter_OnBike>();
    return bike;
}

// Sets the gang up step by step: the formation points first, then the controller that refers to
// them, the leader, the joining bikes, and only then the start of play.
PlayerController& BuildGang() {
    Engine::Reset();
    Random::Seed(3);
    InstallInput();
    Input::Reset();
    Screen::SetSize(1080, 1920);
    const SharedAnimatorController controller = RiderController();

    SceneObject& gangObject = CreateObject("Gang");
    SceneObject& holder = CreateObject("Holder", &gangObject.transform());
    SceneObject& follow = CreateObject("Follow", &gangObject.transform());
    SceneObject& points = CreateObject("Points", &holder.transform());
    // Columns are 2.5 apart and centred on x 0, rows 3 apart going back: point 0 lies at x -5, z
    // 0, point 7 at x 0, z -3, and point 39 at x 5, z -21.
    for (int i = 0; i < kBikes; ++i)  // rows of five behind the leader
        CreateObject("Point", &points.transform())
            .transform()
            .SetLocalPosition({float(i % 5 - 2) * 2.5f, 0, -3.0f * float(i / 5)});
    PlayerController& gang = gangObject.AddComponent<PlayerController>();
    gang.playerHolder = &holder.transform();
    gang.camFollowObjecct = &follow.transform();
    gang.pointsHolder = &points.transform();
    gang.bikesCountText = &CreateObject("Count", &holder.transform()).AddComponent<WorldText>();
    gang.movingForwardSpeed = 20;

    Bike& leader = MakeBike(controller, {0, 0, 0});
    leader.transform().SetParent(&holder.transform(), false);
    // The leader goes into the list by hand as bike 0; the other 39 enter through
    // AddCollectableCharcter, which is why the loop below counts from 1.
    gang.bikes.emplace_back(&leader);
    Engine::Get().Tick(1.0f / 60);
    Engine::Get().Tick(1.0f / 60);
    for (int i = 1; i < kBikes; ++i) gang.AddCollectableCharcter(MakeBike(controller, {0, 0, 10}));
    gang.StartPlaying();
    for (int f = 0; f < 300; ++f) Engine::Get().Tick(1.0f / 60);  // joins done, ramp up under way
    return gang;
}

void BM_RunningGang40(benchmark::State& state) {
    PlayerController& gang = BuildGang();
    InputInjector::TouchDown(0, {540, 500});
    float x = 540, step = 6;
    // Warm up the sweep so the trails and the input queue reach their steady sizes.
    for (int f = 0; f < 600; ++f) {
        x += step;
        // The check comes after the step, so the finger passes the limit slightly and the next
        // step brings it back inside. From 540 it reaches 762 after 37 frames, turns, and gets to
        // 318 after 74 more.
        if (x > 760 || x < 320) step = -step;
        InputInjector::TouchMove(0, {x, 500});
        Engine::Get().Tick(1.0f / 60);
    }
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        // Carries on from where the warm-up left the finger, so the first measured frame sees no
        // jump in the steering.
        x += step;
        if (x > 760 || x < 320) step = -step;
        // Read before the touch is injected, so that what the input path allocates is counted
        // along with the frame.
        const uint64_t before = engine::test::AllocationCount();
        InputInjector::TouchMove(0, {x, 500});
        Engine::Get().Tick(1.0f / 60);
        allocations += engine::test::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(std::max<int64_t>(frames, 1));
    // Read while the scene still stands, since gang refers to a component that the reset below
    // removes.
    state.counters["bikes"] = double(gang.bikes.size());
    state.counters["steering"] = gang.isPlaying && gang.mouseDown ? 1 : 0;  // the ride really ran
    Engine::Reset();
}
BENCHMARK(BM_RunningGang40)->Unit(benchmark::kMicrosecond);

}  // namespace
