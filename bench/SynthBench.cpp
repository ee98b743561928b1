// What the game's start-up pays for its sounds: rendering the synthesiser's recipes.
#include <benchmark/benchmark.h>

#include "platform/audio/SynthRecipes.h"

using namespace engine;

namespace {

void RenderOne(benchmark::State& state, AudioClip (*make)()) {
    for (auto _ : state) benchmark::DoNotOptimize(make());
}

void RenderAll(benchmark::State& state) {
    for (auto _ : state) {
        for (auto make : {Synth::Recipes::Coin, Synth::Recipes::Pickup, Synth::Recipes::Hit, Synth::Recipes::Explosion,
                          Synth::Recipes::Click, Synth::Recipes::Whoosh, Synth::Recipes::GateChime,
                          Synth::Recipes::EngineStart, Synth::Recipes::EngineLoop, Synth::Recipes::FightLoop,
                          Synth::Recipes::MusicLoop})
            benchmark::DoNotOptimize(make());
    }
}

}  // namespace

BENCHMARK_CAPTURE(RenderOne, Coin, Synth::Recipes::Coin)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderOne, EngineLoop, Synth::Recipes::EngineLoop)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderOne, FightLoop, Synth::Recipes::FightLoop)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderOne, MusicLoop, Synth::Recipes::MusicLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderAll)->Unit(benchmark::kMillisecond);
