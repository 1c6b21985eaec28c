/*
 * Builds the module page under its object and hands the page references to the parts it will
 * drive. Slot buttons, preview and costume controls go into one group that gets the page's
 * tappable canvas; the slot names go into a second group whose canvas takes no taps. The tables of
 * slots and costumes drive the loops, so their order sets positions, button ids and list indexes.
 * BuildPreview reads back the costume entries it has just added, and each canvas is added once its
 * group is filled.
 */
#include "game/ModulePage.h"

#include <array>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/zuIntButton.h"
#include "framework/zuMenuControllerBase.h"
#include "game/GuideScene.h"
#include "game/SceneParts.h"
#include "rules/PurchaseItemType.h"
#include "ui/hud/UITabMainModule.h"
#include "ui/kit/Layout.h"

namespace zuGame {
namespace {

using enum kit::Anchor;
using engine::HorizontalAlign;

constexpr float kInset = 16;
constexpr float kSlotWidth = 106;
constexpr float kSlotHeight = 240;
// Leaves 8 units between slots: they start at 16, 130, 244, 358 and 472, and the last ends at 578.
// With the side column 148 wide and 16 from the right edge, a page narrower than 742 would make
// them overlap.
constexpr float kSlotPitch = 114;
constexpr float kSlotIcon = 88;
constexpr float kBadge = 36;
constexpr float kSideWidth = 148;
constexpr float kPreviewHeight = 150;
constexpr float kCostumeCell = 20;
// Puts the cell centres at -56, -28, 0, 28 and 56, so the row spans 132 of the side column's 148
// units.
constexpr float kCostumePitch = 28;

struct Slot {
    const char* name;
    const char* loupeKey;
    GuidePointType guide;
};
// Sized by the controller's kSlotNum. A row too many fails to compile, but a missing one compiles
// as a null name and key, so the table and kSlotNum have to change together.
constexpr std::array<Slot, UITabMainModule::kSlotNum> kSlots{{
    {"SlotBlaster", "TL_MODULE_SLOT_BLASTER", GuidePointType::CaptainModuleBlasterButton},
    {"SlotBullet", "TL_MODULE_SLOT_BULLET", GuidePointType::CaptainModuleBulletButton},
    {"SlotHead", "TL_MODULE_SLOT_HEAD", GuidePointType::CaptainModuleHeadButton},
    {"SlotBody", "TL_MODULE_SLOT_BODY", GuidePointType::CaptainModuleSuitButton},
    {"SlotPouch", "TL_MODULE_SLOT_POUCH", GuidePointType::CaptainModulePouchButton},
}};

struct Costume {
    const char* skin;
    PurchaseItemType item;
};
// The default costume first; the others are the captain's owned-item slots.
constexpr std::array<Costume, 5> kCostumes{{
    {"skin_00", PurchaseItemType::None},
    {"costume_a", PurchaseItemType::Captain_TypeA},
    {"costume_b", PurchaseItemType::Captain_TypeB},
    {"costume_c", PurchaseItemType::Captain_TypeC},
    {"costume_d", PurchaseItemType::Captain_TypeD},
}};

// With `taps` false there is no raycaster, so buttons on canvases behind still get the taps that
// land here.
engine::Canvas* AddCanvas(engine::GameObject& go, int order, bool taps) {
    auto* canvas = go.AddComponent<engine::Canvas>();
    canvas->sortingOrder = order;
    if (taps) go.AddComponent<engine::CanvasRaycaster>();
    return canvas;
}

void BuildSlots(kit::Layout& layout, UITabMainModule& page) {
    const kit::Theme& theme = layout.theme();
    kit::TextStyle level = theme.detail;
    level.align = HorizontalAlign::Center;
    kit::TextStyle count = theme.detail;
    count.align = HorizontalAlign::Center;
    count.size = 24;
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        // Entry i belongs to the button with id i + 1, so ids run from 1 to 5 while the array
        // starts at 0.
        UITabMainModule::Data& data = page.m_datas[i];
        const float x = kInset + kSlotPitch * static_cast<float>(i);
        // clang-format off
        layout.Button<zuSystem::zuIntButton>(kSlots[i].name).Style(theme.secondary).Anchor(TopLeft).At(x, -kInset)
            .Size(kSlotWidth, kSlotHeight).Bind(data.button);
        // Button() leaves the layout at the group, so a second layout rooted at the button is
        // needed to place the icons and texts inside it. The cast to zuIntButton below holds
        // because Button<> made that type.
        zuSystem::zuButton2* button = data.button.get();
        kit::Layout(*button->gameObject(), theme)
            .Icon("Icon", "img_icon_module").Anchor(Top).At(0, -16).Size(kSlotIcon, kSlotIcon).Bind(button->m_baseIcon)
            .Icon("New", "img_icon_new").Anchor(TopRight).At(-2, -2).Size(kBadge, kBadge).Bind(button->m_newIcon)
            .Label("Level").Style(level).Anchor(Top).At(0, -116).Size(kSlotWidth - 8, 40).Bind(data.tlLevel)
            .Label("HaveNum").Style(count).Anchor(Top).At(0, -164).Size(kSlotWidth - 8, 44).Bind(data.tlHaveNum);
        // clang-format on
        static_cast<zuSystem::zuIntButton*>(button)->SetId(static_cast<int>(i) + 1);
        // The texts lie on the button: a tap on them is the button's.
        for (zuSystem::zuGlyphTextPanel* text : {data.tlLevel.get(), data.tlHaveNum.get()})
            if (auto* label = text ? text->GetComponent<engine::RichTextLabel>() : nullptr)
                label->raycastTarget = false;
        // The icon shows the state sprites: the module's icon when on, the plain off look otherwise.
        button->m_onSprite = nullptr;
        AddGuidePointer(*button->gameObject(), kSlots[i].guide);
    }
}

void BuildPreview(kit::Layout& layout, UITabMainModule& page, int previewOrder) {
    const kit::Theme& theme = layout.theme();
    engine::Ref<engine::GameObject> preview;
    engine::Ref<zuSystem::zuButton2> costumeButton;
    // A narrow button: its caption shrinks to fit rather than leave it.
    kit::ButtonStyle costumeStyle = theme.secondary;
    costumeStyle.caption.size = 28;
    costumeStyle.caption.minSize = 16;
    // clang-format off
    layout
        .Panel("CaptainPreview").Anchor(TopRight).At(-kInset, -kInset).Size(kSideWidth, kPreviewHeight)
            .Style(theme.row).Bind(preview).Bind(page.m_rtfPreview)
        .End()
        .Group("CostumeSelector").Anchor(TopRight).At(-kInset, -kInset - kPreviewHeight - 8)
            .Size(kSideWidth, kCostumeCell + 8).Bind(page.m_rtfCostumeObject);
    for (std::size_t i = 0; i < kCostumes.size(); ++i) {
        UITabMainModule::PurchaseData entry;
        entry.skinName = kCostumes[i].skin;
        entry.itemType = kCostumes[i].item;
        const float x = (static_cast<float>(i) - 2) * kCostumePitch;
        layout.Image("Costume" + std::to_string(i), theme.row.edge).Anchor(Center).At(x, 0)
            .Size(kCostumeCell, kCostumeCell).Bind(entry.rtf);
        // Table order is list order: entry 0 is the default costume, which the marker below is
        // attached to, provided the list was empty at the start.
        page.m_purchaseDatas.push_back(entry);
    }
    // Closes the selector group first, so the button is placed against the corner of the page-wide
    // group and not inside the 28-unit selector row.
    layout.End()
        .Button("CaptainCostumeButton", "TL_MODULE_COSTUME").Style(costumeStyle).Anchor(BottomRight)
            .At(-kInset, kInset).Size(kSideWidth, theme.touchTarget).Bind(costumeButton);
    // clang-format on
    // The marker: a frame in the selection colour inside the worn costume's cell.
    engine::GameObject* markerObject = Child("CostumeSelect", *page.m_purchaseDatas[0].rtf->gameObject());
    // The frame is 28 wide around a 20-wide cell, reaching 4 past each side and stopping 4 short
    // of the neighbouring cell.
    auto* markerRect = markerObject->AddComponent<engine::RectTransform>();
    markerRect->SetSizeDelta({kCostumeCell + 8, kCostumeCell + 8});
    auto* markerImage = markerObject->AddComponent<engine::Image>();
    markerImage->color = zuSystem::zuMenuControllerBase::s_yellow_FFDF2DFF;
    markerImage->raycastTarget = false;
    page.m_rtfCostumeSelectObject = markerRect;
    costumeButton->On();
    const engine::Ref<UITabMainModule> self(&page);
    // Holds a Ref, so a click after the page is gone does nothing.
    costumeButton->m_OnClick.AddListener([self] {
        if (UITabMainModule* p = self.get()) p->OnColorChangeButon();
    });

    // The preview: the captain's body skeleton drawn with the page.
    engine::GameObject* skeletonObject = Child("CaptainPreviewSkeleton", *preview);
    auto* skeleton = skeletonObject->AddComponent<engine::SkeletonAnimation>();
    // A missing skeleton is only logged: the component stays and the page still gets it in
    // m_skeAnimation.
    if (!skeleton->SetSkeleton("captain_body")) engine::Log::Error("ModulePage: no skeleton 'captain_body'");
    skeleton->SetDrawCanvasOrder(previewOrder);
    // It plays while the game is paused behind a menu, as the page does.
    skeleton->SetUnscaledTime(true);
    page.m_skeAnimation = skeleton;
}

void BuildLoupe(kit::Layout& layout, UITabMainModule& page, int loupeOrder) {
    const kit::Theme& theme = layout.theme();
    kit::TextStyle name = theme.caption;
    name.align = HorizontalAlign::Center;
    name.size = 26;
    name.minSize = 14;
    engine::Ref<engine::GameObject> loupe;
    layout.Group("ModuleLoupe").Fill().Bind(loupe);
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        // The same x as the slot buttons; the label then covers the icon's area, since both start
        // 32 units down and are 88 tall.
        const float x = kInset + kSlotPitch * static_cast<float>(i);
        // clang-format off
        layout.Label(std::string(kSlots[i].name) + "Loupe", kSlots[i].loupeKey).Style(name).Anchor(TopLeft)
            .At(x + 4, -kInset - 16).Size(kSlotWidth - 8, kSlotIcon);
        // clang-format on
    }
    layout.End();
    page.m_subCanvasLoupe = AddCanvas(*loupe, loupeOrder, false);
}

}  // namespace

void BuildModulePage(UITabMainModule& page, int pageOrder, int loupeOrder) {
    kit::Layout layout(*page.gameObject());
    engine::Ref<engine::GameObject> slots;
    layout.Group("ModuleSlots").Fill().Bind(slots);
    BuildSlots(layout, page);
    // The preview draws in front of the page's canvas, as the loupe view does.
    BuildPreview(layout, page, loupeOrder);
    layout.End();
    // This canvas holds the costume button as well as the slots, so it needs the raycaster for
    // both.
    page.m_subCanvas = AddCanvas(*slots, pageOrder, true);
    BuildLoupe(layout, page, loupeOrder);
}

}  // namespace zuGame
