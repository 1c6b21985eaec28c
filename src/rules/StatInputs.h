#pragma once
// What the summed stats (GameUtility, the crew's after-frame recompute, the captain's attack) are
// made from, told apart by one change count: every rule that changes a crew record or the joined
// list, a crew skill accumulator, a captain skill level, the modules or which one is equipped, or a
// hyper core, raises it, and so does every accessor that hands out a writable record, since the
// caller may write through it. A cached sum stands while key() stands; the key also holds the tables
// the sums read, so a table swapped under the rules counts as a change too.
#include <array>
#include <cstdint>

namespace zuGame {

class StatInputs {
public:
    StatInputs() = delete;

    struct Key {
        std::uint64_t count = 0;
        std::array<const void*, 5> tables{};
        bool operator==(const Key&) const = default;
    };

    static std::uint64_t count() { return s_count; }
    static void Changed() { ++s_count; }
    static Key key();

private:
    // Starts above the zero of an empty key, so that no cache holds before its first sum.
    static inline std::uint64_t s_count = 1;
};

}  // namespace zuGame
