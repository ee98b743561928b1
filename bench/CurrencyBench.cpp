// A currency event: the shared event filled, published on the bus and applied by the wallet, which saves
// all four balances. Publishing must not allocate; a balance that does not change costs no write either,
// so an event of 0 must not allocate at all (the run fails otherwise). An event that changes a balance
// writes the save kit through at once, which is reported beside it (memory backend: the encoding only).
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"
#include "economy/CurrencyManager.h"
#include "platform/Engine.h"
#include "platform/storage/SaveKit.h"

namespace {

CurrencyManager& FreshWallet() {
    engine::Engine::Reset();
    engine::SaveKit::ResetForTests();  // never the player's own saves
    CurrencyManager& wallet = *CurrencyManager::instance();
    CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Add, 0);  // the first save writes every key
    return wallet;
}

void BM_CurrencyTriggerUnchanged(benchmark::State& state) {
    FreshWallet();
    uint64_t allocations = 0;
    int64_t events = 0;
    for (auto _ : state) {
        const uint64_t before = engine::test::AllocationCount();
        CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Add, 0);
        CurrencyEvent::Trigger(CurrencyType::InGame, CurrencyMethods::Sub, 1);  // the cash is 0 already
        allocations += engine::test::AllocationCount() - before;
        events += 2;
    }
    state.counters["allocs/event"] = double(allocations) / double(events);
    state.SetItemsProcessed(events);
    engine::Engine::Reset();
    engine::SaveKit::ResetForTests();
    if (allocations != 0) state.SkipWithError("a currency event that changes nothing allocated");
}
BENCHMARK(BM_CurrencyTriggerUnchanged);

void BM_CurrencyTriggerSaved(benchmark::State& state) {
    CurrencyManager& wallet = FreshWallet();
    uint64_t allocations = 0;
    int64_t events = 0;
    for (auto _ : state) {
        const uint64_t before = engine::test::AllocationCount();
        CurrencyEvent::Trigger(CurrencyType::InGame, CurrencyMethods::Add, 35);  // a cash pickup
        allocations += engine::test::AllocationCount() - before;
        ++events;
    }
    benchmark::DoNotOptimize(wallet.Currency().InGame);
    state.counters["allocs/event"] = double(allocations) / double(events);
    state.SetItemsProcessed(events);
    engine::Engine::Reset();
    engine::SaveKit::ResetForTests();
}
BENCHMARK(BM_CurrencyTriggerSaved);

}  // namespace
