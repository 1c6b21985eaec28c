#pragma once
// The device's wall clock in UTC. Every read of the real date goes through here, so a test can
// put the device at a chosen moment.
#include <cstdint>

namespace engine {

class WallClock {
public:
    // Microseconds since 1970-01-01 00:00:00 UTC.
    using Source = std::int64_t (*)();

    static std::int64_t NowUnixMicroseconds() { return s_source(); }
    // Replaces the clock; nullptr puts the system clock back (as every static reset does).
    static void SetSource(Source source);

private:
    static std::int64_t SystemNow();
    static inline Source s_source = &SystemNow;
};

}  // namespace engine
