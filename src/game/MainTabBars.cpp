/*
 * Builds the bars of the main tab's captain and crew pages and registers them as object templates.
 * Each builder lays out icons and labels under its root and puts some of them in the bar's
 * numbered image, text and button slots. A slot number has no fixed meaning across bars: text 0 is
 * the name in a character bar, the level in a command bar and the price in the build bar.
 * RegisterMainTabBarTemplates must run before BuildMainTabPanel, which loads the templates by
 * name.
 */
#include "game/MainTabBars.h"

#include "data/CaptainCommandDef.h"
#include "data/GDCaptainCommand.h"
#include "data/GamedataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "framework/zuButton2.h"
#include "framework/zuIntBarItem.h"
#include "game/BarLayout.h"
#include "game/GuideScene.h"
#include "ui/kit/Layout.h"

namespace zuGame {
namespace {

using enum kit::Anchor;
using engine::HorizontalAlign;
using zuSystem::zuButton2;
using zuSystem::zuIntBarItem;
using namespace BarLayout;

// The captain's and a crew member's bar: portrait, name, level, DPS, the next level's gain and the
// level-up button.
zuIntBarItem& CharacterBar(engine::GameObject& root, const char* _iconObject, const char* _iconName,
                           const char* _button) {
    const kit::Theme& theme = kit::Theme::Default();
    zuIntBarItem& bar = BarRoot(root, theme);
    // On the top row Name is 260 wide and Level starts at 264, a gap of 4; its width of kTextWidth
    // - 264 ends it at the text's right edge. The DPS row does the same with 72 and 76. The labels
    // take text slots 0, 1, 2 and 5, apart from the 4 and 3 given to ActionButton.
    kit::Layout layout(root, theme);
    // clang-format off
    layout
        .Icon(_iconObject, _iconName).Anchor(Left).At(kInset, 0).Size(kIconSize, kIconSize)
            .Slot(bar.m_images, 0)
        .Label("Name").Anchor(TopLeft).At(kTextLeft, -8).Style(theme.caption).Size(260, 36).Slot(bar.m_texts, 0)
        .Label("Level").Anchor(TopLeft).At(kTextLeft + 264, -8).Style(theme.caption).Size(kTextWidth - 264, 36)
            .Align(HorizontalAlign::Right).Slot(bar.m_texts, 1)
        .Label("DpsCaption", "DPS").Anchor(Left).At(kTextLeft, 0).Style(theme.detail).Size(72, 40)
        .Label("Dps").Anchor(Left).At(kTextLeft + 76, 0).Style(theme.caption).Size(kTextWidth - 76, 40)
            .Slot(bar.m_texts, 2)
        .Label("Gain").Anchor(BottomLeft).At(kTextLeft, 6).Style(theme.detail).Size(kTextWidth, 34)
            .Slot(bar.m_texts, 5);
    // clang-format on
    ActionButton(layout, bar, _button, 4, 3);
    return bar;
}

void BuildCaptainBar(engine::GameObject& root) {
    zuIntBarItem& bar = CharacterBar(root, "Portrait", "img_captain_face_000", "LevelUp_Captain");
    // CharacterBar must have filled button slot 0 by now, as it is read unchecked.
    AddGuidePointer(*bar.m_buttons[0]->gameObject(), GuidePointType::CaptainLevelupButton);
    // The bar itself opens the captain menu.
    DetailsButton(root, bar);
    AddGuidePointer(root, GuidePointType::CaptainInfo);
}

void BuildCommandBar(engine::GameObject& root, int _command) {
    const kit::Theme& theme = kit::Theme::Default();
    const GDCaptainCommand* table = GamedataManager::GDCaptainCommand();
    // Without the table or a row the bar is still built, with an empty name.
    const GDCaptainCommand::Data* row =
        table ? table->GetData(static_cast<CaptainCommandDef>(_command)) : nullptr;
    const bool warp = _command == static_cast<int>(CaptainCommandDef::CaptainCmd_FTL);
    zuIntBarItem& bar = BarRoot(root, theme);
    // Offsets on the bottom row, from kTextLeft: Level 0 to 76, Energy 80 to 156, Gain from 160 to
    // the right edge. The warp has only Level there.
    kit::Layout layout(root, theme);
    // The name on top, the effect under it, then the level, the energy it needs and the gain.
    // clang-format off
    layout
        .Icon("Icon", "img_command_lock_l").Anchor(Left).At(kInset, 0).Size(kIconSize, kIconSize)
            .Slot(bar.m_images, 0)
        .Label("Name", row ? row->textLabel : "").Anchor(TopLeft).At(kTextLeft, -6).Style(theme.caption)
            .Size(kTextWidth, 36)
        .Label("Level").Anchor(BottomLeft).At(kTextLeft, 6).Style(theme.detail).Size(76, 34)
            .Slot(bar.m_texts, 0);
    // clang-format on
    const std::string button = "LevelUp_Command_" + std::to_string(_command);
    // Added before the warp branch returns, so both forms of the bar get it.
    DetailsButton(root, bar);
    // In the warp's bar text slot 3 is the stage label, and ActionButton gets 2 and -1 where the
    // other commands pass 4 and 3.
    if (warp) {
        // clang-format off
        layout.Label("ReachingStage").Anchor(Left).At(kTextLeft, 0).Style(theme.detail).Size(kTextWidth, 40)
            .Slot(bar.m_texts, 3);
        // clang-format on
        ActionButton(layout, bar, button, 2, -1);
        AddGuidePointer(*bar.m_buttons[0]->gameObject(), GuidePointType::CoomandWarpButton);
        return;
    }
    // clang-format off
    layout
        .Label("Effect").Anchor(Left).At(kTextLeft, 0).Style(theme.detail).Size(kTextWidth, 54).Wrap()
            .Slot(bar.m_texts, 1)
        .Label("Energy").Anchor(BottomLeft).At(kTextLeft + 80, 6).Style(theme.detail).Size(76, 34)
            .Slot(bar.m_texts, 2)
        .Label("Gain").Anchor(BottomLeft).At(kTextLeft + 160, 6).Style(theme.detail).Size(kTextWidth - 160, 34)
            .Slot(bar.m_texts, 5);
    // clang-format on
    ActionButton(layout, bar, button, 4, 3);
}

void BuildCrewBar(engine::GameObject& root) {
    DetailsButton(root, CharacterBar(root, "Icon", "img_crew_head_001", "LevelUp"));
}

void BuildCrewBuildBar(engine::GameObject& root) {
    const kit::Theme& theme = kit::Theme::Default();
    zuIntBarItem& bar = BarRoot(root, theme);
    kit::Layout layout(root, theme);
    // clang-format off
    layout
        .Icon("Icon", "img_crew_head_001").Anchor(Left).At(kInset, 0).Size(kIconSize, kIconSize)
        .Label("Title", "TL_CREW_BUILD_TITLE").Anchor(Left).At(kTextLeft, 0).Style(theme.caption)
            .Size(kTextWidth, 44);
    // clang-format on
    zuButton2* button = nullptr;
    // clang-format off
    layout.Panel("CrewBuild").Anchor(Right).At(-kInset, 0).Add(button).Style(theme.primary)
        .Size(kButtonWidth, kButtonHeight).Slot(bar.m_buttons, 0);
    // The panel stays open until End, so both labels sit inside the button. Their width, 16 less
    // than the button's, leaves 8 on each side when centred.
    layout.Label("Action", "TL_CREW_BUILD").Anchor(Top).At(0, -10).Style(theme.caption)
        .Size(kButtonWidth - 16, 44).Align(HorizontalAlign::Center);
    layout.Label("Price").Anchor(Bottom).At(0, 10).Style(theme.price).Size(kButtonWidth - 16, 40)
        .Align(HorizontalAlign::Center).Slot(bar.m_texts, 0);
    // clang-format on
    layout.End();
    AddGuidePointer(*button->gameObject(), GuidePointType::CrewUnlockButton);
}

}  // namespace

// Used for registering here and for loading in CaptainBarTemplates, so the two names cannot drift
// apart.
std::string CaptainCommandBarTemplate(int _command) {
    return kCaptainCommandBarTemplate + std::to_string(_command);
}

void RegisterMainTabBarTemplates() {
    engine::Resources::RegisterTemplate(kCaptainBarTemplate, BuildCaptainBar);
    // Runs from the first to the last command inclusive, so it relies on the enum's values between
    // them being commands without gaps. CaptainBarTemplates walks the same range. The number is
    // captured by value, since each builder needs its own.
    for (int command = static_cast<int>(CaptainCommandDef::CaptainCmd_MotherShipAttack);
         command <= static_cast<int>(CaptainCommandDef::CaptainCmd_FTL); ++command)
        engine::Resources::RegisterTemplate(
            CaptainCommandBarTemplate(command),
            [command](engine::GameObject& root) { BuildCommandBar(root, command); });
    engine::Resources::RegisterTemplate(kCrewBarTemplate, BuildCrewBar);
    engine::Resources::RegisterTemplate(kCrewBuildBarTemplate, BuildCrewBuildBar);
}

}  // namespace zuGame
