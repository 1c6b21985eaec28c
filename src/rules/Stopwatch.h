#pragma once
// A monotonic stopwatch: it counts only while running, unaffected by changes of the wall clock.
#include <chrono>

#include "engine/core/DateTime.h"

namespace zuGame {

class Stopwatch {
public:
    using Clock = std::chrono::steady_clock;

    // A new stopwatch that is already running.
    static Stopwatch StartNew() {
        Stopwatch watch;
        watch.Start();
        return watch;
    }

    void Start() {
        if (m_running) return;
        m_startedAt = Clock::now();
        m_running = true;
    }
    void Stop() {
        if (!m_running) return;
        m_banked += Clock::now() - m_startedAt;
        m_running = false;
    }

    engine::TimeSpan Elapsed() const {
        Clock::duration total = m_banked;
        if (m_running) total += Clock::now() - m_startedAt;
        const auto ticks =
            std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(total);
        return engine::TimeSpan(ticks.count());
    }

private:
    Clock::duration m_banked{};
    Clock::time_point m_startedAt{};
    bool m_running = false;
};

}  // namespace zuGame
