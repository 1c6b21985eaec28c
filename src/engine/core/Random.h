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
    struct State {
        std::uint32_t words[4];
    };
    // The state InitState(seed) gives; the generator starts as if seeded with 0.
    static constexpr State Seeded(std::uint32_t seed) {
        State state{};
        std::uint64_t x = seed;
        for (auto& word : state.words) {
            std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = static_cast<std::uint32_t>(z ^ (z >> 31));
        }
        return state;
    }
    static std::uint32_t NextBits();
    static std::uint32_t Below(std::uint32_t bound);
    static inline State s_state = Seeded(0);
};

}  // namespace engine
