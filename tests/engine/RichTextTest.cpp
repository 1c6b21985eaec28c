/*
 * Rich text is checked in two stages: parsing into runs that carry size, colour and sprite, then
 * measuring and drawing those runs through a label. Without a usable font the label estimates its
 * size from fixed proportions, which makes exact numbers possible. With a real font the tests
 * compare measurements with each other instead, and look at the drawn pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/render/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/RichTextLabel.h"

namespace {
using engine::Color;
using engine::RichText;
using TextRuns = std::vector<engine::RichText::Run>;

// The sprite fields stay at their defaults, as expected of a run of plain text.
engine::RichText::Run TextRun(std::string text, float size, Color color) {
    engine::RichText::Run run;
    run.text = std::move(text);
    run.size = size;
    run.color = color;
    return run;
}

constexpr Color kWhite = Color::white();
constexpr Color kHalfWhite{1, 1, 1, 0.5f};

TEST(RichText, TagsOfTheGameTextsSetSizeColourAndSprites) {
    EXPECT_EQ(RichText::Parse("<size=28>x</size> {0}", 36, kWhite, true),
              (TextRuns{TextRun("x", 28, kWhite), TextRun(" {0}", 36, kWhite)}));

    EXPECT_EQ(RichText::Parse("<size=1e30>x", 36, kWhite, true), (TextRuns{TextRun("x", 1024, kWhite)}))
        << "an absurd size is taken as the largest";

    // Hex 80 is 128 of 255, about 0.502; times the label's 0.5 that gives about 0.251. Closing the
    // tag brings the label's own 0.5 back.
    const Color red{1, 0, 0, 0.5f * (128.0f / 255.0f)};
    EXPECT_EQ(RichText::Parse("<size=28><color=#FF000080>{0}</color></size>/{1}", 36, kHalfWhite, true),
              (TextRuns{TextRun("{0}", 28, red), TextRun("/{1}", 36, kHalfWhite)}))
        << "a tag colour's alpha is multiplied by the label's";

    const auto sprite = RichText::Parse("<sprite=\"TextSprite\" index=5>{0}", 36, kWhite, true);
    ASSERT_EQ(sprite.size(), 2u);
    EXPECT_TRUE(sprite[0].sprite);
    EXPECT_EQ(sprite[0].spriteSheet, "TextSprite");
    EXPECT_EQ(sprite[0].spriteIndex, 5);
    // A sprite has no size of its own and takes the one in force where it stands.
    EXPECT_EQ(sprite[0].size, 36);
    EXPECT_EQ(sprite[1], TextRun("{0}", 36, kWhite));
    const auto named = RichText::Parse("<sprite name=\"coin\">", 20, kWhite, true);
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].spriteName, "coin");
}

TEST(RichText, UnknownOrBrokenTagsAreShownAsWritten) {
    for (const char* text :
         {"<b>x</b>", "<size=abc>x", "<size=-1>x", "<color=#12345>x", "<color=#GG0000>x", "a < b > c",
          "<sprite>", "<sprite index=x>", "<sprite=\"open index=1>", "<size=<size=2>>"}) {
        const auto runs = RichText::Parse(text, 20, kWhite, true);
        std::string shown;
        for (const auto& run : runs) shown += run.text;
        // The outer opening is kept as text, the inner tag takes effect and vanishes, and the last
        // bracket is text again.
        if (std::string(text) == "<size=<size=2>>") {
            EXPECT_EQ(shown, "<size=>") << "the inner tag is a tag";
        } else {
            EXPECT_EQ(shown, text);
        }
    }
    // Closing tags with nothing open are dropped and leave size and colour as they were.
    EXPECT_EQ(RichText::Parse("</size>a</color>", 20, kWhite, true), (TextRuns{TextRun("a", 20, kWhite)}));
    // The text holds a backslash and an n, two characters; the last argument decides whether they
    // become a line break.
    EXPECT_EQ(RichText::Parse("a\\nb", 20, kWhite, true), (TextRuns{TextRun("a\nb", 20, kWhite)}));
    EXPECT_EQ(RichText::Parse("a\\nb", 20, kWhite, false), (TextRuns{TextRun("a\\nb", 20, kWhite)}));
}

class RichTextLabelTest : public EngineFixture {
protected:
    engine::RichTextLabel* Label(const std::string& text, float size) {
        auto* label = engine::GameObject::Create("label")->AddComponent<engine::RichTextLabel>();
        label->SetFontSize(size);
        label->SetText(text);
        return label;
    }
};

TEST_F(RichTextLabelTest, EstimatedBoundsWithoutFont) {
    struct Case {
        const char* text;
        float spacing;
        float width;
        float height;
    };
    const Case cases[] = {
        {"", 0, 0, 0},
        {"<size=30></size>", 0, 0, 0},
        {"abcd", 0, 44, 24},
        {"abcd", -5, 41, 24},  // three gaps of -5/100 of the size
        {"ab\nabcd", 0, 44, 48},
        {"ab\n", 0, 22, 48},
        {"日本語", 0, 60, 24},
        {"<size=40>a</size>a", 0, 33, 48},
        {"<sprite index=1>a", 0, 31, 24},
    };
    for (const auto& c : cases) {
        auto* label = Label(c.text, 20);
        label->SetCharacterSpacing(c.spacing);
        const engine::Rect bounds = label->bounds();
        EXPECT_FLOAT_EQ(bounds.width, c.width) << c.text;
        EXPECT_FLOAT_EQ(bounds.height, c.height) << c.text;
        // The bounds are centred on the label's origin, so they begin half the size to the left
        // and below.
        EXPECT_FLOAT_EQ(bounds.x, -c.width / 2) << c.text;
        EXPECT_FLOAT_EQ(bounds.y, -c.height / 2) << c.text;
        EXPECT_TRUE(label->image().rgba.empty()) << "nothing is drawn without a font";
    }
}

TEST_F(RichTextLabelTest, LoadedFontMeasuresAndDraws) {
    const char* path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The font belongs to the system and may be absent, which skips the test rather than failing
    // it.
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path;
    const auto font = engine::Font::Open("DejaVuSans", path);
    ASSERT_TRUE(font->loaded());
    auto* label = Label("Halvora", 20);
    label->SetFont(font);
    label->SetColor({1, 0, 0, 1});
    const engine::Vector2 small = label->textSize();
    EXPECT_GT(small.x, 0);
    label->SetCharacterSpacing(10);
    // Seven letters have six gaps, each 10/100 of 20 = 2 wide, so 12 are added; nothing follows
    // the last letter.
    EXPECT_FLOAT_EQ(label->textSize().x, small.x + 6 * 2) << "six gaps of 10/100 of 20";
    // Spacing goes back to zero so that the next comparison sees the font size alone.
    label->SetCharacterSpacing(0);
    label->SetFontSize(40);
    // Twice the size should be about twice as wide; 1.8 leaves room for glyph widths that do not
    // scale exactly.
    EXPECT_GT(label->textSize().x, small.x * 1.8f);

    const auto& image = label->image();
    EXPECT_EQ(image.width, static_cast<int>(std::ceil(label->textSize().x)));
    EXPECT_EQ(image.height, static_cast<int>(std::ceil(label->textSize().y)));
    int inked = 0;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        // Only fully covered pixels are checked for colour, since those on a glyph's edge are
        // partly transparent.
        if (image.rgba[i + 3] == 255) {
            ++inked;
            EXPECT_EQ(image.rgba[i], 255);
            EXPECT_EQ(image.rgba[i + 1], 0);
        }
    }
    // Without this a blank image would pass, as the loop would have no pixel to check.
    EXPECT_GT(inked, 50);
}

TEST_F(RichTextLabelTest, FontThatCannotOpenIsEstimated) {
    const auto font = engine::Font::Open("gone", "/nonexistent/font.ttf");
    EXPECT_FALSE(font->loaded());
    auto* label = Label("abcd", 20);
    label->SetFont(font);
    // The estimate for four letters at 20, the same as with no font set.
    EXPECT_FLOAT_EQ(label->textSize().x, 44);
}

}  // namespace
