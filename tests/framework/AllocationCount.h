#pragma once
// Heap allocations made on the calling thread while a function runs. The framework tests replace
// the global operator new (AllocationCount.cpp) to count them.
#include <cstddef>

std::size_t ThreadAllocationCount();

template <class F>
std::size_t AllocationsDuring(F&& run) {
    const std::size_t before = ThreadAllocationCount();
    run();
    return ThreadAllocationCount() - before;
}
