/*
 * Advances one shared four-word state and shapes its 32-bit draws into integers and floats; every
 * draw changes that state, so the order of calls decides the results.
 */
#include "engine/core/Random.h"

#include "engine/core/StaticState.h"

namespace engine {
namespace {
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
const bool kResetRegistered = RegisterStaticReset([] { Random::InitState(0); });
}  // namespace

void Random::InitState(std::uint32_t seed) { s_state = Seeded(seed); }

std::uint32_t Random::NextBits() {
    std::uint32_t* s = s_state.words;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

// Unbiased draw in [0, bound) by rejection.
std::uint32_t Random::Below(std::uint32_t bound) {
    if (bound == 0) return 0;
    // This is 2^32 mod bound: for 6 it is 4, so products whose low half is 0 to 3 are redrawn.
    const std::uint32_t limit = -bound % bound;
    for (;;) {
        const std::uint64_t m = static_cast<std::uint64_t>(NextBits()) * bound;
        if (static_cast<std::uint32_t>(m) >= limit) return static_cast<std::uint32_t>(m >> 32);
    }
}

int Random::RangeInclusive(int min, int max) {
    if (max < min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    // The full int range spans 2^32 values, too many for Below's argument, so a raw draw is used.
    if (span > 0xFFFFFFFFull) return static_cast<int>(static_cast<std::int64_t>(min) + NextBits());
    return static_cast<int>(static_cast<std::int64_t>(min) + Below(static_cast<std::uint32_t>(span)));
}

int Random::RangeExclusive(int min, int max) {
    if (max <= min) return min;
    return RangeInclusive(min, max - 1);
}

// The top 24 bits fit a float exactly, and dividing by 2^24 - 1 makes 1 reachable.
float Random::value() { return static_cast<float>(NextBits() >> 8) / static_cast<float>(0xFFFFFF); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
