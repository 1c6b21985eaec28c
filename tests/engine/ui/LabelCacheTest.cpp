/*
 * Checks that text work is reused when nothing relevant changed and redone when it did, at three
 * levels: a label's rendered image, the font size a label settles on, and the coverage kept for
 * single glyphs. Labels are changed through their setters and then stepped, and the results are
 * read back from the label; the glyph test asks the font directly. All the tests need a real font
 * file and are skipped on machines that lack it.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "UiFixture.h"
#include "engine/render/Font.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/RichTextLabel.h"

namespace {

// A label drawn every frame by the off-screen renderer is drawn into pixels again only after
// what it shows changed.
class LabelCacheTest : public UiFixture {};

TEST_F(LabelCacheTest, ALabelIsRenderedAgainOnlyWhenWhatItShowsChanges) {
    const char* path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path;
    // The label's image is filled by a renderer that really draws pixels, so one is installed
    // before the first step. Its size matches the screen the fixture lays out for.
    engine->SetRenderer(engine::SdlRenderer::CreateOffscreen(750, 1334));
    engine::Canvas* canvas = MakeCanvas("canvas");
    engine::GameObject* go = Element("label", canvas->gameObject(), {375, 667}, {400, 100});
    engine::DestroyImmediate(go->GetComponent<engine::Image>());
    auto* label = go->AddComponent<engine::RichTextLabel>();
    label->SetFont(engine::Font::Open("DejaVuSans", path));
    label->SetText("Halvora");
    Step();
    // The version serves as a render counter to compare against: zero would mean that the label
    // had never been drawn into pixels.
    const std::uint64_t first = label->image().version;
    EXPECT_GT(first, 0u);
    EXPECT_FALSE(label->image().rgba.empty());

    struct Case {
        const char* name;
        std::function<void()> change;
        // True if the image's version must differ after the change, false if it must stay.
        bool rendered;
    };
    // The cases run in order on one label and build on each other. The same colour counts as
    // unchanged only because the case before it has already set red, so reordering them would
    // alter what they test.
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"the same text", [&] { label->SetText("Halvora"); }, false},
        {"moved",
         [&] {
             go->GetComponent<engine::RectTransform>()->SetAnchoredPosition({300, 600});
         },
         false},
        {"the text", [&] { label->SetText("Halvora!"); }, true},
        {"the size", [&] { label->SetFontSize(40); }, true},
        {"the colour",
         [&] {
             label->SetColor({1, 0, 0, 1});
         },
         true},
        {"the same colour",
         [&] {
             label->SetColor({1, 0, 0, 1});
         },
         false},
    };
    for (const Case& c : cases) {
        const std::uint64_t before = label->image().version;
        c.change();
        // Several frames are stepped so that a label redrawn every frame would show up in the
        // cases that expect no rendering.
        Step(3);
        EXPECT_EQ(label->image().version != before, c.rendered) << c.name;
    }
}

}  // namespace

// A label with a smallest size shrinks a one-line text that is wider than its rectangle, never below
// that size, and grows back when the rectangle does; a wrapping label breaks lines instead.
TEST_F(LabelCacheTest, ALabelWithASmallestSizeShrinksToItsRectangleAndNoFurther) {
    const char* path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path;
    engine::Canvas* canvas = MakeCanvas("canvas");
    engine::GameObject* go = Element("label", canvas->gameObject(), {375, 667}, {400, 60});
    auto* label = go->AddComponent<engine::RichTextLabel>();
    label->SetFont(engine::Font::Open("DejaVuSans", path));
    label->SetText("mineral");
    label->SetFontSize(16);
    label->SetMinFontSize(8);
    auto* rt = go->GetComponent<engine::RectTransform>();
    // Also called just for its effect: it resizes the rectangle, lets a step lay it out and refit
    // the font, and returns the resulting text width.
    const auto widthAt = [&](float width) {
        rt->SetSizeDelta({width, 60});
        Step();
        return label->textSize().x;
    };
    const float natural = widthAt(400);
    EXPECT_EQ(label->shownFontSize(), 16);
    // At 0.6 of the natural width the fitting size is about 16 * 0.6 = 9.6, which lies between the
    // limits. The text can therefore fit without being stopped by the minimum of 8.
    const float narrow = std::floor(natural * 0.6f);
    EXPECT_LE(widthAt(narrow), narrow);
    EXPECT_LT(label->shownFontSize(), 16);
    EXPECT_GE(label->shownFontSize(), 8);
    // No size from 8 up fits in 4 pixels, so the search ends at the minimum and the text stays
    // wider than its rectangle.
    widthAt(4);
    EXPECT_EQ(label->shownFontSize(), 8) << "never below the smallest size";
    // Exact equality holds only if the label goes back to its full size of 16; fitting must start
    // from the requested size, not from the last shrunken one.
    EXPECT_EQ(widthAt(400), natural);
    EXPECT_EQ(label->shownFontSize(), 16);

    label->SetWrapping(true);
    // The text is a single word with no space to break at, so it is wider than this rectangle, and
    // even then wrapping must not shrink it.
    widthAt(narrow);
    EXPECT_EQ(label->shownFontSize(), 16) << "a wrapping label keeps its size";
}

// Labels take each glyph's coverage from its font, drawn by SDL2_ttf once a face and kept: the
// coverage is the alpha of the glyph SDL2_ttf draws alone, and one it cannot draw is none.
TEST_F(LabelCacheTest, AGlyphsCoverageIsWhatSdl2TtfDrawsAndIsKeptForItsFace) {
    const char* path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path;
    const auto font = engine::Font::Open("DejaVuSans", path);
    TTF_Font* face = font->Face(30, true);
    ASSERT_TRUE(face);
    // The set mixes plain letters, a descender, a digit, a non-ASCII sign, a glyph without ink and
    // a Han character the font may lack; the loop handles both outcomes for each.
    for (const char32_t cp : {U'A', U'g', U'1', U'\u20AC', U' ', U'\u4E00'}) {
        SCOPED_TRACE(static_cast<unsigned>(cp));
        const engine::Font::Coverage* coverage = font->GlyphCoverage(face, cp);
        // Opaque white leaves the glyph's shape in the alpha channel alone.
        SDL_Surface* drawn = TTF_RenderGlyph32_Blended(face, cp, SDL_Color{255, 255, 255, 255});
        // RGBA32 fixes the byte order as R, G, B, A on every platform, which is why alpha is read
        // at offset 3 below. The conversion makes a new surface, so the drawn one can be freed
        // right after.
        SDL_Surface* rgba = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (drawn) SDL_FreeSurface(drawn);
        if (!rgba) {
            EXPECT_EQ(coverage, nullptr);
            continue;
        }
        ASSERT_NE(coverage, nullptr);
        ASSERT_EQ(coverage->width, rgba->w);
        ASSERT_EQ(coverage->height, rgba->h);
        std::size_t differing = 0, covered = 0;
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x) {
                // SDL rows may be padded, so the surface is stepped by its pitch in bytes. The
                // kept coverage has one byte a pixel and no padding, so it is stepped by its
                // width.
                const auto alpha =
                    static_cast<const std::uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
                const std::uint8_t kept = coverage->alpha[static_cast<std::size_t>(y) * coverage->width + x];
                differing += alpha != kept;
                covered += kept != 0;
            }
        SDL_FreeSurface(rgba);
        EXPECT_EQ(differing, 0u);
        // A space has a size but no ink. For the others, a non-zero count rules out two blank
        // images that merely agree.
        if (cp != U' ') {
            EXPECT_GT(covered, 0u);
        }
        // Pointer equality shows that the second request returns the stored object, not an equal
        // copy.
        EXPECT_EQ(font->GlyphCoverage(face, cp), coverage) << "kept";
    }
    // Another size is another face, with glyphs of its own.
    const engine::Font::Coverage* small = font->GlyphCoverage(font->Face(12, true), U'A');
    ASSERT_NE(small, nullptr);
    EXPECT_LT(small->height, font->GlyphCoverage(face, U'A')->height);
    // A null face is accepted and yields no coverage.
    EXPECT_EQ(font->GlyphCoverage(nullptr, U'A'), nullptr);
}
