#pragma once
// Counts heap allocations of the whole program (the benchmark replaces the global operator new).
#include <cstdint>

namespace bench {
uint64_t AllocationCount();
}
