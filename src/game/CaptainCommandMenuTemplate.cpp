/*
 * Assembles the command details menu in code: a full-screen backdrop, a window with icon, name and
 * level at its top, and two level sections below. Section builds both of these from the same rows
 * and binds their value labels into the CommandInfo it is given, so the controller can fill them
 * in without searching for objects. The next-level section and the max-level panel cover the same
 * place on canvases of their own, which lets the controller switch between them.
 * RegisterCaptainCommandMenuTemplate has to run before the menu is asked for by name.
 */
#include "game/CaptainCommandMenuTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/zuGlyphTextPanel.h"
#include "game/SceneParts.h"
#include "ui/kit/Layout.h"
#include "ui/menus/CaptainCommandMenuController.h"

namespace zuGame {
namespace {

using enum kit::Anchor;
using engine::HorizontalAlign;
using Info = CaptainCommandMenuController::CommandInfo;

// The level panels draw in front of the menu's own window.
constexpr int kPanelCanvasOrder = zuSystem::zuMenuControllerBase::kMenuCanvasOrder + 1;
constexpr float kWindowWidth = 660;
constexpr float kWindowHeight = 920;
// The window's width less an inset of 32 at either side: 660 - 64 = 596.
constexpr float kSectionWidth = 596;
constexpr float kSectionHeight = 336;
constexpr float kInset = 32;
// Shown as it stands: no text key.
constexpr const char* kCloseMark = "\u00D7";

// One level's panel: its heading, the effect, and the effect time, cool-down and energy rows.
void Section(kit::Layout& layout, const std::string& name, const char* heading, float y, Info& info,
             engine::Ref<engine::Canvas>* canvas) {
    const kit::Theme& theme = layout.theme();
    kit::TextStyle title = theme.caption;
    title.color = theme.price.color;
    kit::TextStyle effect = theme.body;
    effect.align = HorizontalAlign::Left;
    effect.size = 26;
    kit::TextStyle value = theme.caption;
    value.align = HorizontalAlign::Right;
    value.minSize = 18;
    kit::TextStyle caption = theme.caption;
    caption.minSize = 18;
    const float inner = kSectionWidth - 2 * 20;
    // Adds one caption-and-value line. The caption gets what is left of the inner width of 556
    // after the value's 260 and one small gap.
    auto row = [&](const std::string& id, const char* key, engine::Ref<zuSystem::zuGlyphTextPanel>& bound) {
        // clang-format off
        layout.Row(id + "Row")
            .Label(id + "Name", key).Style(caption).Size(inner - 260 - theme.smallSpacing, 44)
            .Label(id + "Value").Style(value).Size(260, 44).Bind(bound)
        .End();
        // clang-format on
    };
    // clang-format off
    layout.Panel(name).Style(theme.row).Anchor(Top).At(0, y).Size(kSectionWidth, kSectionHeight);
    // Without a canvas the section stays on the window's own; with one it can be shown or hidden
    // apart from the window, and the caller gets the canvas back through the pointer.
    if (canvas) {
        engine::Canvas* added = nullptr;
        layout.Add(added);
        added->sortingOrder = kPanelCanvasOrder;
        *canvas = added;
    }
    // The contents use up the section's height of 336: padding 40, heading 40, effect 92, three
    // rows of 44 and four gaps of 8. A further row or a taller label needs a larger
    // kSectionHeight.
    layout.Column().Padding(20).Spacing(8)
            .Label(name + "Heading", heading).Style(title).Size(inner, 40)
            .Label(name + "Effect").Style(effect).Wrap().Size(inner, 92).Bind(info.tlCommandInfo);
    row(name + "Time", "TL_COMMAND_MENU_EFFECT_TIME", info.tlEffectTimeValue);
    row(name + "CoolDown", "TL_COMMAND_MENU_COOL_DOWN", info.tlCoolDownValue);
    row(name + "Cost", "TL_COMMAND_MENU_ENERGY", info.tlCostValue);
    layout.End().End();
    // clang-format on
}

void BuildCaptainCommandMenu(engine::GameObject& root) {
    FullRect(root);
    auto* menu = root.AddComponent<CaptainCommandMenuController>();
    const kit::Theme& theme = kit::Theme::Default();
    kit::TextStyle name = theme.title;
    name.align = HorizontalAlign::Left;
    name.minSize = 26;
    kit::TextStyle maxText = theme.body;
    maxText.color = theme.price.color;
    engine::Ref<engine::GameObject> window, backdrop;
    engine::Ref<zuSystem::zuButton2> close;
    engine::Canvas* maxCanvas = nullptr;
    // Below the current level's section, which starts at 176 and is 336 high, plus the theme's
    // gap: 512 and the spacing down from the window's top.
    const float nextY = -(176 + kSectionHeight + theme.spacing);
    kit::Layout layout(root);
    // clang-format off
    layout.Image("Backdrop", theme.backdrop).Fill().Bind(backdrop)
        .Panel("CommandWindow").Anchor(Center).Size(kWindowWidth, kWindowHeight).Bind(window)
            .Icon("CommandIcon", CaptainCommandMenuController::kLockIcon).Anchor(TopLeft).At(kInset, -kInset)
                .Size(120, 120).Bind(menu->m_commandIcon)
            .Label("CommandName").Style(name).Anchor(TopLeft).At(168, -36).Size(kWindowWidth - 168 - 104, 64)
                .Bind(menu->m_tlommandName)
            .Label("CommandLevel").Style(theme.caption).Anchor(TopLeft).At(168, -104).Size(300, 44)
                .Bind(menu->m_tlLevelValue);
    Section(layout, "CurrentLevel", "TL_COMMAND_MENU_LEVEL_NOW", -176, menu->m_commandInfo, nullptr);
    Section(layout, "NextLevel", "TL_COMMAND_MENU_LEVEL_NEXT", nextY, menu->m_commandNextInfo,
            &menu->m_canvasNextLevel);
    layout
            .Panel("MaxLevel").Style(theme.row).Anchor(Top).At(0, nextY).Size(kSectionWidth, kSectionHeight)
                .Add(maxCanvas)
                .Label("MaxLevelText", "TL_COMMAND_MENU_LEVEL_MAX").Style(maxText).Anchor(Center)
                    .Size(kSectionWidth - 40, 120)
            .End()
            .Button("CommandMenuClose", kCloseMark).Style(theme.close).Anchor(TopRight).At(-8, -8).Bind(close)
        .End();
    // clang-format on
    maxCanvas->sortingOrder = kPanelCanvasOrder;
    menu->m_canvasMaxLevel = maxCanvas;
    // A tap beside the window lands on the backdrop, not on the battle or the tabs behind it.
    backdrop->GetComponent<engine::Image>()->raycastTarget = true;
    // The window alone is handed over for the scale animation, so the backdrop keeps covering the
    // screen while it plays.
    menu->m_tfShowScaleAnimation = window->transform();
    close->On();
    // The listener holds a Ref and asks it again at each tap, so a tap arriving after the
    // controller is gone does nothing instead of using a dead pointer.
    const engine::Ref<CaptainCommandMenuController> self(menu);
    close->m_OnClick.AddListener([self] {
        if (CaptainCommandMenuController* m = self.get()) m->OnCloseButton();
    });
}

}  // namespace

void RegisterCaptainCommandMenuTemplate() {
    engine::Resources::RegisterTemplate(CaptainCommandMenuController::kTemplateName, BuildCaptainCommandMenu);
}

}  // namespace zuGame
