/*
 * Keeps one replaceable time source, which a static reset puts back to the system clock.
 */
#include "engine/core/WallClock.h"

#include <chrono>

#include "engine/core/StaticState.h"

namespace engine {
namespace {
const bool s_registered = RegisterStaticReset([] { WallClock::SetSource(nullptr); });
}  // namespace

void WallClock::SetSource(Source source) {
    s_source = source ? source : &SystemNow;
}

std::int64_t WallClock::SystemNow() {
    using namespace std::chrono;
    // The cast cuts toward zero, so 1999 ns gives 1.
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
