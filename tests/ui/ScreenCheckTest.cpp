/*
 * Provokes the faults that the screen check can report, mostly one kind per test, and looks at
 * their number, kind, path and detail. Each test builds a small layout on the fixture's canvas,
 * then Check() runs a step and the check itself. Exact totals matter as much as kinds, because
 * they show that the rest of the layout raised nothing.
 */
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "engine/render/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/PlaceholderSprite.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "ui/kit/Layout.h"
#include "ui/kit/ScreenCheck.h"

namespace {

using Kind = zuGame::kit::ScreenCheck::Fault::Kind;
using zuGame::kit::Layout;
using zuGame::kit::ScreenCheck;
using enum zuGame::kit::Anchor;

class ScreenCheckTest : public KitFixture {
protected:
    // The step comes first so that sizes and positions are laid out before they are judged. The
    // optional references stand for members a screen binds itself, each given as a name and
    // whether it is set.
    std::vector<ScreenCheck::Fault> Check(const std::vector<ScreenCheck::Reference>& references = {}) {
        Step();
        return ScreenCheck::Run(*canvas, references);
    }
    static int Count(const std::vector<ScreenCheck::Fault>& faults, Kind kind) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& f : faults) n += f.kind == kind;
        return n;
    }
};

TEST_F(ScreenCheckTest, AGoodPanelHasNoFault) {
    // clang-format off
    Layout(*canvas)
        .Panel("Panel").Size(600, 400)
            .Button("Left").Size(200, 96).Anchor(BottomLeft).At(24, 24)
            .Button("Right").Size(200, 96).Anchor(BottomRight).At(-24, -24 + 48)
        .End();
    // clang-format on
    const auto faults = Check();
    // Both buttons sit 24 above the panel's bottom. In its width of 600 the left one covers 24 to
    // 224 and the right one 376 to 576, so they stay apart and inside.
    EXPECT_TRUE(faults.empty()) << ScreenCheck::Describe(faults);
}

TEST_F(ScreenCheckTest, AReferenceBoundToTheWrongKindOfChildOrNeverBound) {
    engine::Ref<zuSystem::zuButton2> button;
    Layout(*canvas).Label("NotAButton", "TL_COMMON_ENERGY").Size(400, 60).Bind(button);
    EXPECT_FALSE(button);
    const auto faults = Check({{"m_btnClose", false}});
    // The two faults come by different ways: Bind found no button on the label and left the
    // reference empty, and m_btnClose was passed in as not set.
    EXPECT_EQ(Count(faults, Kind::UnboundReference), 2) << ScreenCheck::Describe(faults);
    EXPECT_EQ(faults.size(), 2u) << ScreenCheck::Describe(faults);
}

TEST_F(ScreenCheckTest, SiblingButtonsThatOverlap) {
    // clang-format off
    Layout(*canvas)
        .Group("Bar")
            .Button("A").Size(200, 96).At(0, 0)
            .Button("B").Size(200, 96).At(150, 0)
            // Edge to edge is not an overlap.
            .Button("C").Size(200, 96).At(-200, 0)
        .End();
    // clang-format on
    const auto faults = Check();
    // Relative to the middle of A, A covers -100 to 100, B 50 to 250 and C -300 to -100. Only A
    // and B share space, and the pair gives a single fault, under the path of A.
    ASSERT_EQ(faults.size(), 1u) << ScreenCheck::Describe(faults);
    EXPECT_EQ(faults[0].kind, Kind::OverlappingButtons);
    EXPECT_EQ(faults[0].where, "Menu/Bar/A");
}

TEST_F(ScreenCheckTest, AButtonUnderTheTouchTarget) {
    Layout(*canvas)
        .Button("Thin")
        .Size(300, 60)
        .Button("Square")
        .Style(zuGame::kit::Theme::Default().close)
        .At(0, 300);
    // Thin fails on its height of 60, while the theme's close button is large enough. The offset
    // of 300 keeps the two apart, so that no overlap is reported as well.
    const auto faults = Check();
    ASSERT_EQ(faults.size(), 1u) << ScreenCheck::Describe(faults);
    EXPECT_EQ(faults[0].kind, Kind::SmallButton);
    EXPECT_EQ(faults[0].where, "Menu/Thin");
}

TEST_F(ScreenCheckTest, TextThatFitsInEnglishButNotInAnotherLanguage) {
    Layout(*canvas).Label("Mineral", "TL_COMMON_MINERAL");
    engine::GameObject* go = engine::GameObject::Find("Mineral");
    auto* label = go->GetComponent<engine::RichTextLabel>();
    ASSERT_TRUE(label->font() && label->font()->loaded()) << "measured with the real font";
    // Just wide enough for "Minerals".
    Step();
    // Measured in English, the language the fixture sets, and after a step so that the size is up
    // to date.
    const engine::Vector2 english = label->textSize();
    // One unit of slack in each direction keeps rounding from making the English text itself
    // overflow.
    go->GetComponent<engine::RectTransform>()->SetSizeDelta({english.x + 1, english.y + 1});
    const auto faults = Check();
    ASSERT_FALSE(faults.empty());
    for (const auto& fault : faults) {
        EXPECT_EQ(fault.kind, Kind::TextOverflow);
        // rfind() with position 0 looks only at the start of the text, so this says that the
        // detail does not begin with "en:".
        EXPECT_EQ(fault.detail.rfind("en:", 0), std::string::npos) << "English fits: " << fault.detail;
    }
    bool german = false;
    // Other languages may overflow too, so it is enough that one of the faults is the German one.
    for (const auto& fault : faults) german = german || fault.detail.rfind("de: ", 0) == 0;
    EXPECT_TRUE(german) << "\"Mineralien\" is wider: " << ScreenCheck::Describe(faults);
}

TEST_F(ScreenCheckTest, WrappedTextThatRunsOutOfItsBox) {
    Layout(*canvas).Label("Info", "TL_CAPTAIN_SKILL_INFO_001").Wrap().Size(300, 80);
    const auto faults = Check();
    // Wrapping keeps the text within the width of 300, so it runs out of the height of 80. The
    // check gives one fault per language, so this number has to follow the number of languages.
    EXPECT_EQ(Count(faults, Kind::TextOverflow), 9) << "too long in every language\n"
                                                    << ScreenCheck::Describe(faults);
}

// A picture shown without its art is a fault; the icon caption over it is no picture of its own.
TEST_F(ScreenCheckTest, AnIconWithoutArtIsAPlaceholder) {
    // clang-format off
    Layout(*canvas)
        .Icon("Mineral", "img_icon_mineral").At(-100, 0)
        .Icon("Unknown", "img_icon_nothing_drawn").At(100, 0)
        .Image("Hidden", engine::Color::white()).At(0, 200);
    // clang-format on
    engine::GameObject::Find("Hidden")->GetComponent<engine::Image>()->sprite =
        engine::PlaceholderSprite::Make("img_hidden", 8, 8, engine::PlaceholderSprite::Glyph::Ring);
    // With alpha 0 the picture cannot be seen, so its placeholder sprite must not count as missing
    // art.
    engine::GameObject::Find("Hidden")->GetComponent<engine::Image>()->color.a = 0;
    const auto faults = Check();
    // Of the three pictures, Mineral has art and Hidden is transparent, which leaves Unknown
    // alone.
    ASSERT_EQ(faults.size(), 1u) << ScreenCheck::Describe(faults);
    EXPECT_EQ(faults[0].kind, Kind::NoArt);
    EXPECT_EQ(faults[0].where, "Menu/Unknown");
    EXPECT_EQ(faults[0].detail, "no art for 'img_icon_nothing_drawn'");
}

}  // namespace
