/*
 * Builds the sample purchase panel with the layout kit and tests it in stages: the references
 * filled while building, the rectangles after a layout step, the screen check, and the pixels and
 * glyphs of the drawn title. A separate test covers icon captions and placeholder sprites.
 * Rectangles and drawn text are read after Step(), so that layout and drawing have caught up with
 * what was built or changed.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "KitFixture.h"
#include "SamplePanel.h"
#include "ScratchDir.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Utf8.h"
#include "ui/kit/Bound.h"
#include "ui/kit/Icons.h"
#include "ui/kit/ScreenCheck.h"

namespace {

using zuGame::kit::ScreenCheck;
using zuSystem::LanguageCode;

class LayoutTest : public KitFixture {};

TEST_F(LayoutTest, BindsEachReferenceAsItsChildIsMade) {
    SamplePanel screen;
    screen.Build(*canvas);
    ASSERT_TRUE(screen.m_panel);
    EXPECT_EQ(screen.m_panel->name(), "BuyPanel");
    ASSERT_TRUE(screen.m_tlTitle && screen.m_tlText && screen.m_tlPrice && screen.m_btnConfirm &&
                screen.m_btnClose);
    EXPECT_EQ(screen.m_tlTitle->gameObject()->name(), "Title");
    EXPECT_EQ(screen.m_tlTitle->text(), "Bronze Container");
    EXPECT_EQ(screen.m_tlPrice->text(), "<size=28>x</size> 120");
    EXPECT_EQ(screen.m_btnConfirm->gameObject()->name(), "Confirm");
    EXPECT_EQ(screen.m_btnClose->transform()->parent()->gameObject(), screen.m_panel.get())
        << "the close button sits in the panel, outside its column";
    // Bind also leaves a record on the object it binds. Confirm is bound once, hence one entry.
    const auto* bound = screen.m_btnConfirm->gameObject()->GetComponent<zuGame::kit::Bound>();
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->entries.size(), 1u);

    Step();
    // The column lays its children out top to bottom inside the panel's padding.
    const engine::Rect panel = screen.m_panel->GetComponent<engine::RectTransform>()->rect();
    // Here y grows upwards, so y + height is the top edge. The panel is 640 wide with 32 of
    // padding on each side: the title starts 32 below the panel's top and is 640 - 2 * 32 = 576
    // wide.
    const engine::Rect title = screen.m_tlTitle->GetComponent<engine::RectTransform>()->rect();
    const engine::Rect text = screen.m_tlText->GetComponent<engine::RectTransform>()->rect();
    EXPECT_FLOAT_EQ(title.y + title.height, panel.y + panel.height - 32);
    EXPECT_FLOAT_EQ(title.width, panel.width - 64) << "labels stretch across the column";
    // 24 is the column's spacing, measured from the bottom edge of the title to the top edge of
    // the next label.
    EXPECT_FLOAT_EQ(text.y + text.height, title.y - 24);
    EXPECT_FLOAT_EQ(text.width, 560) << "a label given a size keeps it";
    const engine::Rect close = screen.m_btnClose->GetComponent<engine::RectTransform>()->rect();
    // The button is anchored top right at -8, so its right edge, not its centre, lies 8 inside the
    // panel.
    EXPECT_FLOAT_EQ(close.x + close.width, panel.x + panel.width - 8);
}

TEST_F(LayoutTest, TheSamplePanelPassesTheCheckInEveryLanguage) {
    SamplePanel screen;
    screen.Build(*canvas);
    Step();
    // m_tlConfirm is looked up after building instead of through Bind, so it is handed to the
    // check by name, with whether it was found.
    const auto faults = ScreenCheck::Run(*canvas, {{"m_tlConfirm", bool(screen.m_tlConfirm)}});
    EXPECT_TRUE(faults.empty()) << ScreenCheck::Describe(faults);
    EXPECT_EQ(zuSystem::zuTextDatabaseManager::Instance()->languageCode, LanguageCode::en)
        << "the language shown before the check is shown again";
    EXPECT_EQ(screen.m_tlTitle->text(), "Bronze Container");
}

TEST_F(LayoutTest, PlaceholderIconsAreCaptionedAndUnknownOnesDrawAPlaceholder) {
    // A caption drops "img_" with the word after it, drops a final "_l", and turns the remaining
    // underscores into spaces. A name without "img_" keeps all its words.
    EXPECT_EQ(zuGame::kit::Icons::Caption("img_icon_battery_l"), "battery");
    EXPECT_EQ(zuGame::kit::Icons::Caption("img_crew_head_003"), "head 003");
    EXPECT_EQ(zuGame::kit::Icons::Caption("img_captain_command_001"), "command 001");
    EXPECT_EQ(zuGame::kit::Icons::Caption("language_ja"), "language ja");

    zuGame::kit::Layout(*canvas).Icon("Known", "img_icon_battery").Icon("Unknown", "img_no_such_icon");
    const auto* known = engine::GameObject::Find("Known")->GetComponent<engine::Image>();
    EXPECT_EQ(known->sprite, zuSystem::zuIconDatabase::GetIcon("img_icon_battery"));
    const auto* unknown = engine::GameObject::Find("Unknown")->GetComponent<engine::Image>();
    ASSERT_NE(unknown->sprite, nullptr);
    EXPECT_TRUE(unknown->sprite->placeholder());
    EXPECT_EQ(zuGame::kit::Icons::Get("img_no_such_icon"), unknown->sprite) << "made once";
    // The caption is a label on the icon's first child. In img_no_such_icon the word after "img_"
    // is "no", which leaves "such icon".
    const auto* caption =
        unknown->transform()->GetChild(0)->gameObject()->GetComponent<engine::RichTextLabel>();
    EXPECT_EQ(caption->text(), "such icon");
}

// The sample drawn off-screen in English and Japanese, as a person would see it. With
// HALVORA_SCREENSHOT_DIR set, the pictures are kept there as kit-sample-<language>.png.
TEST_F(LayoutTest, TheSamplePanelIsDrawnWithGlyphsInEnglishAndJapanese) {
    auto renderer = engine::SdlRenderer::CreateOffscreen(750, 1334);
    ASSERT_NE(renderer, nullptr);
    // The plain pointer is taken before the move, since the unique pointer is empty afterwards.
    // The engine now owns the renderer, so this pointer must not outlive it there.
    auto* offscreen = renderer.get();
    engine->SetRenderer(std::move(renderer));
    SamplePanel screen;
    screen.Build(*canvas);
    zuGame::kit::Offer::Show(false, screen.m_tlAttention.get(), screen.m_btnConfirm.get(),
                             screen.m_tlConfirm.get());
    ScratchDir scratch;
    const char* kept = std::getenv("HALVORA_SCREENSHOT_DIR");
    const std::filesystem::path dir = kept ? kept : scratch.path();
    for (const LanguageCode code : {LanguageCode::en, LanguageCode::ja}) {
        Language(code);
        // The labels need steps after the language change before the picture is saved and the
        // title's pixels are read. Without them the loop could look at the previous language.
        Step(2);
        const std::string name(zuSystem::LanguageCodeName(code));
        EXPECT_TRUE(offscreen->SavePng((dir / ("kit-sample-" + name + ".png")).string()));
        // The title's text was drawn into pixels: some are inked.
        const engine::TextImage& image = screen.m_tlTitle->glyphText()->image();
        int inked = 0;
        // Four bytes make a pixel and the fourth is its alpha, so the loop reads bytes 3, 7, 11
        // and so on. A pixel counts as inked when it is more than about half opaque.
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) inked += image.rgba[i] > 128;
        EXPECT_GT(inked, 200) << name;
        // Every character has a glyph in the language's font (no empty boxes).
        const engine::RichTextLabel* title = screen.m_tlTitle->glyphText();
        // The face is fetched at the label's own size, cut to a whole number, so the glyphs are
        // looked up in the font the label uses.
        TTF_Font* face = title->font()->Face(static_cast<int>(title->fontSize()), false);
        ASSERT_NE(face, nullptr) << name;
        // The loop has no increment because Next() moves pos past the character it decodes, which
        // may take several bytes.
        for (std::size_t pos = 0; pos < title->text().size();) {
            const char32_t cp = engine::utf8::Next(title->text(), pos);
            EXPECT_TRUE(TTF_GlyphIsProvided32(face, cp))
                << name << ": U+" << std::hex << static_cast<int>(cp);
        }
    }
}

}  // namespace
