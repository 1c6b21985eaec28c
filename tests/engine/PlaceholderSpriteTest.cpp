#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/ui/PlaceholderSprite.h"

namespace {
using engine::PlaceholderSprite;

TEST(PlaceholderSpriteTest, PixelsSetBeforeTheFirstReadReplaceThePainting) {
    const auto sprite = PlaceholderSprite::Make("img_test", 4, 2, PlaceholderSprite::Glyph::Circle);
    const std::vector<std::uint8_t> art(4 * 2 * 4, 7);
    sprite->SetPixels(art);
    EXPECT_EQ(sprite->pixels(), art);
}

// A panel is a rounded rectangle, an edge three pixels wide in one colour and the rest in the other;
// every pixel as its distance to the outline says, whatever the painter saves on alike rows.
TEST(PlaceholderSpriteTest, APanelPaintsEveryPixelByItsDistanceToTheOutline) {
    const engine::Color fill{0.2f, 0.4f, 0.6f, 1}, edge{1, 0.9f, 0.1f, 1};
    const int sizes[][2] = {{710, 1240}, {142, 96}, {40, 7}, {5, 5}, {6, 90}, {33, 32}};
    for (const auto& size : sizes) {
        const int w = size[0], h = size[1];
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        const auto sprite = PlaceholderSprite::Panel("panel", w, h, fill, edge);
        const std::vector<std::uint8_t>& rgba = sprite->pixels();
        ASSERT_EQ(rgba.size(), static_cast<std::size_t>(w * h * 4));
        const float halfW = w / 2.0f, halfH = h / 2.0f, radius = std::min(16.0f, 0.5f * std::min(w, h));
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float dx = std::max(std::fabs(x + 0.5f - halfW) - (halfW - radius), 0.0f);
                const float dy = std::max(std::fabs(halfH - (y + 0.5f)) - (halfH - radius), 0.0f);
                const float d = std::sqrt(dx * dx + dy * dy);
                const float inside = std::min({radius - d, x + 0.5f, w - x - 0.5f, y + 0.5f, h - y - 0.5f});
                const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                const int expectedRed = d > radius ? 0 : inside < 3 ? 255 : 51;
                const int expectedAlpha = d > radius ? 0 : 255;
                wrong += p[0] != expectedRed || p[3] != expectedAlpha;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// A panel may let its pixels go (a renderer holding them in a texture does) and paints the same
// ones on the next read; a sprite whose painter may not run again, or given pixels, keeps them.
TEST(PlaceholderSpriteTest, APanelLetGoPaintsTheSamePixelsAgainAndOtherSpritesKeepTheirs) {
    const auto panel =
        PlaceholderSprite::Panel("panel", 142, 96, {0.2f, 0.4f, 0.6f, 0.8f}, {1, 0.9f, 0.1f, 1});
    const std::vector<std::uint8_t> first = panel->pixels();
    const std::uint64_t version = panel->version();
    panel->ReleasePixels();
    EXPECT_EQ(panel->pixels(), first);
    EXPECT_EQ(panel->version(), version) << "the same pixels";

    int painted = 0;
    engine::Sprite once("once", 1, 1, engine::Color::white(), [&] {
        ++painted;
        return std::vector<std::uint8_t>{1, 2, 3, 4};
    });
    once.pixels();
    once.ReleasePixels();
    EXPECT_EQ(once.pixels(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(painted, 1);

    panel->SetPixels(std::vector<std::uint8_t>(142 * 96 * 4, 9));
    panel->ReleasePixels();
    EXPECT_EQ(panel->pixels(), std::vector<std::uint8_t>(142 * 96 * 4, 9)) << "given pixels are kept";
}

}  // namespace
