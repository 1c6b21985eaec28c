/*
 * Checks the ring sprite's RGBA bytes against a reference that works out each pixel from its
 * distance to the middle. The test confirms a ring's dimensions and buffer length first, then
 * compares all its pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/render/Sprite.h"
#include "game/HudSprites.h"

namespace {

// Every pixel worked out on its own, the plain way.
std::uint8_t PlainRingAlpha(int _size, int _thickness, int _x, int _y) {
    const float centre = static_cast<float>(_size) / 2;
    // Goes negative when the ring is thicker than its radius: 6 wide, 5 thick gives 3 - 5 = -2, so
    // the inner ramp stays at 1 and the hole closes.
    const float inner = centre - static_cast<float>(_thickness);
    const float d =
        std::hypot(static_cast<float>(_x) + 0.5f - centre, static_cast<float>(_y) + 0.5f - centre);
    // Two one-pixel ramps multiplied. For 9 wide, 1 thick, pixel 8,4 has d = 4 between 3.5 and
    // 4.5: 0.5 * 0.5 = 0.25, alpha 64.
    const float a =
        std::fmin(std::fmax(centre - d, 0.0f), 1.0f) * std::fmin(std::fmax(d - inner, 0.0f), 1.0f);
    return static_cast<std::uint8_t>(std::lround(a * 255));
}

TEST(HudSpritesTest, ARingIsWhiteWithEveryPixelsCoverageExactlyAsItsDistanceGives) {
    struct Case {
        int size, thickness;
    };
    // The HUD's own rings, odd sizes (a middle row and column), a ring thicker than its radius
    // and one thinner than its soft edges.
    for (const Case c : {Case{96, 6}, Case{84, 6}, Case{120, 12}, Case{7, 2}, Case{9, 1}, Case{6, 5},
                         Case{1, 1}, Case{33, 40}}) {
        SCOPED_TRACE(testing::Message() << c.size << " wide, " << c.thickness << " thick");
        const auto ring = zuGame::RingSprite("ring", c.size, c.thickness);
        ASSERT_EQ(ring->width(), c.size);
        ASSERT_EQ(ring->height(), c.size);
        const auto& pixels = ring->pixels();
        // Fatal on mismatch, since the loop below indexes by this length.
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(c.size) * c.size * 4);
        int wrong = 0;
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x) {
                const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * c.size + x) * 4];
                const std::uint8_t want = PlainRingAlpha(c.size, c.thickness, x, y);
                if (p[0] != 255 || p[1] != 255 || p[2] != 255 || p[3] != want) {
                    // Prints three mismatches per ring at most, but counts on.
                    if (++wrong <= 3)
                        ADD_FAILURE()
                            << "pixel " << x << "," << y << " alpha " << int(p[3]) << " want " << int(want);
                }
            }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
