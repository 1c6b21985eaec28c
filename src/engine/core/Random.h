#pragma once
// The one shared pseudo-random generator (xoshiro128**). It has a fixed default state until the
// game seeds it, so runs are reproducible; tests seed it themselves.
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // Uniform in [min, max], both ends included.
    static int RangeInclusive(int min, int max);
    // Uniform in [min, max): the upper end excluded; min when the range is empty.
    static int RangeExclusive(int min, int max);
    // Single-precision uniform value between the bounds, both included.
    static float Range(float min, float max);
    // Uniform in [0, 1].
    static float value();

private:
    static std::uint32_t NextBits();
    static std::uint32_t Below(std::uint32_t bound);
    static inline std::uint32_t s_state[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};
};

}  // namespace engine
