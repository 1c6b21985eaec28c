/*
 * Builds the module equipment menu and its grid cell in code, as two builder functions that fill a
 * given root object. The layout binds the created widgets into the EquipMenuController's fields or
 * into local references, and the builders then finish what the layout does not set, such as click
 * listeners, the selection cursor and the guide pointers. The menu loads the cell's template while
 * it is being built, so both are registered together. Clicks reach the controller through
 * references that are checked at each click.
 */
#include "game/EquipMenuTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuIntButton.h"
#include "framework/zuMenuControllerBase.h"
#include "game/GuideScene.h"
#include "game/SceneParts.h"
#include "ui/kit/Layout.h"
#include "ui/menus/EquipMenuController.h"

namespace zuGame {
namespace {

using enum kit::Anchor;
using engine::HorizontalAlign;

// The menu's own level, from which the sell panel's level is derived.
constexpr int kMenuOrder = zuSystem::zuMenuControllerBase::kMenuCanvasOrder;
// The sell panel lies over the menu's own buttons.
constexpr int kSellOrder = kMenuOrder + 1;
constexpr float kPanelWidth = 690;
constexpr float kPanelHeight = 1190;
// A grid cell: three to a row, rows EquipMenuController::kGridRowPitch apart with the grid's spacing.
constexpr float kCellWidth = 200;
// The 12 taken off here is the gap between rows. A pitch of 120, for example, gives cells 108
// high, and row tops stay exactly 120 apart.
constexpr float kCellHeight = EquipMenuController::kGridRowPitch - 12;
// Four rows in view: the equipped module's row is scrolled to the fourth.
constexpr float kGridHeight = 4 * EquipMenuController::kGridRowPitch + 16;
constexpr float kIconSize = 96;
constexpr float kBadgeSize = 36;
constexpr engine::Color kCursorColor{1.0f, 0.8745f, 0.1764f, 0.6f};
// Shown as it stands: no text key.
constexpr const char* kCloseMark = "\u00D7";

// Builds one grid cell. The four icons are bound straight into the button's own fields, so the
// code that fills the grid can change a cell through its button without searching for children by
// name.
void BuildModuleButton(engine::GameObject& root) {
    const kit::Theme& theme = kit::Theme::Default();
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({kCellWidth, kCellHeight});
    root.AddComponent<engine::LayoutElement>();
    root.AddComponent<engine::Image>()->color = theme.row.fill;
    auto* button = root.AddComponent<zuSystem::zuIntButton>();
    // A drag that starts on a button still scrolls the grid; a tap that moved far is no selection.
    button->m_ignoreClickLength = 24;
    // clang-format off
    kit::Layout(root, theme)
        .Icon("Icon", "img_module_blaster_000").Anchor(Center).Size(kIconSize, kIconSize).Bind(button->m_baseIcon)
        .Icon("Equipped", "img_icon_equip").Anchor(TopLeft).At(6, -6).Size(kBadgeSize, kBadgeSize).Bind(button->m_subIcon)
        .Icon("Purchased", "img_icon_capsule").Anchor(BottomLeft).At(6, 6).Size(kBadgeSize, kBadgeSize).Bind(button->m_sub2Icon)
        .Icon("New", "img_icon_new").Anchor(TopRight).At(-6, -6).Size(kBadgeSize, kBadgeSize).Bind(button->m_newIcon);
    // clang-format on
    button->m_onSprite = button->m_baseIcon->sprite;
    // The sprite above is read from the icon that the layout has just bound, so both lines must
    // stay after the layout.
    button->On();
}

// Adds the sell confirmation over an already built menu. It writes the controller's sell fields
// itself; the group and the close button are needed only here and stay in local references.
void BuildSellPanel(engine::GameObject& menuObject, EquipMenuController& menu, const kit::Theme& theme) {
    engine::Ref<engine::GameObject> sellObject;
    engine::Ref<zuSystem::zuButton2> closeButton;
    kit::TextStyle info = theme.body;
    info.minSize = 20;
    // clang-format off
    kit::Layout(menuObject, theme)
        .Group("SellMenu").Fill().Bind(sellObject)
            .Image("SellBackdrop", theme.backdrop).Fill()
            .Panel("SellPanel").Anchor(Center).Size(620, 560)
                .Label("SellTitle", "TL_EQUIP_MENU_SELL_TITLE").Style(theme.title).Anchor(Top).At(0, -40).Size(460, 64)
                .Label("SellInfo").Style(info).Anchor(Top).At(0, -130).Size(540, 130).Bind(menu.m_tlSellMenuInfo)
                .Icon("SellBattery", "img_icon_battery").Anchor(Center).At(-70, -40).Size(64, 64)
                .Label("SellBatteryNum").Style(theme.price).Anchor(Center).At(50, -40).Size(160, 64).Bind(menu.m_tlBatteryGetNum)
                .Button("SellConfirmButton", "TL_EQUIP_MENU_SELL_CONFIRM").Anchor(Bottom).At(0, 40).Bind(menu.m_btnDoSellModule)
                .Button("SellCloseButton", kCloseMark).Style(theme.close).Anchor(TopRight).At(-8, -8).Bind(closeButton)
            .End()
        .End();
    // clang-format on
    auto* canvas = sellObject->AddComponent<engine::Canvas>();
    // The group gets a canvas of its own, because the sorting order belongs to a canvas: this
    // lifts the backdrop and the panel together over the menu's buttons. The raycaster added next
    // belongs to the same canvas, and the controller receives the canvas as its handle on the
    // whole panel.
    canvas->sortingOrder = kSellOrder;
    sellObject->AddComponent<engine::CanvasRaycaster>();
    menu.m_canvasSellMenu = canvas;
    // The caption is found by position, as the confirm button's first child. Anything inserted
    // before it in the button would be looked up instead.
    if (zuSystem::zuButton2* confirm = menu.m_btnDoSellModule.get())
        menu.m_tDoSell =
            confirm->transform()->GetChild(0)->gameObject()->GetComponent<zuSystem::zuGlyphTextPanel>();
    // The listeners keep a Ref and ask it for the menu at each click, so a click does nothing once
    // the Ref gives null. A raw pointer captured here could not be checked that way.
    const engine::Ref<EquipMenuController> self(&menu);
    menu.m_btnDoSellModule->m_OnClick.AddListener([self] {
        if (EquipMenuController* m = self.get()) m->OnDoSellModule();
    });
    // Calls the same handler as the menu's own close button and passes nothing to tell the two
    // apart, so a change to OnCloseButton affects both.
    closeButton->m_OnClick.AddListener([self] {
        if (EquipMenuController* m = self.get()) m->OnCloseButton();
    });
}

// Builds the whole menu under the root: the controller first, since the layout binds into its
// fields, then the panel, the cursor and the listeners, and last the sell panel.
void BuildEquipMenu(engine::GameObject& root) {
    FullRect(root);
    auto* menu = root.AddComponent<EquipMenuController>();
    const kit::Theme& theme = kit::Theme::Default();
    // Looked up when the menu is built, not when it is registered, so the cell template has to be
    // registered before the first menu is made.
    menu->m_prefabModuleButton = engine::Resources::Load<engine::ObjectTemplate>(kEquipModuleButtonTemplate);
    // A reference into the controller, so the bindings of the info panel below fill the
    // controller's own structure and nothing has to be copied back.
    EquipMenuController::EquipInfo& info = menu->m_equipInfo;
    engine::Ref<engine::GameObject> panel, grid;
    engine::Ref<zuSystem::zuButton2> equipButton, sellButton, closeButton;
    // The styles here are copies of the theme's, so the sizes and alignments changed below affect
    // this menu alone.
    kit::TextStyle name = theme.title;
    name.size = 36;
    name.align = HorizontalAlign::Left;
    name.minSize = 22;
    kit::TextStyle level = theme.caption;
    kit::TextStyle effect = theme.body;
    effect.align = HorizontalAlign::Left;
    effect.size = 26;
    kit::TextStyle value = theme.price;
    value.size = 30;
    // The count takes the price style's settings but the caption's colour, so it follows the theme
    // if either one changes.
    kit::TextStyle count = theme.price;
    count.align = HorizontalAlign::Right;
    count.color = theme.caption.color;
    // clang-format off
    kit::Layout layout(root, theme);
    // The offsets down the panel depend on each other: the info panel starts at 112 and is 300
    // high, ending at 412; the count runs from 424 to 472; the list starts at 480. The list is 640
    // wide: three cells of 200, two gaps of 12 and a padding of 8 on both sides. Changing one
    // height or the cell width means moving what follows and checking the width against the
    // panel's 690.
    layout.Image("Backdrop", theme.backdrop).Fill()
        .Panel("EquipPanel").Anchor(Center).Size(kPanelWidth, kPanelHeight).Bind(panel)
            .Label("Title", "TL_EQUIP_MENU_TITLE").Style(theme.title).Anchor(Top).At(0, -28).Size(480, 64)
            .Button("CloseButton", kCloseMark).Style(theme.close).Anchor(TopRight).At(-8, -8).Bind(closeButton)
            .Panel("InfoPanel").Anchor(Top).At(0, -112).Size(kPanelWidth - 48, 300).Style(theme.row)
                .Image("ModuleLarge", engine::Color::white()).Anchor(TopLeft).At(32, -32).Size(144, 144).Bind(info.imgModuleSelect)
                .Icon("ModuleEquiping", "img_icon_equip").Anchor(TopLeft).At(16, -16).Size(kBadgeSize, kBadgeSize).Bind(info.imgModuleEquiping)
                .Label("ModuleName").Style(name).Anchor(TopLeft).At(200, -24).Size(420, 60).Bind(info.tlModuleName)
                .Label("ModuleLevel").Style(level).Anchor(TopLeft).At(200, -90).Size(420, 44).Bind(info.tlModuleLevel)
                .Label("ModuleEffectValue").Style(value).Anchor(TopLeft).At(200, -140).Size(420, 48).Bind(info.tlModuleEffectValue)
                .Label("ModuleEffect").Style(effect).Anchor(BottomLeft).At(24, 16).Size(kPanelWidth - 96, 90).Bind(info.tlModuleEffect)
            .End()
            .Label("ModuleHaveNum").Style(count).Anchor(TopRight).At(-32, -424).Size(240, 48).Bind(menu->m_tlModuleHaveNum)
            .ScrollList<zuSystem::zuScrollRect>("ModuleList").Anchor(Top).At(0, -480).Size(kCellWidth * 3 + 24 + 16, kGridHeight).Bind(menu->m_scrollRect)
                .Grid("ModuleGrid", EquipMenuController::kGridColumns, kCellWidth, kCellHeight).Padding(8).Bind(grid)
                .End()
            .End()
            .Button("EquipButton", "TL_EQUIP_MENU_EQUIP").Anchor(BottomLeft).At(40, 36).Bind(equipButton)
            .Button("SellButton", "TL_EQUIP_MENU_SELL").Style(theme.secondary).Anchor(BottomRight).At(-40, 36)
                .Size(280, 96).Bind(sellButton)
        .End();
    // clang-format on
    menu->m_tfShowScaleAnimation = panel->transform();
    // The controller gets the grid inside the scroll list as its content, not the list itself,
    // which it holds separately as the scroll rect.
    menu->m_content = grid.get();
    // The cursor: a frame in the selection colour, moved under the selected button.
    // Made outside the grid, so it takes no cell of its own.
    engine::GameObject* cursorObject = Child("SelectCursor", *panel);
    FullRect(*cursorObject);
    // Being made after the layout, the cursor comes later among the panel's children than the
    // list, and its colour has an alpha of 0.6, so what it overlaps stays visible.
    auto* cursorImage = cursorObject->AddComponent<engine::Image>();
    cursorImage->color = kCursorColor;
    // The cursor overlaps the selected button, so it must not be a raycast target, or it would
    // catch the taps meant for that button.
    cursorImage->raycastTarget = false;
    menu->m_imgSelectCursor = cursorImage;
    // The large picture only displays the selected module, so it is taken out of raycasts too.
    if (engine::Image* large = info.imgModuleSelect.get()) large->raycastTarget = false;
    equipButton->On();
    sellButton->On();
    // The pointer sits on the equip button itself, so the guide can point at it directly, unlike
    // the module pointer below, which is placed on the whole list.
    AddGuidePointer(*equipButton->gameObject(), GuidePointType::ModuleEquip);
    // The guide puts the icon under a module's own button in the list, with this pointer's offsets.
    AddGuidePointer(*menu->m_scrollRect->gameObject(), GuidePointType::ModuleSelect);
    // As in the sell panel, the listeners hold a Ref and check it at each click.
    const engine::Ref<EquipMenuController> self(menu);
    equipButton->m_OnClick.AddListener([self] {
        if (EquipMenuController* m = self.get()) m->OnEquipModuleButton();
    });
    sellButton->m_OnClick.AddListener([self] {
        if (EquipMenuController* m = self.get()) m->OnOpenSellModuleMenu();
    });
    closeButton->m_OnClick.AddListener([self] {
        if (EquipMenuController* m = self.get()) m->OnCloseButton();
    });
    // Attached to the root and not to the panel, so the sell panel and its full backdrop do not
    // follow the transform handed over for the show animation.
    BuildSellPanel(root, *menu, theme);
}

}  // namespace

// Connects both names with their builders. The menu finds the cell by the same constant used here,
// so a renamed template stays consistent.
void RegisterEquipMenuTemplates() {
    engine::Resources::RegisterTemplate(kEquipModuleButtonTemplate, BuildModuleButton);
    engine::Resources::RegisterTemplate(EquipMenuController::kTemplateName, BuildEquipMenu);
}

}  // namespace zuGame
