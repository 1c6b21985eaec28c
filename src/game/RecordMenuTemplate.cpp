/*
 * Builds the records window and the templates for the rows of its list. The row builders start
 * from RowBase and put their texts and images into slots numbered by the controller's constants,
 * so a row can be filled without knowing its layout. One builder serves the plain value row and
 * the three crew type rows, which differ only in their icon. The window's builder loads the row
 * templates in the order of kRecordMenuRowTemplates, so they have to be registered before it runs.
 */
#include "game/RecordMenuTemplate.h"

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
#include "ui/guide/RecordMenuController.h"
#include "ui/kit/Layout.h"

namespace zuGame {
namespace {

using enum kit::Anchor;
using engine::HorizontalAlign;
using zuSystem::zuIntBarItem;
using Menu = RecordMenuController;

constexpr float kWindowWidth = 690;
constexpr float kWindowHeight = 1200;
constexpr float kInset = 24;
// 690 - 2 * 24 = 642, the width the row contents are laid out for. The rows set no width of their
// own, so the list has to give them this one.
constexpr float kInnerWidth = kWindowWidth - 2 * kInset;
// The list runs from here down to kInset above the window's bottom edge: 1200 - 112 - 24 = 1064.
constexpr float kListTop = 112;
constexpr float kHeaderHeight = 80;
constexpr float kRowHeight = 76;
constexpr float kTextLeft = 16;
constexpr float kValueWidth = 220;
// What is left beside the value: 642 - 220 - 3 * 16 = 374. The three margins are the one on the
// left, the gap before the value and the one on the right.
constexpr float kLabelWidth = kInnerWidth - kValueWidth - 3 * kTextLeft;
constexpr float kTypeIconSize = 48;
constexpr float kHeadIconSize = 64;
// Shown as it stands: no text key.
constexpr const char* kCloseMark = "\u00D7";

// Fixes the height and leaves the width at 0 for the list to decide. The returned bar has no slots
// filled yet; that is the caller's part.
zuIntBarItem* RowBase(engine::GameObject& root, float height) {
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({0, height});
    root.AddComponent<engine::LayoutElement>();
    return root.AddComponent<zuIntBarItem>();
}

// Returns an altered copy, so the theme itself stays as it is. The minimum size lets a long label
// shrink to fit its fixed width.
kit::TextStyle LabelStyle() {
    kit::TextStyle label = kit::Theme::Default().caption;
    label.minSize = 16;
    return label;
}

// Right-aligned so that the numbers share an edge from row to row. Text too long for kValueWidth
// can go from 30 down to 16.
kit::TextStyle ValueStyle() {
    kit::TextStyle value = kit::Theme::Default().price;
    value.align = HorizontalAlign::Right;
    value.size = 30;
    value.minSize = 16;
    return value;
}

// A group's header: its title across the row.
void BuildHeader(engine::GameObject& root) {
    const kit::Theme& theme = kit::Theme::Default();
    zuIntBarItem* bar = RowBase(root, kHeaderHeight);
    kit::TextStyle title = theme.caption;
    // A larger caption that borrows only the colour of the price style, to stand out from the
    // value rows.
    title.size = 32;
    title.color = theme.price.color;
    title.minSize = 18;
    // The back panel leaves 8 free at the top, which puts its middle 4 below the row's; the
    // label's -4 centres it on the panel.
    kit::Layout layout(root, theme);
    // clang-format off
    layout.Panel("Back").Fill({0, 0, 8, 0}).Style(theme.panel).End()
        .Label("Label").Style(title).Anchor(Left).At(kTextLeft, -4).Size(kInnerWidth - 2 * kTextLeft, 56)
            .Slot(bar->m_texts, Menu::kLabelText);
    // clang-format on
}

// A label on the left and its value on the right; a crew type's rows lead with the type's icon.
void BuildValueRow(engine::GameObject& root, const char* typeIcon) {
    const kit::Theme& theme = kit::Theme::Default();
    zuIntBarItem* bar = RowBase(root, kRowHeight);
    // With an icon the label starts at 16 + 48 + 12 = 76 and is narrowed by the same 60, to 314.
    // It ends at 390 either way, 16 short of the value at 406, so the columns agree across rows
    // with and without icons.
    const float left = typeIcon ? kTextLeft + kTypeIconSize + 12 : kTextLeft;
    kit::Layout layout(root, theme);
    // clang-format off
    layout.Panel("Back").Fill({0, 0, 2, 2}).Style(theme.row).End();
    // The icon goes into no slot: it belongs to the template and isn't among the parts reached
    // through the bar.
    if (typeIcon)
        layout.Icon("TypeIcon", typeIcon).Anchor(Left).At(kTextLeft, 0).Size(kTypeIconSize, kTypeIconSize);
    layout
        .Label("Label").Style(LabelStyle()).Anchor(Left).At(left, 0).Size(kLabelWidth - (left - kTextLeft), 56)
            .Slot(bar->m_texts, Menu::kLabelText)
        .Label("Value").Style(ValueStyle()).Anchor(Right).At(-kTextLeft, 0).Size(kValueWidth, 56)
            .Slot(bar->m_texts, Menu::kValueText);
    // clang-format on
}

// A crew member's head icon on the right, with the value text in its place when there is none.
void BuildIconRow(engine::GameObject& root) {
    const kit::Theme& theme = kit::Theme::Default();
    zuIntBarItem* bar = RowBase(root, kRowHeight);
    // The head icon and the value share the right edge: the icon covers 562 to 626 and the value
    // 406 to 626. Both are slotted, and whoever fills the row has to show just one. The crew
    // picture named here is only the starting one.
    kit::Layout layout(root, theme);
    // clang-format off
    layout.Panel("Back").Fill({0, 0, 2, 2}).Style(theme.row).End()
        .Label("Label").Style(LabelStyle()).Anchor(Left).At(kTextLeft, 0).Size(kLabelWidth, 56)
            .Slot(bar->m_texts, Menu::kLabelText)
        .Icon("HeadIcon", "img_crew_head_001").Anchor(Right).At(-kTextLeft, 0).Size(kHeadIconSize, kHeadIconSize)
            .Slot(bar->m_images, Menu::kIconImage)
        .Label("Value").Style(ValueStyle()).Anchor(Right).At(-kTextLeft, 0).Size(kValueWidth, 56)
            .Slot(bar->m_texts, Menu::kValueText);
    // clang-format on
}

void BuildRecordMenu(engine::GameObject& root) {
    FullRect(root);
    auto* menu = root.AddComponent<RecordMenuController>();
    const kit::Theme& theme = kit::Theme::Default();
    // Keeps the table's order, so an index into m_prefabItem means the same row kind as an index
    // into kRecordMenuRowTemplates.
    for (const char* name : kRecordMenuRowTemplates)
        menu->m_prefabItem.push_back(engine::Resources::Load<engine::ObjectTemplate>(name));
    engine::Ref<engine::GameObject> window, backdrop;
    engine::Ref<zuSystem::zuButton2> close;
    // The chain below is broken off while the scroll list is still open, so that current() is the
    // list and its first child can be taken as the content object. After the End that follows,
    // current() would no longer be the list.
    kit::Layout layout(root);
    // clang-format off
    layout.Image("Backdrop", theme.backdrop).Fill().Bind(backdrop)
        .Panel("RecordWindow").Anchor(Center).Size(kWindowWidth, kWindowHeight).Bind(window)
            .Label("RecordTitle", "TL_RECORD_MENU_TITLE").Style(theme.title).Anchor(TopLeft)
                .At(kInset + 8, -24).Size(kInnerWidth - 120, 64)
            .ScrollList<zuSystem::zuScrollRect>("RecordList").Anchor(TopLeft).At(kInset, -kListTop)
                .Size(kInnerWidth, kWindowHeight - kListTop - kInset);
    // clang-format on
    menu->m_content = layout.current()->transform()->GetChild(0)->gameObject();
    // clang-format off
    layout
            .End()
            .Button("RecordMenuClose", kCloseMark).Style(theme.close).Anchor(TopRight).At(-8, -8).Bind(close)
        .End();
    // clang-format on
    // A tap beside the window lands on the backdrop, not on the battle or the tabs behind it.
    backdrop->GetComponent<engine::Image>()->raycastTarget = true;
    // Only the window is given to the animation, not the full-screen root with the backdrop.
    menu->m_tfShowScaleAnimation = window->transform();
    close->On();
    // Holds an engine reference and tests it at each click, so the listener does nothing once the
    // menu can't be reached through it.
    close->m_OnClick.AddListener([self = engine::Ref<RecordMenuController>(menu)] {
        if (RecordMenuController* m = self.get()) m->OnCloseButton();
    });
}

}  // namespace

// The index is what ties a builder to its row kind, so these lines and the table must change
// together. The window comes last because its builder loads the others.
void RegisterRecordMenuTemplates() {
    engine::Resources::RegisterTemplate(kRecordMenuRowTemplates[0], BuildHeader);
    // The lambda fits the two-argument builder to the one-argument form. A null icon gives the
    // plain row, with its label at the left margin.
    engine::Resources::RegisterTemplate(kRecordMenuRowTemplates[1],
                                        [](engine::GameObject& root) { BuildValueRow(root, nullptr); });
    engine::Resources::RegisterTemplate(kRecordMenuRowTemplates[2], BuildIconRow);
    engine::Resources::RegisterTemplate(
        kRecordMenuRowTemplates[3], [](engine::GameObject& root) { BuildValueRow(root, "img_icon_melee"); });
    engine::Resources::RegisterTemplate(
        kRecordMenuRowTemplates[4], [](engine::GameObject& root) { BuildValueRow(root, "img_icon_ranged"); });
    engine::Resources::RegisterTemplate(kRecordMenuRowTemplates[5], [](engine::GameObject& root) {
        BuildValueRow(root, "img_icon_special");
    });
    engine::Resources::RegisterTemplate(RecordMenuController::kTemplateName, BuildRecordMenu);
}

}  // namespace zuGame
