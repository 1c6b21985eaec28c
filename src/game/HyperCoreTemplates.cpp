/*
 * Builds the object trees of the hyper core bar, the build bar and the hyper core menu, and
 * registers each builder under its template name. A builder receives a root object, adds the
 * component that will run it, then lays out children through one kit::Layout whose open panels and
 * groups decide the parent of whatever is added next. Binding ties the finished labels, buttons
 * and objects to the component's fields or slots, so canvases and click listeners are attached
 * only after the layout calls that fill those references. The menu has two full-size panels in one
 * window, the main one and the scrap one, which starts disabled.
 */
#include "game/HyperCoreTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Image.h"
#include "framework/zuButton2.h"
#include "framework/zuIntBarItem.h"
#include "game/BarLayout.h"
#include "game/GuideScene.h"
#include "game/SceneParts.h"
#include "ui/kit/Layout.h"
#include "ui/menus/HyperCoreMenuController.h"

namespace zuGame {
namespace {

using enum kit::Anchor;
using engine::HorizontalAlign;
using zuSystem::zuButton2;
using zuSystem::zuIntBarItem;
using namespace BarLayout;

// The menu's window, and the width of what stands in it.
constexpr float kWindowWidth = 660;
constexpr float kWindowHeight = 940;
// Centred in the 660 wide window, this leaves a margin of 32 on each side.
constexpr float kInner = 596;
// The panels sort in front of the menu canvas, the level panels in front of the main panel.
constexpr int kPanelOrder = zuSystem::zuMenuControllerBase::kMenuCanvasOrder + 1;
constexpr int kLevelPanelOrder = kPanelOrder + 1;
// Shown as it stands: no text key.
constexpr const char* kCloseMark = "\u00D7";

// A core bar: icon, name and level, the effect value and damage bonus, the effect's description,
// and the power-up button with its caption and price. The whole bar is the details button.
void BuildHyperCoreBar(engine::GameObject& root) {
    const kit::Theme& theme = kit::Theme::Default();
    zuIntBarItem& bar = BarRoot(root, theme);
    // The whole row is pressed: it barely shrinks.
    DetailsButton(root, bar, -0.02f).On();
    kit::Layout layout(root, theme);
    // The styles are copies, so these changes stay in this bar and leave the shared theme as it
    // is. The description wraps from the top of its box, which runs from -78 to -134, just below
    // the effect line that ends at -76.
    kit::TextStyle info = theme.detail;
    info.wrap = true;
    info.verticalAlign = engine::VerticalAlign::Top;
    kit::TextStyle name = theme.caption;
    name.minSize = 20;
    // Copied after the minimum size is set, so the level label shrinks no further than 20 either;
    // a later change to the name style would not reach it.
    kit::TextStyle level = name;
    level.align = HorizontalAlign::Center;
    // Name and damage share one line: the name takes 220 from kTextLeft, and the damage starts at
    // 224 and takes the rest of kTextWidth, which leaves a gap of 4.
    kit::TextStyle damage = theme.detail;
    damage.align = HorizontalAlign::Right;
    // The level under the icon; the name and the damage bonus on top, the effect and its
    // description under them.
    // clang-format off
    layout
        .Icon("Icon", "img_hypercore_001").Anchor(TopLeft).At(20, -8).Size(88, 88).Slot(bar.m_images, 0)
        .Label("Level").Anchor(TopLeft).At(8, -98).Style(level).Size(112, 36).Slot(bar.m_texts, 1)
        .Label("Name").Anchor(TopLeft).At(kTextLeft, -6).Style(name).Size(220, 38).Slot(bar.m_texts, 0)
        .Label("Damage").Anchor(TopLeft).At(kTextLeft + 224, -6).Style(damage).Size(kTextWidth - 224, 38)
            .Slot(bar.m_texts, 2)
        .Label("Effect").Anchor(TopLeft).At(kTextLeft, -46).Style(theme.detail).Size(kTextWidth, 30)
            .Slot(bar.m_texts, 4)
        .Label("Info").Anchor(TopLeft).At(kTextLeft, -78).Style(info).Size(kTextWidth, 56).Slot(bar.m_texts, 3);
    // clang-format on
    ActionButton(layout, bar, "PowerUp", 6, 5);
}

void BuildHyperCoreBuildBar(engine::GameObject& root) {
    const kit::Theme& theme = kit::Theme::Default();
    zuIntBarItem& bar = BarRoot(root, theme);
    // The icon and title are fixed, so unlike the core bar's they are tied to no slot.
    kit::Layout layout(root, theme);
    // clang-format off
    layout
        .Icon("Icon", "img_icon_circuit").Anchor(Left).At(kInset, 0).Size(kIconSize, kIconSize)
        .Label("Title", "TL_HYPERCORE_BUILD_TITLE").Anchor(Left).At(kTextLeft, 0).Style(theme.caption)
            .Size(kTextWidth, 44);
    // clang-format on
    zuButton2* button = ActionButton(layout, bar, "HyperCoreBuild", -1, 0, "TL_HYPERCORE_BUILD");
    // The pointer hangs on the button's own object rather than the row, so it marks the place to
    // tap.
    AddGuidePointer(*button->gameObject(), GuidePointType::HyperCoreUnlockButton);
}

// Gives a panel its own canvas, so it can be sorted and switched apart from the rest of the menu.
// Pass true for `taps` when the panel holds buttons; the level panels hold only labels and go
// without a raycaster.
engine::Canvas* PanelCanvas(engine::GameObject& go, int order, bool taps) {
    auto* canvas = go.AddComponent<engine::Canvas>();
    canvas->sortingOrder = order;
    if (taps) go.AddComponent<engine::CanvasRaycaster>();
    return canvas;
}

// One level's box: its heading, the effect's description, its value and the damage bonus.
void CoreInfoBox(kit::Layout& layout, const char* heading, HyperCoreMenuController::CoreInfo& info) {
    // Fills the group the caller has open and closes only its own box, so the caller still has to
    // end that group. The lines stack down to -216 (the damage value starts at -176 and is 40
    // high), which leaves 8 free in a group 224 high.
    const kit::Theme& theme = layout.theme();
    kit::TextStyle text = theme.detail;
    text.wrap = true;
    kit::TextStyle value = theme.caption;
    value.align = HorizontalAlign::Center;
    value.minSize = 20;
    // clang-format off
    layout.Panel("Box").Fill().Style(theme.row)
        .Label("Heading", heading).Anchor(Top).At(0, -8).Style(theme.price).Align(HorizontalAlign::Center)
            .Size(kInner - 40, 40)
        .Label("EffectInfo").Anchor(Top).At(0, -52).Style(text).Align(HorizontalAlign::Center)
            .Size(kInner - 40, 76).Bind(info.tlEffect1)
        .Label("EffectValue").Anchor(Top).At(0, -132).Style(value).Size(kInner - 40, 40).Bind(info.tlEffectValue1)
        .Label("DamageValue").Anchor(Top).At(0, -176).Style(value).Size(kInner - 40, 40).Bind(info.tlEffectValue2)
    .End();
    // clang-format on
}

void BuildMainPanel(kit::Layout& layout, HyperCoreMenuController& menu, engine::Ref<zuButton2>& close,
                    engine::Ref<zuButton2>& scrap) {
    const kit::Theme& theme = layout.theme();
    // Filled by the Bind calls below and needed only until the canvases are added at the end.
    engine::Ref<engine::GameObject> main, next, max;
    kit::TextStyle title = theme.title;
    title.minSize = 28;
    kit::TextStyle level = theme.caption;
    level.align = HorizontalAlign::Center;
    // clang-format off
    layout.Panel("MainPanel").Fill().Bind(main)
        .Label("CoreName").Anchor(Top).At(0, -28).Style(title).Size(440, 64).Bind(menu.m_tlCoreName)
        .Button("HyperCoreCloseButton", kCloseMark).Style(theme.close).Anchor(TopRight).At(-8, -8).Bind(close)
        .Icon("CoreIcon", "img_hypercore_001").Anchor(Top).At(0, -104).Size(128, 128).Bind(menu.m_imageIcon)
        .Label("CoreLevel").Anchor(Top).At(0, -240).Style(level).Size(300, 48).Bind(menu.m_tlCoreLevelValue)
        .Group("CurrentLevel").Anchor(Top).At(0, -300).Size(kInner, 224);
    // The chain breaks off with the group still open, so that the box lands inside it.
    CoreInfoBox(layout, "TL_HYPERCORE_MENU_CURRENT_LEVEL", menu.m_coreInfo);
    layout.End()
        .Group("NextLevel").Anchor(Top).At(0, -540).Size(kInner, 224).Bind(next);
    // The next level and the maximum level notice take the same place, -540 with a height of 224,
    // so only one of them should show at a time.
    CoreInfoBox(layout, "TL_HYPERCORE_MENU_NEXT_LEVEL", menu.m_coreNextInfo);
    layout.End()
        .Group("MaxLevel").Anchor(Top).At(0, -540).Size(kInner, 224).Bind(max)
            .Panel("Box").Fill().Style(theme.row)
                .Label("MaxLevelText", "TL_HYPERCORE_MENU_MAX_LEVEL").Fill(engine::Padding::All(24))
            .End()
        .End()
        .Button("HyperCoreScrapButton", "TL_HYPERCORE_MENU_SCRAP").Style(theme.secondary).Anchor(Bottom)
            .At(0, 32).Size(320, 96).Bind(scrap)
    .End();
    // clang-format on
    menu.m_canvasMain = PanelCanvas(*main, kPanelOrder, true);
    // Separate canvases let the menu switch either panel without touching the other or the main
    // panel.
    menu.m_canvasNextLevel = PanelCanvas(*next, kLevelPanelOrder, false);
    menu.m_canvasMaxLevel = PanelCanvas(*max, kLevelPanelOrder, false);
}

void BuildResolvePanel(kit::Layout& layout, HyperCoreMenuController& menu, engine::Ref<zuButton2>& close) {
    const kit::Theme& theme = layout.theme();
    engine::Ref<engine::GameObject> resolve;
    kit::TextStyle title = theme.title;
    title.minSize = 28;
    // clang-format off
    auto amount = [&](const char* id, float y, const char* key, const char* icon,
                      engine::Ref<zuSystem::zuGlyphTextPanel>& bound) {
        // One row of name, icon and number, added to whatever is open in the layout, so it must be
        // called before the resolve panel is ended. The icon is 56 high in a row of 64 and sits 4
        // lower to be centred: for y = -470 it spans -474 to -530 within -470 to -534.
        layout
            .Label(std::string(id) + "Name", key).Anchor(TopLeft).At(60, y).Style(theme.caption).Size(250, 64)
            .Icon(std::string(id) + "Icon", icon).Anchor(TopLeft).At(320, y - 4).Size(56, 56)
            .Label(std::string(id) + "Num").Anchor(TopLeft).At(384, y).Style(theme.price).Size(216, 64).Bind(bound);
    };
    layout.Panel("ResolvePanel").Fill().Bind(resolve)
        .Label("ResolveTitle", "TL_HYPERCORE_MENU_SCRAP_TITLE").Anchor(Top).At(0, -28).Style(title)
            .Size(440, 64)
        .Button("HyperCoreScrapCloseButton", kCloseMark).Style(theme.close).Anchor(TopRight).At(-8, -8)
            .Bind(close)
        .Label("ResolveInfo").Anchor(Top).At(0, -140).Size(kInner - 36, 260).Bind(menu.m_tlResolveInfo);
    amount("Battery", -470, "TL_HYPERCORE_MENU_SCRAP_FEE", "img_icon_battery", menu.m_tlResolveBatteryNum);
    amount("Circuit", -560, "TL_HYPERCORE_MENU_SCRAP_REFUND", "img_icon_circuit", menu.m_tlResolveCircuitNum);
    layout
        .Button("HyperCoreScrapConfirm", "TL_HYPERCORE_MENU_SCRAP").Anchor(Bottom).At(0, 32).Size(360, 100)
            .Bind(menu.m_btnResolve)
    .End();
    // clang-format on
    menu.m_canvasResolve = PanelCanvas(*resolve, kPanelOrder, true);
    // The caption is a child the button makes for itself, so it can't be bound in the layout and
    // is looked up by name. This needs m_btnResolve bound first; with no child named "Caption",
    // m_tlDoResolve is left as it was.
    for (engine::Transform* child : menu.m_btnResolve->transform()->children())
        if (child->gameObject()->name() == "Caption")
            menu.m_tlDoResolve = child->gameObject()->GetComponent<zuSystem::zuGlyphTextPanel>();
}

void BuildHyperCoreMenu(engine::GameObject& root) {
    FullRect(root);
    auto* menu = root.AddComponent<HyperCoreMenuController>();
    const kit::Theme& theme = kit::Theme::Default();
    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::Image> backdrop;
    engine::Ref<zuButton2> close, scrap, resolveClose;
    kit::Layout layout(root, theme);
    // clang-format off
    layout.Image("Backdrop", theme.backdrop).Fill().Bind(backdrop)
        .Group("Window").Anchor(Center).Size(kWindowWidth, kWindowHeight).Bind(window);
    // clang-format on
    BuildMainPanel(layout, *menu, close, scrap);
    // Both panels are built while the window group is open, which makes them its children; the End
    // below closes that group.
    BuildResolvePanel(layout, *menu, resolveClose);
    layout.End();
    // The battle behind takes no taps while the menu is open.
    backdrop->raycastTarget = true;
    // The backdrop stands beside the window and not in it, so scaling this transform leaves the
    // backdrop at full size.
    menu->m_tfShowScaleAnimation = window->transform();
    // Both panels fill the window at the same sorting order, so the scrap panel starts hidden and
    // the main one shows first. The field is set by BuildResolvePanel, which has to run before
    // this.
    menu->m_canvasResolve->SetEnabled(false);
    close->On();
    scrap->On();
    resolveClose->On();
    // The listeners hold this reference instead of the raw pointer and check it on each click, so
    // a click does nothing once the reference gives null.
    const engine::Ref<HyperCoreMenuController> self(menu);
    auto tap = [self](const engine::Ref<zuButton2>& button, void (HyperCoreMenuController::*handler)()) {
        button->m_OnClick.AddListener([self, handler] {
            if (HyperCoreMenuController* m = self.get()) (m->*handler)();
        });
    };
    tap(close, &HyperCoreMenuController::OnCloseButton);
    // Both close buttons call the same handler, which takes no arguments, so it must tell from the
    // menu's own state which panel is being closed.
    tap(resolveClose, &HyperCoreMenuController::OnCloseButton);
    tap(scrap, &HyperCoreMenuController::OnOpenResolveMenu);
    tap(menu->m_btnResolve, &HyperCoreMenuController::OnResolve);
}

}  // namespace

// The builders are local to this source and can be reached elsewhere only through these names, so
// this has to run before a bar or the menu is made from its template.
void RegisterHyperCoreTemplates() {
    engine::Resources::RegisterTemplate(kHyperCoreBarTemplate, BuildHyperCoreBar);
    engine::Resources::RegisterTemplate(kHyperCoreBuildBarTemplate, BuildHyperCoreBuildBar);
    engine::Resources::RegisterTemplate(HyperCoreMenuController::kTemplateName, BuildHyperCoreMenu);
}

}  // namespace zuGame
