#pragma once
// The profiler overlay's component: once per frame it reads the frame rate, the heap and the
// resident memory, and writes them into its labels (plain texts, not looked up by key). Where a
// managed runtime would show its garbage collector, this shows the heap the allocator took from the
// system and the process's resident memory.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichTextLabel.h"

namespace zuGame {

class zuDebugProfiler : public engine::Behaviour {
public:
    engine::Ref<engine::RichTextLabel> fpsText;
    // Heap in use now and at its peak.
    engine::Ref<engine::RichTextLabel> memoryText;
    // Resident memory now and at its peak.
    engine::Ref<engine::RichTextLabel> residentText;
    // Heap taken from the system.
    engine::Ref<engine::RichTextLabel> heapText;

    std::int64_t m_AllocMem = 0;
    std::int64_t m_peakAlloc = 0;
    std::int64_t m_reservedHeap = 0;
    std::int64_t m_resident = 0;
    std::int64_t m_peakResident = 0;
    float m_fps = 0;

    // Megabytes (2^20 bytes) as whole numbers, halves away from zero.
    static std::string Megabytes(std::int64_t bytes);
    // One decimal, halves away from zero.
    static std::string OneDecimal(double value);

protected:
    void Update() override;
};

}  // namespace zuGame
