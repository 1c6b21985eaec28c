/*
 * Each Update takes one memory snapshot, folds it into the running peaks, derives the frame rate
 * and then writes whichever labels are set. The figures are stored even when no label shows them.
 */
#include "debug/zuDebugProfiler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/device/MemoryStats.h"

namespace zuGame {

std::string zuDebugProfiler::Megabytes(std::int64_t bytes) {
    return std::to_string(std::llround(static_cast<double>(bytes) / 1048576.0));
}

std::string zuDebugProfiler::OneDecimal(double value) {
    // Rounding before printing settles exact halves: 0.25 scales to 2.5, rounds to 3 and prints as
    // 0.3, where "%.1f" alone would usually give 0.2.
    const double rounded = std::round(value * 10) / 10;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", rounded);
    return buffer;
}

void zuDebugProfiler::Update() {
    const engine::MemoryStats stats = engine::MemoryStats::Read();
    m_AllocMem = stats.heapInUseBytes;
    m_peakAlloc = std::max(m_peakAlloc, m_AllocMem);
    m_reservedHeap = stats.heapReservedBytes;
    m_resident = stats.residentBytes;
    // Taking the current reading in as well keeps the shown peak from ever being below the value
    // beside it.
    m_peakResident = std::max({m_peakResident, stats.peakResidentBytes, m_resident});
    // The real frame time: a paused game (time scale 0) still draws at its rate.
    const float dt = engine::Time::unscaledDeltaTime();
    m_fps = dt > 0 ? 1.0f / dt : 0.0f;

    if (memoryText)
        memoryText->SetText(" 使用メモリ : " + Megabytes(m_AllocMem) + "mb (" + Megabytes(m_peakAlloc) +
                            "mb)");
    if (residentText)
        residentText->SetText(" 常駐メモリ : " + Megabytes(m_resident) + "mb (" + Megabytes(m_peakResident) +
                              "mb)");
    if (heapText) heapText->SetText(" ヒープ確保 : " + Megabytes(m_reservedHeap) + "mb");
    if (fpsText) fpsText->SetText(" FPS : " + OneDecimal(m_fps));
}

}  // namespace zuGame
