// A value kept for its input is worked out again exactly when the input's bits change: a signed
// zero is a change (an angle of -0 and of +0 may differ), and a NaN is no change when its bits
// repeat (a float comparison would call it a change every time).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "characters/KeptForInput.h"

namespace {

TEST(KeptForInputTest, TheValueIsWorkedOutAgainExactlyWhenTheInputsBitsChange) {
    struct Case {
        const char* name;
        engine::Vector3 first, second;
        bool again;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"the same direction", {0.6f, 0.8f, 0}, {0.6f, 0.8f, 0}, false},
        {"only z differs", {0.6f, 0.8f, 0}, {0.6f, 0.8f, 5}, false},
        {"x one place apart", {0.6f, 0.8f, 0}, {std::nextafter(0.6f, 1.0f), 0.8f, 0}, true},
        {"y one place apart", {0.6f, 0.8f, 0}, {0.6f, std::nextafter(0.8f, 0.0f), 0}, true},
        {"a signed zero in x", {0, 1, 0}, {-0.0f, 1, 0}, true},
        {"a signed zero in y", {1, 0, 0}, {1, -0.0f, 0}, true},
        {"the same NaN", {nan, 1, 0}, {nan, 1, 0}, false},
    };
    for (const Case& c : cases) {
        zuGame::KeptForInput<std::uint64_t, int> kept;
        int computed = 0;
        const auto count = [&computed] { return ++computed; };
        EXPECT_EQ(kept.Get(zuGame::XYBits(c.first), count), 1) << c.name;
        EXPECT_EQ(kept.Get(zuGame::XYBits(c.second), count), c.again ? 2 : 1) << c.name;
        EXPECT_EQ(computed, c.again ? 2 : 1) << c.name;
    }
}

}  // namespace
