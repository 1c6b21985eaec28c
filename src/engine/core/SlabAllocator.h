#pragma once
// Size-class slabs for components: objects of one size (so of one type) sit side by side, which
// keeps the per-frame walks over behaviours in cache. Main thread only, like every component. Under
// AddressSanitizer the same slabs are used, with free slots and a guard after each slot poisoned.
#include <cstddef>

namespace engine {

class SlabAllocator {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* p, std::size_t size);

    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargest = 1024;  // larger objects go to the general heap
};

}  // namespace engine
