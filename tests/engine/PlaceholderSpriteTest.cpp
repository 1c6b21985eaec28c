#include <gtest/gtest.h>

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

}  // namespace
