#pragma once
// A monotonic stopwatch: it counts only while running, unaffected by changes of the wall clock.
#include <chrono>
#include <cstdint>

#include "engine/core/DateTime.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"

namespace zuGame {

class Stopwatch {
public:
    using Clock = std::chrono::steady_clock;
    // Microseconds of a monotonic clock; a test puts time away from the game at a chosen length.
    using Source = std::int64_t (*)();

    // nullptr puts the steady clock back (as every static reset does).
    static void SetSource(Source _source) { s_source = _source; }
    // A run at a fixed step counts the engine's unscaled seconds instead of the steady clock's, so
    // that it repeats however fast the machine runs it; a source set for a test still comes first.
    // Off after every static reset.
    static void FollowTheStep(bool _follow) { s_followTheStep = _follow; }

    // A new stopwatch that is already running.
    static Stopwatch StartNew() {
        Stopwatch watch;
        watch.Start();
        return watch;
    }

    void Start() {
        if (m_running) return;
        m_startedAt = Now();
        m_running = true;
    }
    void Stop() {
        if (!m_running) return;
        m_banked += Now() - m_startedAt;
        m_running = false;
    }

    engine::TimeSpan Elapsed() const {
        Clock::duration total = m_banked;
        if (m_running) total += Now() - m_startedAt;
        const auto ticks =
            std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(total);
        return engine::TimeSpan(ticks.count());
    }

private:
    static Clock::time_point Now() {
        if (s_source)
            return Clock::time_point(
                std::chrono::duration_cast<Clock::duration>(std::chrono::microseconds(s_source())));
        if (s_followTheStep)
            return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(engine::Time::unscaledTime())));
        return Clock::now();
    }

    static inline Source s_source = nullptr;
    static inline bool s_followTheStep = false;
    static inline const bool s_resetRegistered = engine::RegisterStaticReset([] {
        s_source = nullptr;
        s_followTheStep = false;
    });

    Clock::duration m_banked{};
    Clock::time_point m_startedAt{};
    bool m_running = false;
};

}  // namespace zuGame
