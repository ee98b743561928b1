// The effect pool's spawn: a queue rotation plus state changes on one object, so it must neither allocate
// nor free. Reports nanoseconds and heap allocations per spawn over the game's four pools, cycling ids the
// way a busy run does (hits, puffs and bursts, many more spawns than clones).
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"
#include "effects/MyObjectPool.h"
#include "platform/Engine.h"
#include "platform/rendering/ParticleSystem.h"

namespace {

engine::Prefab Burst(const char* name) {
    return engine::Prefab(name, [](engine::SceneObject& root) {
        engine::ParticleSystem& particles = root.AddComponent<engine::ParticleSystem>();
        particles.playOnAwake = false;
        particles.looping = false;
        particles.rateOverTime = 0;
        particles.bursts.push_back({});
    });
}

void BM_PoolSpawn(benchmark::State& state) {
    engine::Engine::Reset();
    engine::SceneObject& holder = engine::CreateObject("pool");
    holder.SetActive(false);
    MyObjectPool& pool = holder.AddComponent<MyObjectPool>();
    pool.pools = {{0, Burst("pickup"), 6}, {1, Burst("hit"), 6}, {2, Burst("smoke"), 12}, {3, Burst("reward"), 4}};
    holder.SetActive(true);
    // Every clone handed out (and so activated) once, so the measured spawns are all reuses. (Activating a
    // parked clone is the engine's work and allocates; a clone stays active once spawned.)
    for (int round = 0; round < 12; ++round)
        for (int id = 0; id < 4; ++id) pool.SpawnParticleFromPool(id, {0, 0, float(round)});

    uint64_t allocations = 0;
    int64_t spawns = 0;
    float z = 0;
    for (auto _ : state) {
        const uint64_t before = engine::test::AllocationCount();
        for (int id = 0; id < 4; ++id) pool.SpawnParticleFromPool(id, {float(id), 2.5f, z});
        allocations += engine::test::AllocationCount() - before;
        spawns += 4;
        z += 1;
    }
    state.counters["allocs/spawn"] = double(allocations) / double(spawns);
    state.SetItemsProcessed(spawns);
    engine::Engine::Reset();
}
BENCHMARK(BM_PoolSpawn);

}  // namespace
