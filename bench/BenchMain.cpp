// The benchmarks of the engine and the game, one program.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
