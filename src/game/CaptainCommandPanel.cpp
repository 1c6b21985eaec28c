/*
 * Builds the row of captain command buttons on a HUD canvas of its own and hands them to a
 * UICaptainCommand on the bar. The buttons' frames are laid out first, in the order of kCommands;
 * a second pass then fills each one through BuildButton, which gives it its command type, its
 * sprites and the parts it updates later. Ring and lock sprites are fetched once and shared
 * between the buttons. The table's order thus decides both the place on screen and the position in
 * commandButtons.
 */
#include "game/CaptainCommandPanel.h"

#include <array>
#include <memory>
#include <string>

#include "data/CaptainCommandDef.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/zuGlyphTextPanel.h"
#include "game/GuideScene.h"
#include "game/HudSprites.h"
#include "ui/hud/CaptainCommandButton.h"
#include "ui/hud/UICaptainCommand.h"
#include "ui/kit/Canvases.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Layout.h"
#include "ui/menus/CaptainCommandMenuController.h"

namespace zuGame {
namespace {

using enum kit::Anchor;

// Below the main tab panel's canvas (10), so an open page covers the bar; it rests on the panel's
// footer (112 high), clear of the costume button at the right edge above it.
constexpr int kCanvasOrder = 5;
constexpr float kFooterHeight = 112;
constexpr float kButtonSize = 96;
constexpr float kIconSize = 52;
constexpr float kGap = 8;
constexpr int kRingThickness = 6;

// What sets one button apart: its command, the name of its object in the scene and the key of its
// picture.
struct CommandRow {
    CaptainCommandDef type;
    const char* name;
    const char* icon;
};
constexpr std::array<CommandRow, 7> kCommands = {{
    {CaptainCommandDef::CaptainCmd_MotherShipAttack, "CommandMotherShipAttack", "img_captain_command_001"},
    {CaptainCommandDef::CaptainCmd_Inspiration, "CommandInspiration", "img_captain_command_002"},
    {CaptainCommandDef::CaptainCmd_MineralDrop, "CommandMineralDrop", "img_captain_command_003"},
    {CaptainCommandDef::CaptainCmd_BlasterSafetyRelease, "CommandBlasterSafetyRelease",
     "img_captain_command_004"},
    {CaptainCommandDef::CaptainCmd_BusterCall, "CommandBusterCall", "img_captain_command_005"},
    {CaptainCommandDef::CaptainCmd_Jamming, "CommandJamming", "img_captain_command_006"},
    {CaptainCommandDef::CaptainCmd_FTL, "CommandFTL", "img_captain_command_007"},
}};

// Fills a button that the panel's layout has already created. It opens a layout of its own on the
// button's object, and sets the sprites and refs after that chain, when the bound parts exist.
void BuildButton(CaptainCommandButton& _button, const CommandRow& _row, const kit::Theme& _theme,
                 const std::shared_ptr<engine::Sprite>& _ring, const std::shared_ptr<engine::Sprite>& _lock) {
    engine::Ref<engine::Image> ring, icon;
    engine::Ref<engine::GameObject> subParts;
    engine::Ref<zuSystem::zuGlyphTextPanel> energy;
    // clang-format off
    // A command not learned yet shows the lock alone: the ring, the picture and the need are its
    // sub parts.
    kit::Layout(*_button.gameObject(), _theme)
        .Group("SubParts").Fill().Bind(subParts)
            .Image("Progress", engine::Color::white()).Fill({3, 3, 3, 3}).Bind(ring)
            .Image("Icon", engine::Color::white()).Anchor(Top).At(0, -8).Size(kIconSize, kIconSize).Bind(icon)
            .Label("NeedEnergy").Style(_theme.caption).Align(engine::HorizontalAlign::Center).Anchor(Bottom)
                .At(0, 4).Size(kButtonSize - 8, 34).Bind(energy)
        .End();
    // clang-format on
    ring->sprite = _ring;
    // The command's picture without a placeholder caption: no caption fits a button this small.
    icon->sprite = kit::Icons::Get(_row.icon);
    // A radial fill shows part of the ring as progress, running counter-clockwise. The amount is
    // not set here; the button gets the image as m_imageProgress and can change it there.
    ring->type = engine::Image::Type::Filled;
    ring->fillMethod = engine::FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->fillClockwise = false;
    // The lock serves as the button's disabled sprite, while the group of ring, picture and energy
    // goes to m_goSubParts so it can be hidden as one.
    _button.SetSpriteDISABLE(_lock);
    _button.m_commandType = _row.type;
    _button.m_imageIcon = icon;
    _button.m_imageProgress = ring;
    _button.m_goSubParts = subParts;
    _button.m_textNeedEnergyValue = energy;
}

}  // namespace

engine::GameObject& BuildCaptainCommandPanel() {
    engine::GameObject* canvas = kit::Canvases::Hud("CanvasCaptainCommand", kCanvasOrder);
    const kit::Theme& theme = kit::Theme::Default();
    // Seven buttons of 96 and six gaps of 8 make 720; a command added to the table widens the bar
    // by 104.
    constexpr float kWidth = kCommands.size() * kButtonSize + (kCommands.size() - 1) * kGap;
    engine::Ref<engine::GameObject> bar;
    std::array<engine::Ref<CaptainCommandButton>, kCommands.size()> buttons;
    kit::Layout layout(*canvas);
    layout.Group("CaptainCommand")
        .Anchor(Bottom)
        .At(0, kFooterHeight + kGap)
        .Size(kWidth, kButtonSize)
        .Bind(bar);
    layout.Row("Commands").Spacing(kGap).ChildAlignment(0.5f, 0.5f);
    for (std::size_t i = 0; i < kCommands.size(); ++i)
        layout.Button<CaptainCommandButton>(kCommands[i].name)
            .Style(theme.secondary)
            .Size(kButtonSize, kButtonSize)
            .Bind(buttons[i]);
    layout.End().End();
    auto* panel = bar->AddComponent<UICaptainCommand>();
    // One picture behind every button's ring: made and turned into a texture once.
    const auto ring = RingSprite("img_command_ring", static_cast<int>(kButtonSize), kRingThickness);
    const auto lock = kit::Icons::Get(CaptainCommandMenuController::kLockIcon);
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        BuildButton(*buttons[i], kCommands[i], theme, ring, lock);
        panel->commandButtons.push_back(buttons[i]);
        // The guide's warp pointer goes on this button by type and not by position, which keeps it
        // right if the table is reordered.
        if (kCommands[i].type == CaptainCommandDef::CaptainCmd_FTL)
            AddGuidePointer(*buttons[i]->gameObject(), GuidePointType::ExecuteWarpButton);
    }
    return *canvas;
}

}  // namespace zuGame
