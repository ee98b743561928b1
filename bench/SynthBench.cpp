// What the game's start-up pays for its sounds: rendering every one of them with the synthesiser.
#include <benchmark/benchmark.h>

#include <string_view>

#include "scene/art/SoundArt.h"

using namespace engine;

namespace {

// The timing loop sits inside the name match, so the search stays outside the measured time and
// `name` must equal exactly one recipe's name, case included.
void RenderOne(benchmark::State& state, std::string_view name) {
    for (const scene::art::SoundRecipe& r : scene::art::SoundRecipes())
        if (r.name == name)
            for (auto _ : state) benchmark::DoNotOptimize(r.render());
}

void RenderAll(benchmark::State& state) {
    for (auto _ : state) {
        // One iteration renders the whole set, so the reported time is the sum over the recipes;
        // DoNotOptimize keeps the unused results from being optimised away.
        for (const scene::art::SoundRecipe& r : scene::art::SoundRecipes()) benchmark::DoNotOptimize(r.render());
    }
}

}  // namespace

// The second argument only labels the case; the string selects the recipe.
BENCHMARK_CAPTURE(RenderOne, coin, "coin")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderOne, Motor, "Motor")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderOne, Fight, "Fight")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderOne, Music, "Music")->Unit(benchmark::kMillisecond);
BENCHMARK(RenderAll)->Unit(benchmark::kMillisecond);
