#pragma once

#include <cstdint>

namespace vornel::bench {

// Heap allocations made through the global operator new since the program started. Every
// benchmark executable and the core tests link the counting operator new of
// AllocationCounter.cpp; read the count before and after the measured work.
std::int64_t AllocationCount();

}  // namespace vornel::bench
