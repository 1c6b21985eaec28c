/*
 * Builds the presents window and the day row templates its grid is filled from. Each day row, and
 * the panel for the next present as well, exposes its parts through a zuIntBarItem with the same
 * slots: text 0 for the title, text 1 for the amount, image 0 for the picture. The window's
 * builder loads the day templates by name and hands them to the controller in table order, so they
 * must be registered before the window is built.
 */
#include "game/PresentMenuTemplate.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuButton2.h"
#include "framework/zuIntBarItem.h"
#include "game/SceneParts.h"
#include "ui/kit/Layout.h"
#include "ui/menus/PresentMenuController.h"

namespace zuGame {
namespace {

using enum kit::Anchor;
using engine::HorizontalAlign;
using zuSystem::zuIntBarItem;

constexpr float kWindowWidth = 690;
constexpr float kWindowHeight = 1120;
constexpr int kColumns = 5;
constexpr float kCellWidth = 120;
constexpr float kCellHeight = 168;
constexpr float kCellSpacing = 8;
constexpr float kGridPadding = 8;
// Five cells, four gaps and the padding on both sides: 5 * 120 + 4 * 8 + 2 * 8 = 648. That is
// wider than kInner but still inside the window's 690.
constexpr float kGridWidth = kColumns * kCellWidth + (kColumns - 1) * kCellSpacing + 2 * kGridPadding;
// Three rows, 3 * 168 + 2 * 8 + 2 * 8 = 536, so room for 15 days. The panel starts at 408 and ends
// at 944, and the note below begins at 1120 - 32 - 96 = 992. A fourth row would need 176 more and
// doesn't fit without moving things.
constexpr float kGridHeight = 3 * kCellHeight + 2 * kCellSpacing + 2 * kGridPadding;
constexpr float kInner = kWindowWidth - 64;
constexpr const char* kCloseMark = "\u00D7";

// The day row template of each present kind, in the kinds' order, with its picture.
struct DayKind {
    const char* templateName;
    const char* icon;
};
// An entry's position here becomes its index in m_prefabItems, so entries can't be reordered on
// their own.
constexpr std::array<DayKind, 6> kDayKinds = {{
    {"PresentDayMineral", "img_icon_mineral"},
    {"PresentDayBattery", "img_icon_battery"},
    {"PresentDayModule", "img_icon_module"},
    {"PresentDayPerk", "img_icon_capsule"},
    {"PresentDayMemory", "img_icon_memory"},
    {"PresentDaySkillPoint", "img_icon_skillpoint"},
}};

// One day: its title, the present's picture and amount, on a frame that is never tappable and
// greys out once the day is received.
void BuildDay(engine::GameObject& root, const char* icon) {
    const kit::Theme& theme = kit::Theme::Default();
    // The same size as the grid's cells, so the fixed offsets below hold in either place.
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({kCellWidth, kCellHeight});
    root.AddComponent<engine::LayoutElement>();
    auto* bar = root.AddComponent<zuIntBarItem>();
    // Filled in by Add in the chain below and null until then.
    zuSystem::zuButton2* frame = nullptr;
    kit::TextStyle title = theme.detail;
    title.align = HorizontalAlign::Center;
    title.minSize = 16;
    kit::TextStyle amount = theme.detail;
    amount.align = HorizontalAlign::Center;
    amount.minSize = 14;
    kit::Layout layout(root, theme);
    // clang-format off
    layout.Panel("Frame").Add(frame).Style(theme.secondary).Fill().Slot(bar->m_buttons, 0)
        .Label("Day").Style(title).Anchor(Top).At(0, -6).Size(kCellWidth - 12, 34).Slot(bar->m_texts, 0)
        .Icon("Picture", icon).Anchor(Center).At(0, 4).Size(72, 72).Slot(bar->m_images, 0)
        .Label("Amount").Style(amount).Anchor(Bottom).At(0, 8).Size(kCellWidth - 12, 34).Slot(bar->m_texts, 1)
    .End();
    // clang-format on
    frame->SetInteractable(false);
    // The lit look is the starting one, for a day not yet received.
    frame->On();
    // The picture lies over the frame, so it is kept from catching taps too. The chain above has
    // to fill the slot first.
    bar->m_images[0]->raycastTarget = false;
}

void BuildPresentMenu(engine::GameObject& root) {
    FullRect(root);
    auto* menu = root.AddComponent<PresentMenuController>();
    const kit::Theme& theme = kit::Theme::Default();
    // Loading by name works only if the day templates are already registered, which the order in
    // RegisterPresentMenuTemplates ensures.
    for (const DayKind& kind : kDayKinds)
        menu->m_prefabItems.push_back(engine::Resources::Load<engine::ObjectTemplate>(kind.templateName));
    // Widgets that are needed only to finish the setup are bound to locals and put to use after
    // the chain.
    engine::Ref<engine::GameObject> backdrop, window, next;
    engine::Ref<zuSystem::zuButton2> close;
    engine::Ref<zuSystem::zuGlyphTextPanel> nextDay, nextValue;
    engine::Ref<engine::Image> nextPicture;
    kit::TextStyle nextTitle = theme.caption;
    nextTitle.align = HorizontalAlign::Left;
    kit::TextStyle nextAmount = theme.price;
    nextAmount.align = HorizontalAlign::Left;
    kit::TextStyle remain = theme.price;
    remain.align = HorizontalAlign::Left;
    // Right-aligned against the left-aligned time, so the two read as one line. Measured from the
    // window's middle, the caption ends at -110 + 203 = 93 and the time starts at 211 - 102 = 109,
    // a gap of 16.
    kit::TextStyle remainCaption = theme.caption;
    remainCaption.align = HorizontalAlign::Right;
    remainCaption.minSize = 18;
    // In the next present's panel the picture covers 24 to 136 and the texts start at 160. Their
    // width of 626 - 184 = 442 ends them at 602, which leaves 24 on the right as on the left.
    kit::Layout layout(root, theme);
    // clang-format off
    layout.Image("Backdrop", theme.backdrop).Fill().Bind(backdrop)
        .Panel("PresentWindow").Anchor(Center).Size(kWindowWidth, kWindowHeight).Bind(window)
            .Label("PresentTitle", "TL_DAILYBONUS_MENU_TITLE").Style(theme.title).Anchor(Top).At(0, -28)
                .Size(kWindowWidth - 220, 64)
            .Button("PresentMenuClose", kCloseMark).Style(theme.close).Anchor(TopRight).At(-8, -8).Bind(close)
            .Panel("PresentNext").Style(theme.row).Anchor(Top).At(0, -120).Size(kInner, 200).Bind(next)
                .Label("NextCaption", "TL_DAILYBONUS_MENU_NEXT").Style(theme.caption).Anchor(TopLeft).At(24, -14)
                    .Size(kInner - 48, 40)
                .Image("NextPicture", engine::Color::white()).Anchor(Left).At(24, -20).Size(112, 112).Bind(nextPicture)
                .Label("NextDay").Style(nextTitle).Anchor(TopLeft).At(160, -66).Size(kInner - 184, 48)
                    .Bind(nextDay)
                .Label("NextAmount").Style(nextAmount).Anchor(TopLeft).At(160, -122).Size(kInner - 184, 56)
                    .Bind(nextValue)
            .End()
            .Label("RemainCaption", "TL_DAILYBONUS_MENU_REMAIN").Style(remainCaption).Anchor(Top).At(-110, -340)
                .Size(kInner - 220, 48)
            .Label("RemainTime").Style(remain).Anchor(Top).At(kInner / 2 - 110 + 8, -340).Size(204, 48)
                .Bind(menu->m_textRemainTime)
            .Panel("PresentDays").Style(theme.row).Anchor(Top).At(0, -408).Size(kGridWidth, kGridHeight)
                .Grid("PresentDayGrid", kColumns, kCellWidth, kCellHeight).Padding(kGridPadding)
                    .Spacing(kCellSpacing).Bind(menu->m_goContent)
                .End()
            .End()
            .Label("PresentNote", "TL_DAILYBONUS_MENU_NOTE").Style(theme.detail).Wrap().Anchor(Bottom).At(0, 32)
                .Size(kInner, 96)
        .End();
    // clang-format on
    // The next present's panel is a row of its own: title, amount and picture by slot.
    auto* nextBar = next->AddComponent<zuIntBarItem>();
    // The order has to follow the slots BuildDay uses, so that one set of indices serves both
    // kinds of bar.
    nextBar->m_texts = {nextDay, nextValue};
    nextBar->m_images = {nextPicture};
    menu->m_recieveItem = nextBar;
    // A tap beside the window lands on the backdrop, not on the battle behind it.
    backdrop->GetComponent<engine::Image>()->raycastTarget = true;
    // The window's transform is handed over rather than the root's, which leaves the backdrop out
    // of the animation.
    menu->m_tfShowScaleAnimation = window->transform();
    close->On();
    // The listener captures this reference instead of the raw pointer and tests it at each click.
    const engine::Ref<PresentMenuController> self(menu);
    close->m_OnClick.AddListener([self] {
        if (PresentMenuController* m = self.get()) m->OnCloseButon();
    });
}

}  // namespace

void RegisterPresentMenuTemplates() {
    for (const DayKind& kind : kDayKinds) {
        // Copied out so that the lambda holds just the pointer. It points at a string literal,
        // which stays valid however late the template is built.
        const char* icon = kind.icon;
        engine::Resources::RegisterTemplate(kind.templateName,
                                            [icon](engine::GameObject& root) { BuildDay(root, icon); });
    }
    engine::Resources::RegisterTemplate(PresentMenuController::kTemplateName, BuildPresentMenu);
}

}  // namespace zuGame
