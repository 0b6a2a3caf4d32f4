#pragma once
// Counts global-heap allocations in a benchmark binary: counting_allocator.cpp replaces the
// global operator new, so every allocation anywhere in the process is seen. Read the count
// before and after the code under test.

#include <cstddef>

namespace Bench {

size_t HeapAllocations();

}  // namespace Bench
