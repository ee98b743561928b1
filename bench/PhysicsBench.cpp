// The physics step on a level-sized track: 600 body-less triggers along 600 units of z, a gang body with 40
// bike triggers riding through them, 20 kinematic enemies and a dynamic body against a wall. Reports
// microseconds per step and heap allocations per step once the world is warm.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {
using namespace engine;

class Counter : public Component {
public:
    int heard = 0;
    void OnTriggerEnter(Collider&) override { ++heard; }
    void OnCollisionEnter(Collision&) override { ++heard; }
};

SceneObject* gGang = nullptr;

void BuildTrack() {
    Engine::Reset();
    Random::Seed(3);
    InstallPhysics();
    for (int i = 0; i < 600; ++i) {
        SceneObject& o = CreateObject("item");
        o.transform().SetPosition(Vec3(Random::Range(-5.0f, 5.0f), 0, float(i)));
        if (i % 2) o.AddComponent<BoxCollider>().isTrigger = true;
        else o.AddComponent<SphereCollider>().isTrigger = true;
    }
    SceneObject& gang = CreateObject("gang");
    auto& rb = gang.AddComponent<Rigidbody>();
    rb.useGravity = false;
    gang.AddComponent<BoxCollider>().isTrigger = true;
    for (int i = 0; i < 40; ++i) {
        SceneObject& bike = CreateObject("bike", &gang.transform());
        bike.transform().SetLocalPosition(Vec3(float(i % 5) - 2, 0, -float(i / 5)));
        bike.AddComponent<BoxCollider>().isTrigger = true;
        bike.AddComponent<Counter>();
    }
    gGang = &gang;
    for (int i = 0; i < 20; ++i) {
        SceneObject& enemy = CreateObject("enemy");
        enemy.transform().SetPosition(Vec3(Random::Range(-5.0f, 5.0f), 0, 30.0f * float(i)));
        enemy.AddComponent<Rigidbody>().SetKinematic(true);
        enemy.AddComponent<CapsuleCollider>().isTrigger = true;
    }
    SceneObject& wall = CreateObject("wall");
    wall.transform().SetPosition(Vec3(20, 0, 5));
    wall.AddComponent<BoxCollider>().size = Vec3(10, 2, 1);
    SceneObject& leader = CreateObject("leader");
    leader.transform().SetPosition(Vec3(20, 0, 4));
    auto& lb = leader.AddComponent<Rigidbody>();
    lb.useGravity = false;
    lb.SetVelocity(Vec3(0, 0, 1));
    leader.AddComponent<SphereCollider>();
}

void Ride(float dz) {
    Vec3 p = gGang->transform().position();
    p.z += dz;
    if (p.z > 600) p.z = 0;
    gGang->transform().SetPosition(p);
}

void BM_PhysicsStep(benchmark::State& state) {
    BuildTrack();
    for (int i = 0; i < 3000; ++i) {  // one full lap: every scratch list has seen its largest size
        Ride(0.3f);
        Physics::Step(Time::kFixedStep);
    }
    uint64_t allocations = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        Ride(0.3f);
        uint64_t before = engine::test::AllocationCount();
        Physics::Step(Time::kFixedStep);
        allocations += engine::test::AllocationCount() - before;
        ++steps;
    }
    state.counters["allocs/step"] = benchmark::Counter(double(allocations) / double(steps ? steps : 1));
    state.counters["colliders"] = 600 + 41 + 20 + 2;
    Engine::Reset();  // leave no objects for the exit-time destructors
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
