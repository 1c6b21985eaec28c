#pragma once
// The process's memory as the system and the allocator report it, read without side effects:
// resident set (now and its peak) and the heap's bytes in use and bytes taken from the system.
// A figure the platform does not report is 0.
#include <cstdint>

namespace engine {

struct MemoryStats {
    std::int64_t residentBytes = 0;
    std::int64_t peakResidentBytes = 0;
    std::int64_t heapInUseBytes = 0;
    std::int64_t heapReservedBytes = 0;

    static MemoryStats Read();
};

}  // namespace engine
