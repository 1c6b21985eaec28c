// What the renderer reports as drawn without art: once per name, however often it is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "engine/core/DrawList.h"
#include "engine/core/DrawSource.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/PlaceholderSprite.h"

namespace {

// Opaque white in RGBA, four bytes a pixel: a side of 16 gives 1024 bytes.
std::vector<std::uint8_t> Opaque(int side) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(side * side * 4), 255);
}

// One of each kind of item, twice over.
class Items final : public engine::DrawSource {
public:
    // The draw items borrow these sprites as raw pointers, so the members keep them alive for as
    // long as this source can submit.
    std::shared_ptr<engine::Sprite> placeholder =
        engine::PlaceholderSprite::Make("img_placeholder", 16, 16, engine::PlaceholderSprite::Glyph::Ring);
    std::shared_ptr<engine::Sprite> art = std::make_shared<engine::Sprite>(
        "img_art", 16, 16, engine::Color::white(), [] { return Opaque(16); });
    // Here the first callback delivers the picture, so this name must stay out of the report.
    std::shared_ptr<engine::Sprite> readArt = std::make_shared<engine::Sprite>(
        "img_read", 16, 16, engine::Color::white(),
        []() -> std::optional<std::vector<std::uint8_t>> { return Opaque(16); }, [] { return Opaque(16); });
    // The first callback comes back without a picture, and that counts as no art although the
    // second callback can supply pixels.
    std::shared_ptr<engine::Sprite> unreadable = std::make_shared<engine::Sprite>(
        "img_unreadable", 16, 16, engine::Color::white(),
        []() -> std::optional<std::vector<std::uint8_t>> { return std::nullopt; }, [] { return Opaque(16); });

    void SubmitDraw(engine::DrawList& list) override {
        // Screen items: drawn with or without a camera.
        auto add = [&](engine::DrawItem item) {
            item.space = engine::DrawSpace::Screen;
            item.canvasOrder = 0;
            list.Add(item);
        };
        // Two copies a frame over the test's two frames submit each item four times, which must
        // still come down to a single warning for a name.
        for (int copy = 0; copy < 2; ++copy) {
            for (const auto& sprite : {placeholder, art, readArt, unreadable}) {
                engine::DrawItem item;
                item.kind = engine::DrawKind::Sprite;
                item.rect = {0, 0, 8, 8};
                item.sprite = sprite.get();
                add(item);
            }
            engine::DrawItem box;  // a named stand-in box, as for an object without a picture
            box.rect = {0, 0, 8, 8};
            box.outline = true;
            box.label = "vfx_stand_in";
            add(box);
            engine::DrawItem drop;  // a sprite renderer's label without its sprite
            drop.kind = engine::DrawKind::Sprite;
            drop.rect = {0, 0, 8, 8};
            drop.label = "item_stand_in";
            add(drop);
            engine::DrawItem bones;  // a skeleton without shapes
            bones.kind = engine::DrawKind::Skeleton;
            bones.rect = {0, 0, 8, 8};
            bones.label = "skeleton_stand_in";
            add(bones);
            engine::DrawItem plain;  // a rectangle with no name is a panel, not a stand-in
            plain.rect = {0, 0, 8, 8};
            add(plain);
        }
    }
};

class NoArtTest : public EngineFixture {};

TEST_F(NoArtTest, EachPlaceholderDrawnIsReportedOnceByName) {
    // The capture has to be in place before the first frame, since a name is reported at its first
    // drawing and not again.
    LogCapture log;
    // Nothing here hands the source to the engine; being alive during Step is enough for its items
    // to be drawn.
    Items items;
    auto offscreen = engine::SdlRenderer::CreateOffscreen(64, 64);
    ASSERT_TRUE(offscreen);
    // The engine takes ownership of the renderer. The 8 x 8 items at the origin lie well within
    // its 64 x 64 output.
    engine->SetRenderer(std::move(offscreen));
    Step();
    Step();
    std::vector<std::string> reported = log.messages(engine::LogLevel::Warning);
    // Sorting makes the check independent of the draw order. Duplicates stay in the list, so a
    // name warned about twice fails the comparison, as would img_art or img_read turning up.
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported,
              (std::vector<std::string>{"no art for 'img_placeholder'", "no art for 'img_unreadable'",
                                        "no art for 'item_stand_in'", "no art for 'skeleton_stand_in'",
                                        "no art for 'vfx_stand_in'"}));
}

}  // namespace
