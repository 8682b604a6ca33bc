// Counts the heap allocations the benchmark binary makes, so that a benchmark can report how many
// a piece of work asks for (the global operator new is replaced in this binary only).
#pragma once

#include <cstdint>

namespace bench {

// Allocations made through operator new since the program started, on any thread.
uint64_t allocationCount();

} // namespace bench
