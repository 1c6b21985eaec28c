/*
 * Registers two builders, one for the achievements' menu and one for a single row of its list. The
 * menu builder lays out a backdrop, a window, a scroll list and a close button, and gives the
 * controller the row template, the medal sprites and the list's content object. The row builder
 * files its texts, images and claim button in a zuIntBarItem by index, and those indexes are the
 * contract between a row and the code that fills it.
 */
#include "game/MissionMenuTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuIntBarItem.h"
#include "framework/zuScrollRect.h"
#include "game/SceneParts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Layout.h"
#include "ui/menus/MissionMenuController.h"

namespace zuGame {
namespace {

using enum kit::Anchor;
using engine::HorizontalAlign;
using zuSystem::zuIntBarItem;

constexpr float kWindowWidth = 690;
constexpr float kWindowHeight = 1200;
constexpr float kInset = 24;
constexpr float kInnerWidth = kWindowWidth - 2 * kInset;
// The title ends 88 units down (24 + 64), 24 above the list. The list is 1200 - 112 - 24 = 1064
// tall: five rows of 184 take 920 of it before any spacing.
constexpr float kListTop = 112;
constexpr float kRowHeight = 184;
constexpr float kButtonWidth = 200;
constexpr float kButtonHeight = 112;
constexpr float kTextLeft = 16;
// 642 - 200 - 48 = 394. The three 16s are the margin left of the text, the gap before the claim
// button and the margin right of it: the text ends at 410 and the button starts at 426.
constexpr float kTextWidth = kInnerWidth - kButtonWidth - 3 * 16;
constexpr float kMedalSize = 40;
constexpr float kBarHeight = 34;
// Shown as it stands: no text key.
constexpr const char* kCloseMark = "\u00D7";
const engine::Color kBarTint{0.35f, 0.8f, 0.45f, 1};
const engine::Color kTrackTint{1, 1, 1, 0.15f};
const engine::Color kMedalAheadTint{0.45f, 0.45f, 0.5f, 0.6f};

// One achievement: the title across the top; under it the medals and the progress bar on the
// left, the claim button with its caption and reward on the right.
void BuildRow(engine::GameObject& root) {
    const kit::Theme& theme = kit::Theme::Default();
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({0, kRowHeight});
    root.AddComponent<engine::LayoutElement>();
    // The indexes are fixed: texts 0 title, 1 progress, 2 reward, 3 claim caption; images 0 to 4
    // medals, with the bar and the reward icon at the controller's own constants; button 0 the
    // claim. A new part needs an unused index.
    auto* bar = root.AddComponent<zuIntBarItem>();
    kit::TextStyle title = theme.caption;
    title.minSize = 18;
    kit::TextStyle progress = theme.detail;
    progress.align = HorizontalAlign::Center;
    kit::TextStyle caption = theme.caption;
    caption.align = HorizontalAlign::Center;
    caption.minSize = 18;
    kit::TextStyle reward = theme.price;
    reward.align = HorizontalAlign::Left;
    reward.size = 26;
    zuSystem::zuButton2* claim = nullptr;
    kit::Layout layout(root, theme);
    // The claim button is a child of the row itself, so its handler finds the row on its parent.
    // clang-format off
    layout.Panel("Back").Fill().Style(theme.row).End()
        .Label("Title").Style(title).Anchor(TopLeft).At(kTextLeft, -8).Size(kInnerWidth - 2 * kTextLeft, 42).Slot(bar->m_texts, 0);
    // Medals are 48 apart, so they start at 16, 64, 112, 160 and 208; the last ends at 248, well
    // short of the text column's end at 410.
    for (int k = 0; k < 5; ++k)
        layout.Image("Medal" + std::to_string(k + 1), engine::Color::white()).Anchor(TopLeft)
            .At(kTextLeft + static_cast<float>(k) * (kMedalSize + 8), -56).Size(kMedalSize, kMedalSize)
            .Slot(bar->m_images, static_cast<std::size_t>(k));
    // Track, bar and progress text share one rectangle and rely on this order, since later
    // siblings draw over earlier ones.
    layout
        .Image("ProgressTrack", kTrackTint).Anchor(BottomLeft).At(kTextLeft, 14).Size(kTextWidth, kBarHeight)
        .Image("ProgressBar", kBarTint).Anchor(BottomLeft).At(kTextLeft, 14).Size(kTextWidth, kBarHeight)
            .Slot(bar->m_images, MissionMenuController::kBarImage)
        .Label("Progress").Style(progress).Anchor(BottomLeft).At(kTextLeft, 14).Size(kTextWidth, kBarHeight)
            .Slot(bar->m_texts, 1)
        .Panel("Claim").Add(claim).Style(theme.primary).Anchor(BottomRight).At(-16, 14).Size(kButtonWidth, kButtonHeight)
            .Slot(bar->m_buttons, 0)
            .Label("Caption", "TL_MENU_COMMON_RECIEVE").Style(caption).Anchor(Bottom).At(0, 66)
                .Size(kButtonWidth - 16, 44).Slot(bar->m_texts, 3)
            .Icon("RewardIcon", "img_icon_battery").Anchor(BottomLeft).At(20, 14).Size(44, 44)
                .Slot(bar->m_images, MissionMenuController::kRewardImage)
            .Label("Reward").Style(reward).Anchor(BottomLeft).At(70, 14).Size(kButtonWidth - 84, 44)
                .Slot(bar->m_texts, 2)
        .End();
    // clang-format on
    engine::Image* fill = bar->m_images[MissionMenuController::kBarImage].get();
    // The bar is cut horizontally by its fill amount rather than resized, so its rectangle stays
    // matched to the track.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->raycastTarget = false;
    // The medals of the levels still ahead, without a placeholder caption (none fits a medal this
    // small) and dimmed, so one still ahead never reads as one won.
    for (int k = 0; k < 5; ++k) {
        engine::Image* medal = bar->m_images[static_cast<std::size_t>(k)].get();
        medal->sprite = kit::Icons::Get("img_icon_medal_000");
        medal->color = kMedalAheadTint;
    }
    // A fresh row can't be claimed until something enables its button.
    claim->Disable();
}

void BuildMissionMenu(engine::GameObject& root) {
    FullRect(root);
    auto* menu = root.AddComponent<MissionMenuController>();
    const kit::Theme& theme = kit::Theme::Default();
    menu->m_prefabItem = engine::Resources::Load<engine::ObjectTemplate>(kMissionMenuRowTemplate);
    menu->m_spriteMedal_001 = kit::Icons::Get("img_icon_medal_001");
    menu->m_spriteMedal_002 = kit::Icons::Get("img_icon_medal_002");
    menu->m_spriteMedal_003 = kit::Icons::Get("img_icon_medal_003");
    menu->m_spriteMedal_004 = kit::Icons::Get("img_icon_medal_004");
    menu->m_spriteMedal_005 = kit::Icons::Get("img_icon_medal_005");
    engine::Ref<engine::GameObject> window, backdrop;
    engine::Ref<zuSystem::zuButton2> close;
    // The chain stops right after the scroll list because the list is then the current element and
    // its first child is the content object; after End() the window would be current instead.
    kit::Layout layout(root);
    // clang-format off
    layout.Image("Backdrop", theme.backdrop).Fill().Bind(backdrop)
        .Panel("MissionWindow").Anchor(Center).Size(kWindowWidth, kWindowHeight).Bind(window)
            .Label("MissionTitle", "TL_ACHIVEMENT_MENU_TITLE").Style(theme.title).Anchor(TopLeft)
                .At(kInset + 8, -24).Size(kInnerWidth - 120, 64)
            .ScrollList<zuSystem::zuScrollRect>("MissionList").Anchor(TopLeft).At(kInset, -kListTop)
                .Size(kInnerWidth, kWindowHeight - kListTop - kInset);
    // clang-format on
    menu->m_content = layout.current()->transform()->GetChild(0)->gameObject();
    // clang-format off
    layout
            .End()
            .Button("MissionMenuClose", kCloseMark).Style(theme.close).Anchor(TopRight).At(-8, -8).Bind(close)
        .End();
    // clang-format on
    // A tap beside the window lands on the backdrop, not on the battle or the tabs behind it.
    backdrop->GetComponent<engine::Image>()->raycastTarget = true;
    // The window alone, not the root, so a scale applied through this leaves the backdrop at full
    // size.
    menu->m_tfShowScaleAnimation = window->transform();
    close->On();
    close->m_OnClick.AddListener([self = engine::Ref<MissionMenuController>(menu)] {
        if (MissionMenuController* m = self.get()) m->OnCloseButton();
    });
}

}  // namespace

// Both names have to be registered before the menu is built, because BuildMissionMenu loads the
// row template by name.
void RegisterMissionMenuTemplates() {
    engine::Resources::RegisterTemplate(kMissionMenuRowTemplate, BuildRow);
    engine::Resources::RegisterTemplate(MissionMenuController::kTemplateName, BuildMissionMenu);
}

}  // namespace zuGame
