#include "engine/core/SlabAllocator.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define HALVORA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HALVORA_ASAN 1
#endif
#endif

#if defined(HALVORA_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {
namespace {

// Under AddressSanitizer a slot is poisoned while it is free, and a granule behind every slot stays
// poisoned, so a use after free or a write past a component is caught as on the general heap.
#if defined(HALVORA_ASAN)
constexpr std::size_t kRedZone = SlabAllocator::kGranule;
void Poison(void* p, std::size_t size) {
    ASAN_POISON_MEMORY_REGION(p, size);
}
void Unpoison(void* p, std::size_t size) {
    ASAN_UNPOISON_MEMORY_REGION(p, size);
}
#else
constexpr std::size_t kRedZone = 0;
void Poison(void*, std::size_t) {}
void Unpoison(void*, std::size_t) {}
#endif

struct FreeNode {
    FreeNode* next;
};

struct SizeClass {
    FreeNode* free = nullptr;
    // The newest chunk's slots never handed out, from `fresh` to `end`: taken in address order once
    // the free list is empty, so a chunk's memory is touched only as far as it is used.
    std::byte* fresh = nullptr;
    std::byte* end = nullptr;
    std::vector<std::unique_ptr<std::byte[]>> chunks;
    SizeClass() = default;
    SizeClass(const SizeClass&) = delete;
    SizeClass& operator=(const SizeClass&) = delete;
    // The chunks go back to the heap as they came from it.
    ~SizeClass() {
        for (auto& chunk : chunks) Unpoison(chunk.get(), kChunkBytes);
    }
    static constexpr std::size_t kChunkBytes = 64 * 1024;
};

constexpr std::size_t kClasses = SlabAllocator::kLargest / SlabAllocator::kGranule;

std::array<SizeClass, kClasses>& Classes() {
    static std::array<SizeClass, kClasses> classes;
    return classes;
}

std::size_t ClassOf(std::size_t size) {
    return (size + SlabAllocator::kGranule - 1) / SlabAllocator::kGranule - 1;
}
std::size_t SlotBytes(std::size_t index) {
    return (index + 1) * SlabAllocator::kGranule;
}

// Takes the head of the free list; its slot is readable only while the link is taken off it.
void* Take(SizeClass& c, std::size_t slot) {
    FreeNode* node = c.free;
    Unpoison(node, slot);
    c.free = node->next;
    return node;
}

void Give(SizeClass& c, void* p, std::size_t slot) {
    auto* node = static_cast<FreeNode*>(p);
    Unpoison(node, sizeof(FreeNode));
    node->next = c.free;
    c.free = node;
    Poison(node, slot + kRedZone);
}

}  // namespace

void* SlabAllocator::Allocate(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t index = ClassOf(size);
    const std::size_t slot = SlotBytes(index);
    const std::size_t stride = slot + kRedZone;
    SizeClass& c = Classes()[index];
    if (c.free) return Take(c, slot);
    if (static_cast<std::size_t>(c.end - c.fresh) < stride) {
        // Not cleared: components are constructed into their slots.
        auto chunk = std::make_unique_for_overwrite<std::byte[]>(SizeClass::kChunkBytes);
        Poison(chunk.get(), SizeClass::kChunkBytes);
        c.fresh = chunk.get();
        c.end = c.fresh + SizeClass::kChunkBytes / stride * stride;
        c.chunks.push_back(std::move(chunk));
    }
    void* p = c.fresh;
    c.fresh += stride;
    Unpoison(p, slot);
    return p;
}

void SlabAllocator::Free(void* p, std::size_t size) {
    if (!p) return;
    if (size == 0 || size > kLargest) {
        ::operator delete(p);
        return;
    }
    const std::size_t index = ClassOf(size);
    Give(Classes()[index], p, SlotBytes(index));
}

}  // namespace engine
