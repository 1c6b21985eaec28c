#include "engine/core/SlabAllocator.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace engine {
namespace {

struct FreeNode {
    FreeNode* next;
};

struct SizeClass {
    FreeNode* free = nullptr;
    std::vector<std::unique_ptr<std::byte[]>> chunks;
};

constexpr std::size_t kClasses = SlabAllocator::kLargest / SlabAllocator::kGranule;
constexpr std::size_t kChunkBytes = 64 * 1024;

std::array<SizeClass, kClasses>& Classes() {
    static std::array<SizeClass, kClasses> classes;
    return classes;
}

std::size_t ClassOf(std::size_t size) { return (size + SlabAllocator::kGranule - 1) / SlabAllocator::kGranule - 1; }

}  // namespace

// Under AddressSanitizer every component comes from the general heap, so a use after free is caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUseSlabs = false;
#else
constexpr bool kUseSlabs = true;
#endif

void* SlabAllocator::Allocate(std::size_t size) {
    if (!kUseSlabs || size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t index = ClassOf(size);
    SizeClass& c = Classes()[index];
    if (!c.free) {
        const std::size_t slot = (index + 1) * kGranule;
        auto chunk = std::make_unique<std::byte[]>(kChunkBytes);
        // Thread the new chunk's slots onto the free list in address order.
        for (std::size_t offset = kChunkBytes / slot * slot; offset >= slot; offset -= slot) {
            auto* node = reinterpret_cast<FreeNode*>(chunk.get() + offset - slot);
            node->next = c.free;
            c.free = node;
        }
        c.chunks.push_back(std::move(chunk));
    }
    FreeNode* node = c.free;
    c.free = node->next;
    return node;
}

void SlabAllocator::Free(void* p, std::size_t size) {
    if (!p) return;
    if (!kUseSlabs || size == 0 || size > kLargest) {
        ::operator delete(p);
        return;
    }
    SizeClass& c = Classes()[ClassOf(size)];
    auto* node = static_cast<FreeNode*>(p);
    node->next = c.free;
    c.free = node;
}

}  // namespace engine
