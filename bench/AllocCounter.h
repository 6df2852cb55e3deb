#pragma once
// Counts heap allocations made by the benchmark process (global operator new).
#include <cstdint>

namespace bench {
uint64_t AllocationCount();
}
