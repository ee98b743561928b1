#pragma once
// Counts heap allocations made through operator new in this program, so the tests and the benchmarks can
// show that steady frames allocate nothing. Linking vantorro_allocation_counter replaces the global
// allocation functions (all forms but the aligned ones, which stay paired with their own deletes).
#include <cstddef>

namespace engine::test {

size_t AllocationCount();

}  // namespace engine::test
