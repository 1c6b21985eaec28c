/*
 * Builds the shop menu's object tree in code and stands the shop figure in the stage.
 * BuildShopMenu lays out the tabs, the two pages and then the detail panel through one shared
 * kit::Layout, so each builder has to close exactly the containers it opened or the next one lands
 * in the wrong parent. On the way the builders bind the created widgets into fields of the
 * controller and of the two page components, and join button taps to their handlers. The shop page
 * must exist before the detail panel, which fills that page's m_defaultData.
 */
#include "game/ShopMenuTemplate.h"

#include <array>
#include <string>

#include "data/ShopItemTypeDef.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuIntBarItem.h"
#include "framework/zuMenuControllerBase.h"
#include "framework/zuUIColorChanger.h"
#include "game/MenuParts.h"
#include "game/SceneParts.h"
#include "rules/GRPlaylog.h"
#include "ui/kit/Layout.h"
#include "ui/menus/ShopMenuController.h"
#include "ui/menus/ShopStuff.h"
#include "ui/menus/UITabShopShop.h"
#include "ui/menus/UITabShopVIP.h"

namespace zuGame {
namespace {

using enum kit::Anchor;
using engine::GameObject;
using engine::HorizontalAlign;
using zuSystem::zuButton2;
using zuSystem::zuGlyphTextPanel;
using zuSystem::zuMenuControllerBase;

// The pages sort above the menu's own panel, the detail panel above them.
constexpr int kPageOrder = zuMenuControllerBase::kMenuCanvasOrder + 1;
constexpr int kDetailOrder = kPageOrder + 1;

// The pages are 662 wide, which leaves a margin of 24 on either side of the panel.
constexpr float kPanelWidth = 710;
constexpr float kPanelHeight = 1240;
constexpr float kTabHeight = 96;
// The tabs start 24 below the panel's top and are 96 high, so they end at 120; this leaves a gap
// of 16 above the pages. Change it together with the tab height.
constexpr float kPageTop = 136;
constexpr float kPageWidth = 662;
// 1240 - 136 - 24 = 1080: the page reaches down to 24 above the panel's bottom edge.
constexpr float kPageHeight = kPanelHeight - kPageTop - 24;
constexpr float kHeaderHeight = 96;
// Eight rows of 140 need 1120, more than the 968 the list is given, so the items have to scroll.
constexpr float kRowHeight = 140;
// A reward's name may take three lines.
constexpr float kVIPRowHeight = 170;
constexpr float kDetailWidth = 640;
constexpr float kDetailHeight = 1060;
// The box around the contents is 24 wider than this, and the column inside pads 12 on each side,
// so a row fills the column exactly.
constexpr float kContentsWidth = 520;
constexpr float kContentsRowHeight = 40;
// The shop figure stands in the top left corner beside the costume button, under the row of small
// buttons and above where the drops rest and the UFOs hover, at a smaller scale to fit there; in
// front of the stage's tap area so a tap on it reaches it.
constexpr engine::Vector3 kShopStuffPos{-2.32f, 3.64f, -1};
constexpr float kShopStuffScale = 0.72f;
// Shown as it stands: no text key.
constexpr const char* kCloseMark = "\u00D7";

// The type becomes the row's key; the name is used just to name the row's object, as in
// "ShopItemBronze", and is not shown to the player.
struct ItemRow {
    ShopItemTypeDef type;
    const char* name;
};
// The rows appear in this order. Keep the array's size equal to the number of entries: a spare
// entry would have a null name, which ShopRow appends to a std::string.
constexpr std::array<ItemRow, 8> kItems = {{
    {ShopItemTypeDef::SI_Bronze, "Bronze"},
    {ShopItemTypeDef::SI_Silver, "Silver"},
    {ShopItemTypeDef::SI_Gold, "Gold"},
    {ShopItemTypeDef::SI_Platinum, "Platinum"},
    {ShopItemTypeDef::SI_SkillPoint, "SkillPoint"},
    {ShopItemTypeDef::SI_Memory, "Memory"},
    {ShopItemTypeDef::SI_MineralPackA, "MineralPackA"},
    {ShopItemTypeDef::SI_MineralPackB, "MineralPackB"},
}};

// Adds the strip at the top of a page and binds its icon, title and info text for the page to
// fill; both labels start without a text. The widths are tight: the title spans 72 to 402 and the
// info starts at 662 - 20 - 230 = 412. The strip is closed again, so the list that follows becomes
// its sibling.
void Header(kit::Layout& _layout, ShopMenuController::HeaderInfo& _info) {
    const kit::Theme& theme = _layout.theme();
    kit::TextStyle title = theme.title;
    title.size = 36;
    title.minSize = 24;
    title.align = HorizontalAlign::Left;
    kit::TextStyle info = theme.price;
    info.align = HorizontalAlign::Right;
    // clang-format off
    _layout.Panel("Header").Anchor(Top).Size(kPageWidth, kHeaderHeight).Style(theme.row)
        .Icon("HeaderIcon", "img_icon_battery_s").Anchor(Left).At(20, 0).Size(32, 32).Bind(_info.imgIcon)
        .Label("HeaderTitle").Anchor(Left).At(72, 0).Style(title).Size(330, 64).Bind(_info.tlTitle)
        .Label("HeaderInfo").Anchor(Right).At(-20, 0).Style(info).Size(230, 64).Bind(_info.tlInfo)
    .End();
    // clang-format on
}

// The scrolled list under a page's header; its content is handed back open.
engine::RectTransform* List(kit::Layout& _layout, const std::string& _name) {
    // The list starts 96 + 16 = 112 below the page's top and takes the remaining 1080 - 112 = 968.
    const float top = kHeaderHeight + 16;
    _layout.ScrollList(_name).Anchor(Top).At(0, -top).Size(kPageWidth, kPageHeight - top);
    // The content is taken as the first child of the scroll list's object, so this depends on the
    // order in which the kit creates the children. The list is still the open container here, and
    // the caller has to end it.
    return _layout.current()->transform()->GetChild(0)->gameObject()->GetComponent<engine::RectTransform>();
}

// ---- battery page ----

void ShopRow(kit::Layout& _layout, UITabShopShop& _page, const ItemRow& _item) {
    const kit::Theme& theme = _layout.theme();
    kit::TextStyle name = theme.caption;
    name.minSize = 20;
    kit::TextStyle cost = theme.price;
    cost.align = HorizontalAlign::Right;
    // Add sets this pointer in the middle of the chain below, and the later Slot calls read it.
    // That works because a chained call's object is evaluated before its arguments (since C++17);
    // splitting the chain is fine as long as Add stays first.
    zuSystem::zuIntBarItem* row = nullptr;
    zuButton2* details = nullptr;
    // clang-format off
    _layout.ListRow(std::string("ShopItem") + _item.name).Size(kPageWidth, kRowHeight).Add(row).Add(details)
        .Icon("Icon", "img_shop_bronze").Anchor(Left).At(24, 0).Size(64, 64).Slot(row->m_images, 0)
        .Label("Name").Anchor(TopLeft).At(112, -20).Style(name).Size(330, 48).Slot(row->m_texts, 0)
        .Label("Short").Anchor(BottomLeft).At(112, 20).Style(theme.detail).Size(330, 44).Slot(row->m_texts, 1)
        .Icon("CostIcon", "img_icon_battery_s").Anchor(Right).At(-184, 0).Size(32, 32)
        .Label("Cost").Anchor(Right).At(-20, 0).Style(cost).Size(156, 56).Slot(row->m_texts, 2)
    .End();
    // clang-format on
    row->SetKey(static_cast<int>(_item.type));
    // The whole row is pressed: it barely shrinks.
    details->m_scaleOffset = -0.02f;
    details->On();
    // The row's button goes in slot 1 and slot 0 stays empty, unlike the VIP rows, whose claim
    // button is in slot 0. Code that walks m_buttons has to expect the empty entry.
    row->m_buttons.resize(2);
    row->m_buttons[1] = details;
    _page.m_defaultItems.push_back(row);
    // The listener holds a Ref instead of the raw pointer and asks it at each tap, so a tap is
    // dropped when the Ref no longer gives a page.
    const engine::Ref<UITabShopShop> page(&_page);
    // The handler is given the pressed object. Row and button are components of the same object,
    // so the row's key can be reached from there.
    details->AddClickButtonEvent([page](GameObject* _go) {
        if (UITabShopShop* p = page.get()) p->OnDefaultButton(_go);
    });
}

// One line of the detail panel's contents: icon, name and count.
engine::Ref<zuSystem::zuBar<>> ContentsRow(kit::Layout& _layout, const std::string& _id, const char* _icon,
                                           const char* _key) {
    const kit::Theme& theme = _layout.theme();
    kit::TextStyle name = theme.detail;
    name.size = 24;
    kit::TextStyle count = theme.price;
    count.size = 28;
    count.align = HorizontalAlign::Right;
    // Set by Add in the chain below before Slot reads it. Only the count has a slot; the icon and
    // the name are fixed when the line is built.
    zuSystem::zuBar<>* row = nullptr;
    // clang-format off
    _layout.Group(_id).Size(kContentsWidth, kContentsRowHeight).Add(row)
        .Icon(_id + "Icon", _icon).Anchor(Left).At(4, 0).Size(40, 40)
        .Label(_id + "Name", _key).Anchor(Left).At(52, 0).Style(name).Size(300, kContentsRowHeight)
        .Label(_id + "Num").Anchor(Right).At(-8, 0).Style(count).Size(150, kContentsRowHeight).Slot(row->m_texts, 0)
    .End();
    // clang-format on
    return engine::Ref<zuSystem::zuBar<>>(row);
}

// Fills the page's m_defaultData with the widgets of the detail panel and leaves the panel hidden.
// The first chain ends with the contents column still open, so that the ContentsRow calls add
// their lines inside it.
void DetailPanel(kit::Layout& _layout, UITabShopShop& _page) {
    const kit::Theme& theme = _layout.theme();
    UITabShopShop::DefaultData& d = _page.m_defaultData;
    kit::TextStyle title = theme.title;
    title.size = 38;
    title.minSize = 24;
    kit::TextStyle info = theme.body;
    info.size = 26;
    info.verticalAlign = engine::VerticalAlign::Top;
    kit::TextStyle total = theme.caption;
    total.align = HorizontalAlign::Center;
    kit::TextStyle attention = theme.detail;
    attention.size = 26;
    attention.color = zuMenuControllerBase::s_red_DF213CFF;
    attention.align = HorizontalAlign::Center;
    engine::Ref<zuButton2> close;
    engine::Ref<engine::Image> backdrop;
    _layout.Group("ShopDetail").Fill();
    // The canvas and its raycaster have to be on the group before the next two lines look them up.
    AddTapCanvas(*_layout.current(), kDetailOrder);
    _layout.Bind(d.canvas);
    d.raycaster = _layout.current()->GetComponent<engine::CanvasRaycaster>();
    // clang-format off
    _layout.Image("DetailBackdrop", theme.backdrop).Fill().Bind(backdrop)
        .Panel("ShopDetailPanel").Anchor(Center).Size(kDetailWidth, kDetailHeight)
            .Label("DetailTitle").Anchor(Top).At(0, -28).Style(title).Size(480, 64).Bind(d.tlTitle)
            .Button("ShopDetailCloseButton", kCloseMark).Style(theme.close).Anchor(TopRight).At(-8, -8).Bind(close)
            .Icon("DetailIcon", "img_shop_bronze").Anchor(Top).At(0, -108).Size(64, 64).Bind(d.imgItem)
            .Label("DetailInfo").Anchor(Top).At(0, -196).Style(info).Size(kDetailWidth - 64, 124).Bind(d.tlInfo)
            .Label("DetailTotal").Anchor(Top).At(0, -332).Style(total).Size(kContentsWidth, 44).Bind(d.tlTotalInfo)
            .Panel("DetailContents").Anchor(Top).At(0, -384).Size(kContentsWidth + 24, 300).Style(theme.row)
                .Bind(d.rtfSubBG)
                .Column("DetailContentsList").Padding({12, 12, 12, 12}).Spacing(8).Bind(d.layoutGroup);
    // clang-format on
    d.itemModuleCommon =
        ContentsRow(_layout, "ModuleCommon", "img_icon_module", "TL_SHOP_MENU_MODULE_COMMON");
    // The lines stand in the column in the order of these calls.
    d.itemModuleRare = ContentsRow(_layout, "ModuleRare", "img_icon_module", "TL_SHOP_MENU_MODULE_RARE");
    d.itemModuleLegend =
        ContentsRow(_layout, "ModuleLegend", "img_icon_module", "TL_SHOP_MENU_MODULE_LEGEND");
    d.itemSkillPoint = ContentsRow(_layout, "SkillPoint", "img_icon_skillpoint_s", "TL_COMMON_SKILL_POINT");
    d.itemMemory = ContentsRow(_layout, "Memory", "img_icon_bonds_s", "TL_COMMON_MEMORY");
    d.itemCapsule = ContentsRow(_layout, "Capsule", "img_icon_capsule", "TL_TAB_CAPSULE");
    d.itemMineral = ContentsRow(_layout, "Mineral", "img_icon_mineral", "TL_COMMON_MINERAL");
    // What follows is stacked from the panel's bottom edge: the buy button from 32 to 136, the
    // cost from 156 to 216, the warning from 236 to 284. The contents box above starts 384 below
    // the top of a panel 1060 high, so it can be at most 1060 - 284 - 384 = 392 high before it
    // meets the warning.
    kit::TextStyle cost = theme.price;
    cost.align = HorizontalAlign::Left;
    // clang-format off
    _layout.End().End()
        .Label("DetailAttention", "TL_SHOP_ITEM_ATTENTION_001").Anchor(Bottom).At(0, 236).Style(attention)
            .Size(kDetailWidth - 64, 48).Bind(d.tlAttention)
        .Label("DetailCostName", "TL_SHOP_MENU_COST").Anchor(BottomLeft).At(60, 156).Style(theme.caption)
            .Size(250, 60)
        .Icon("DetailCostIcon", "img_icon_battery_s").Anchor(BottomLeft).At(320, 170).Size(32, 32)
        .Label("DetailCost").Anchor(BottomLeft).At(364, 156).Style(cost).Size(220, 60).Bind(d.tlCost);
    // clang-format on
    d.btnOk = CaptionButton(_layout, "ShopBuyButton", "TL_SHOP_MENU_BUY", theme.primary, Bottom, {0, 32},
                            {360, 104}, &d.tlDoOk);
    // Closes the panel and then the full-screen group, so the layout is back where the caller had
    // it.
    _layout.End().End();
    // The backdrop catches taps beside the panel, which would otherwise reach the page below.
    backdrop->raycastTarget = true;
    close->On();
    OnTap(close.get(), &_page, &UITabShopShop::OnCloseButton);
    OnTap(d.btnOk.get(), &_page, &UITabShopShop::OnDoDefault);
    // The canvas and the raycaster are switched separately: one draws the panel, the other takes
    // its taps. Both start off, and both have to be turned on for the panel to be seen and used.
    d.canvas->SetEnabled(false);
    d.raycaster->SetEnabled(false);
}

// Returns the page because DetailPanel needs it later, both for its data and as the target of the
// close and buy buttons.
UITabShopShop& BuildShopPage(kit::Layout& _layout, ShopMenuController& _menu) {
    _layout.Group("ShopPage").Anchor(Top).At(0, -kPageTop).Size(kPageWidth, kPageHeight);
    AddTapCanvas(*_layout.current(), kPageOrder);
    _layout.Bind(_menu.m_canvasShop);
    auto* page = _layout.current()->AddComponent<UITabShopShop>();
    Header(_layout, page->m_headerInfo);
    page->m_rtfContent = List(_layout, "ShopItemList");
    for (const ItemRow& item : kItems) ShopRow(_layout, *page, item);
    // One End for the scroll list that List left open, one for the page's group.
    _layout.End().End();
    return *page;
}

// ---- VIP page ----

void VIPRow(kit::Layout& _layout, UITabShopVIP& _page, int _index) {
    const kit::Theme& theme = _layout.theme();
    kit::TextStyle rank = theme.caption;
    rank.color = zuMenuControllerBase::s_yellow_FFDF2DFF;
    kit::TextStyle item = theme.detail;
    item.wrap = true;
    item.size = 20;
    item.verticalAlign = engine::VerticalAlign::Top;
    kit::TextStyle num = theme.price;
    num.align = HorizontalAlign::Right;
    zuSystem::zuIntBarItem* row = nullptr;
    // The names count from 1 while the key is the index itself: "VIPReward1" has key 0.
    const std::string rankName = std::to_string(_index + 1);
    // clang-format off
    _layout.ListRow("VIPReward" + rankName).Size(kPageWidth, kVIPRowHeight).Add(row)
        .Icon("Icon", "img_icon_battery").Anchor(Left).At(24, 0).Size(64, 64).Slot(row->m_images, 0)
        .Label("Rank").Anchor(TopLeft).At(112, -8).Style(rank).Size(150, 40).Slot(row->m_texts, 0)
        .Label("Num").Anchor(TopLeft).At(272, -8).Style(num).Size(150, 40).Slot(row->m_texts, 3)
        .Label("Item").Anchor(TopLeft).At(112, -56).Style(item).Size(320, 106).Slot(row->m_texts, 2);
    // clang-format on
    row->SetKey(_index);
    // Also set by Add within its chain. The claim button spans 442 to 642 of the row, and the
    // reward's text ends at 112 + 320 = 432, so widening either one makes them overlap.
    zuButton2* claim = nullptr;
    kit::TextStyle caption = theme.caption;
    caption.align = HorizontalAlign::Center;
    caption.minSize = 18;
    // A claimed reward's button is OFF: drawn as the kit draws a button that is not available.
    kit::ButtonStyle claimStyle = theme.primary;
    claimStyle.off = theme.primary.disabled;
    // clang-format off
    _layout.Panel("VIPClaim" + rankName).Anchor(Right).At(-20, 0).Add(claim).Style(claimStyle)
            .Size(200, 100).Slot(row->m_buttons, 0)
        .Label("Caption", "TL_MENU_COMMON_RECIEVE").Fill({8, 8, 0, 0}).Style(caption).Slot(row->m_texts, 1)
    .End().End();
    // clang-format on
    _page.m_barItems.push_back(row);
    const engine::Ref<UITabShopVIP> page(&_page);
    claim->AddClickButtonEvent([page](GameObject* _go) {
        if (UITabShopVIP* p = page.get()) p->OnExchangeButton(_go);
    });
}

// Takes the same place and sorting order as the shop page, so the two would cover each other if
// shown together; the menu is given both canvases.
void BuildVIPPage(kit::Layout& _layout, ShopMenuController& _menu) {
    _layout.Group("VIPPage").Anchor(Top).At(0, -kPageTop).Size(kPageWidth, kPageHeight);
    AddTapCanvas(*_layout.current(), kPageOrder);
    _layout.Bind(_menu.m_canvasVIP);
    auto* page = _layout.current()->AddComponent<UITabShopVIP>();
    Header(_layout, page->m_headerInfo);
    page->m_rtfContent = List(_layout, "VIPRewardList");
    for (int i = 0; i < GRPlaylog::kShopGiftNum; ++i) VIPRow(_layout, *page, i);
    _layout.End().End();
}

// ---- the menu ----

void BuildShopMenu(GameObject& _root) {
    FullRect(_root);
    auto* menu = _root.AddComponent<ShopMenuController>();
    const kit::Theme& theme = kit::Theme::Default();
    engine::Ref<GameObject> panel;
    engine::Ref<engine::Image> backdrop;
    engine::Ref<zuButton2> close;
    kit::Layout layout(_root, theme);
    // clang-format off
    layout.Image("Backdrop", theme.backdrop).Fill().Bind(backdrop)
        .Panel("ShopMenuPanel").Anchor(Center).Size(kPanelWidth, kPanelHeight).Bind(panel);
    // clang-format on
    menu->m_tfShowScaleAnimation = panel->transform();
    // Two tabs of 270 and the spacing of 16 take 556 of the 560. Group and Row each open a
    // container, hence the two End calls after the buttons.
    layout.Group("Tabs").Anchor(TopLeft).At(24, -24).Size(560, kTabHeight).Row().Spacing(16);
    menu->m_btnShop = CaptionButton(layout, "ShopTabButton", "TL_SHOP_MENU_TAB_SHOP", theme.primary, TopLeft,
                                    {0, 0}, {270, kTabHeight}, &menu->m_tlBtnShopTitle);
    menu->m_btnVIP = CaptionButton(layout, "VIPTabButton", "TL_SHOP_MENU_TAB_VIP", theme.primary, TopLeft,
                                   {0, 0}, {270, kTabHeight}, &menu->m_tlBtnVIPTitle);
    layout.End().End();
    layout.Button("ShopCloseButton", kCloseMark).Style(theme.close).Anchor(TopRight).At(-16, -28).Bind(close);
    UITabShopShop& shop = BuildShopPage(layout, *menu);
    BuildVIPPage(layout, *menu);
    layout.End();
    // Over the whole screen, above the pages.
    DetailPanel(layout, shop);
    // The paused battle behind takes no taps.
    backdrop->raycastTarget = true;
    close->On();
    OnTap(close.get(), menu, &ShopMenuController::OnCloseButton);
    OnTap(menu->m_btnShop.get(), menu, &ShopMenuController::OnShopTabButton);
    OnTap(menu->m_btnVIP.get(), menu, &ShopMenuController::OnVIPTabButton);
}

}  // namespace

GameObject& BuildShopStuff() {
    GameObject* go = GameObject::Create("ShopStuff");
    // Woken once it is whole, so its colour changer takes in the skeleton.
    go->SetActive(false);
    go->transform()->SetPosition(kShopStuffPos);
    go->transform()->SetLocalScale({kShopStuffScale, kShopStuffScale, 1});
    auto* animation = go->AddComponent<engine::SkeletonAnimation>();
    // A missing skeleton is logged but does not stop the build: data() is read only when valid()
    // holds, and otherwise the box takes a size of 1 by 1.2 so the figure can still be tapped.
    if (!animation->SetSkeleton(kShopStuffSkeleton)) {
        engine::Log::Error("'ShopStuff': no skeleton '", kShopStuffSkeleton, "'");
    } else {
        animation->state().SetAnimation(0, "idle", true);
    }
    // The skeleton stands on its origin: the box covers it from a little below there up, so a tap
    // at the figure's position reaches it too.
    const engine::Vector2 size = animation->valid() ? animation->data()->size() : engine::Vector2{1, 1.2f};
    // In the skeleton's own units, before the object's scale. With the fallback height of 1.2 the
    // box is 1.4 high and centred at 0.5, so it runs from -0.2 to 1.2: the top stays at the
    // figure's height and only the bottom moves down.
    constexpr float kBelow = 0.2f;
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize({size.x, size.y + kBelow});
    box->SetOffset({0, (size.y - kBelow) * 0.5f});
    go->AddComponent<ShopStuff>()->m_skeAnimation = animation;
    go->AddComponent<zuSystem::zuUIColorChanger>()->m_enableRig = true;
    go->SetActive(true);
    return *go;
}

// Only hands over the builder under the controller's template name; no menu object is created by
// this call.
void RegisterShopMenuTemplate() {
    engine::Resources::RegisterTemplate(ShopMenuController::kTemplateName, BuildShopMenu);
}

}  // namespace zuGame
