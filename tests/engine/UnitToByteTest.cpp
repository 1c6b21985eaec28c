#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Math.h"

namespace {

std::uint8_t ByLibrary(float v) {
    return static_cast<std::uint8_t>(std::lround(engine::math::Clamp01(v) * 255.0f));
}

// Pixels are converted with the quick form and compared with earlier pictures byte for byte, so it
// must agree with the library's rounding on every float: checked on the few floats each side of
// every half step, where the two could part, and on a sweep of the whole range.
TEST(UnitToByteTest, GivesTheLibrarysRoundingOfEveryChannel) {
    for (int k = 0; k < 256; ++k) {
        float v = (k + 0.5f) / 255.0f;
        for (int i = 0; i < 40; ++i) v = std::nextafter(v, 0.0f);
        for (int i = 0; i < 80; ++i, v = std::nextafter(v, 2.0f))
            ASSERT_EQ(engine::math::UnitToByte(v), ByLibrary(v)) << "v = " << v;
    }
    for (float v = -0.01f; v < 1.01f; v += 1.0f / 65536)
        ASSERT_EQ(engine::math::UnitToByte(v), ByLibrary(v)) << "v = " << v;
    const float edges[] = {0.0f,
                           -0.0f,
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::min(),
                           1.0f,
                           std::nextafter(1.0f, 0.0f),
                           -1e30f,
                           1e30f,
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    for (float v : edges) EXPECT_EQ(engine::math::UnitToByte(v), ByLibrary(v)) << "v = " << v;
    EXPECT_EQ(engine::math::UnitToByte(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
