/*
 * Builds the crew menu, a window over a full-screen backdrop, and the row used for each unlock
 * step in its list. The layout code creates the objects and binds them straight into the fields of
 * CrewMenuController and of the row's bar, so those two reach their texts and images without
 * searching by name. The menu loads the row template by name while it is being built, so the row
 * must be registered by then.
 */
#include "game/CrewMenuTemplate.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuBar.h"
#include "framework/zuGlyphTextPanel.h"
#include "game/SceneParts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Layout.h"
#include "ui/menus/CrewMenuController.h"

namespace zuGame {
namespace {

using enum kit::Anchor;
using engine::HorizontalAlign;
using ColorData = CrewMenuController::ColorData;

constexpr float kWindowWidth = 690;
constexpr float kWindowHeight = 1200;
constexpr float kInset = 24;
// 690 - 2 * 24 = 642, shared by the status panel, the step list and the row's text width, so they
// stay aligned when the window or the inset changes.
constexpr float kInnerWidth = kWindowWidth - 2 * kInset;
constexpr float kStatusTop = 216;
constexpr float kStatusHeight = 232;
// Each block's top is measured down from the window's top edge and follows from the block above:
// the heading at 216 + 232 + 16 = 464, the list at 464 + 48 = 512. The list then takes what is
// left above the bottom inset, 1200 - 512 - 24 = 664.
constexpr float kStepsTop = kStatusTop + kStatusHeight + 16;
constexpr float kListTop = kStepsTop + 48;
constexpr float kRowHeight = 136;
constexpr float kRowLevelWidth = 132;
// Two swatches fit the 176 wide colour button with 16 at each edge and between them: 16 + 64 + 16
// + 64 + 16 = 176.
constexpr float kSwatchSize = 64;
// Shown as it stands: no text key.
constexpr const char* kCloseMark = "\u00D7";

// The two looks of crew_001 to crew_020: the member's own colour, and its dark variant.
constexpr std::array<ColorData, CrewMenuController::kColorDataNum> kSwatches{{
    {{0.95f, 0.475f, 0.475f, 1}, {0.332f, 0.166f, 0.19f, 1}},
    {{0.475f, 0.95f, 0.617f, 1}, {0.166f, 0.332f, 0.247f, 1}},
    {{0.758f, 0.475f, 0.95f, 1}, {0.265f, 0.166f, 0.38f, 1}},
    {{0.95f, 0.9f, 0.475f, 1}, {0.332f, 0.315f, 0.19f, 1}},
    {{0.475f, 0.859f, 0.95f, 1}, {0.166f, 0.301f, 0.38f, 1}},
    {{0.95f, 0.475f, 0.717f, 1}, {0.332f, 0.166f, 0.287f, 1}},
    {{0.576f, 0.95f, 0.475f, 1}, {0.202f, 0.332f, 0.19f, 1}},
    {{0.516f, 0.475f, 0.95f, 1}, {0.181f, 0.166f, 0.38f, 1}},
    {{0.95f, 0.657f, 0.475f, 1}, {0.332f, 0.23f, 0.19f, 1}},
    {{0.475f, 0.95f, 0.799f, 1}, {0.166f, 0.332f, 0.32f, 1}},
    {{0.941f, 0.475f, 0.95f, 1}, {0.329f, 0.166f, 0.38f, 1}},
    {{0.818f, 0.95f, 0.475f, 1}, {0.286f, 0.332f, 0.19f, 1}},
    {{0.475f, 0.676f, 0.95f, 1}, {0.166f, 0.237f, 0.38f, 1}},
    {{0.95f, 0.475f, 0.535f, 1}, {0.332f, 0.166f, 0.214f, 1}},
    {{0.475f, 0.95f, 0.557f, 1}, {0.166f, 0.332f, 0.223f, 1}},
    {{0.698f, 0.475f, 0.95f, 1}, {0.244f, 0.166f, 0.38f, 1}},
    {{0.95f, 0.84f, 0.475f, 1}, {0.332f, 0.294f, 0.19f, 1}},
    {{0.475f, 0.919f, 0.95f, 1}, {0.166f, 0.322f, 0.38f, 1}},
    {{0.95f, 0.475f, 0.777f, 1}, {0.332f, 0.166f, 0.311f, 1}},
    {{0.636f, 0.95f, 0.475f, 1}, {0.223f, 0.332f, 0.19f, 1}},
}};

// Copies the table into the controller's separate fields. The two are paired by position alone, so
// entry 0 goes to m_colorCrew001 and the order of both lists must match.
void SetSwatches(CrewMenuController& menu) {
    ColorData* fields[] = {
        &menu.m_colorCrew001, &menu.m_colorCrew002, &menu.m_colorCrew003, &menu.m_colorCrew004,
        &menu.m_colorCrew005, &menu.m_colorCrew006, &menu.m_colorCrew007, &menu.m_colorCrew008,
        &menu.m_colorCrew009, &menu.m_colorCrew010, &menu.m_colorCrew011, &menu.m_colorCrew012,
        &menu.m_colorCrew013, &menu.m_colorCrew014, &menu.m_colorCrew015, &menu.m_colorCrew016,
        &menu.m_colorCrew017, &menu.m_colorCrew018, &menu.m_colorCrew019, &menu.m_colorCrew020};
    // The loop runs over the table's size, so a larger kColorDataNum needs as many more pointers
    // in `fields`, or it would read past their end.
    for (std::size_t i = 0; i < kSwatches.size(); ++i) *fields[i] = kSwatches[i];
}

// One unlock step: the level it unlocks at on the left, then its name, effect and value.
void BuildStepRow(engine::GameObject& root) {
    // The texts are reached by slot number, not by name: 0 is the unlock level, 1 the name, 2 the
    // effect, 3 its value. Code that fills a row depends on these numbers.
    const kit::Theme& theme = kit::Theme::Default();
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({0, kRowHeight});
    root.AddComponent<engine::LayoutElement>();
    auto* bar = root.AddComponent<zuSystem::zuBar<>>();
    kit::TextStyle level = theme.caption;
    level.align = HorizontalAlign::Center;
    level.minSize = 18;
    kit::TextStyle name = theme.caption;
    name.minSize = 18;
    kit::TextStyle detail = theme.detail;
    // 642 - 132 - 24 = 486, which leaves 12 on both sides of the text column. In the row's height
    // of 136 the three lines take 6 to 48, 51 to 89 and 90 to 128, so a taller line needs a taller
    // row.
    const float textWidth = kInnerWidth - kRowLevelWidth - 2 * 12;
    // clang-format off
    kit::Layout(root, theme)
        .Panel("Back").Fill().Style(theme.row).Slot(bar->m_images, 0)
            .Label("UnlockLevel").Style(level).Anchor(Left).At(8, 0).Size(kRowLevelWidth - 8, 48).Slot(bar->m_texts, 0)
            .Label("Name").Style(name).Anchor(TopLeft).At(kRowLevelWidth + 12, -6).Size(textWidth, 42)
                .Slot(bar->m_texts, 1)
            .Label("Effect").Style(detail).Anchor(Left).At(kRowLevelWidth + 12, -2).Size(textWidth, 38)
                .Slot(bar->m_texts, 2)
            .Label("EffectValue").Style(detail).Anchor(BottomLeft).At(kRowLevelWidth + 12, 8).Size(textWidth, 38)
                .Slot(bar->m_texts, 3)
        .End();
    // clang-format on
}

// A status line: what the number is, and the number.
void Status(kit::Layout& layout, const std::string& id, const char* key,
            engine::Ref<zuSystem::zuGlyphTextPanel>& bound) {
    // The styles below are copies, so the changed sizes stay within this line and leave the shared
    // theme alone. The group is added to whichever container the caller's layout has open.
    const kit::Theme& theme = layout.theme();
    kit::TextStyle caption = theme.detail;
    caption.size = 24;
    kit::TextStyle value = theme.price;
    value.size = 28;
    value.align = HorizontalAlign::Right;
    // clang-format off
    layout.Group(id)
        .Label(id + "Name", key).Style(caption).Anchor(Left).At(12, 0).Size(150, 56)
        .Label(id + "Value").Style(value).Anchor(Right).At(-12, 0).Size(132, 56).Bind(bound)
    .End();
    // clang-format on
}

// Builds the whole menu under `root`: first the controller, then the window from top to bottom,
// then the colour selector inside its button, and last the click listeners, which need the bound
// buttons.
void BuildCrewMenu(engine::GameObject& root) {
    FullRect(root);
    auto* menu = root.AddComponent<CrewMenuController>();
    const kit::Theme& theme = kit::Theme::Default();
    CrewMenuController::CrewInfo& info = menu->m_crewInfo;
    menu->m_barItemPrefab = engine::Resources::Load<engine::ObjectTemplate>(kCrewMenuStepRowTemplate);
    // The icons carry no key here, so their order (special, melee, ranged) is all that tells them
    // apart.
    menu->m_iconAttackType = {kit::Icons::Get("img_icon_special"), kit::Icons::Get("img_icon_melee"),
                              kit::Icons::Get("img_icon_ranged")};
    SetSwatches(*menu);
    kit::TextStyle name = theme.title;
    name.align = HorizontalAlign::Left;
    name.minSize = 26;
    kit::TextStyle subName = theme.caption;
    subName.color = zuSystem::zuMenuControllerBase::s_blue_B3BADEFF;
    subName.minSize = 18;
    kit::TextStyle heading = theme.caption;
    heading.color = theme.price.color;
    heading.minSize = 18;
    engine::Ref<engine::GameObject> window, backdrop, content;
    engine::Ref<zuSystem::zuButton2> close, color;
    // 690 - 184 - 200 = 306. The texts start at 184, right of the icon, and so end at 490, where
    // the colour button begins (176 wide, 24 from the right edge).
    const float headerText = kWindowWidth - 184 - 200;
    // Kept as a variable because the chain is interrupted twice: for the Status calls, and to
    // fetch the list's content object.
    kit::Layout layout(root);
    // clang-format off
    layout.Image("Backdrop", theme.backdrop).Fill().Bind(backdrop)
        .Panel("CrewWindow").Anchor(Center).Size(kWindowWidth, kWindowHeight).Bind(window)
            .Icon("CrewIcon", "img_crew_001_a").Anchor(TopLeft).At(kInset + 8, -kInset - 8).Size(128, 128)
                .Bind(info.crewIcon)
            .Label("CrewName").Style(name).Anchor(TopLeft).At(184, -28).Size(headerText, 60).Bind(info.textCrewName)
            .Label("CrewSubName").Style(subName).Anchor(TopLeft).At(184, -92).Size(headerText, 40)
                .Bind(info.textCrewSubName)
            .Label("CrewLevel").Style(theme.caption).Anchor(TopLeft).At(184, -136).Size(160, 40)
                .Bind(info.textCrewLevelValue)
            .Icon("CrewAttackType", "img_icon_melee").Anchor(TopLeft).At(352, -128).Size(56, 56)
                .Bind(info.imageCrewAttackType)
            .Button("CrewColorButton").Style(theme.secondary).Anchor(TopRight).At(-kInset, -104).Size(176, 96)
                .Bind(color)
            .Panel("Status").Style(theme.row).Anchor(Top).At(0, -kStatusTop).Size(kInnerWidth, kStatusHeight)
                .Grid("StatusGrid", 2, (kInnerWidth - 3 * 12) / 2, 64).Padding(12);
    // The grid is still the open container here, so each call adds one cell to it, in this order.
    // Two cells of (642 - 36) / 2 = 303 leave 36 for the paddings and the gap between the columns.
    Status(layout, "Dps", "TL_CREW_MENU_DPS", info.textCrewDPSValue);
    Status(layout, "Base", "TL_CREW_MENU_BASE", info.textBase);
    Status(layout, "Skill", "TL_CREW_MENU_SKILL", info.textSkill);
    Status(layout, "Module", "TL_CREW_MENU_MODULE", info.textModule);
    Status(layout, "HyperCore", "TL_CREW_MENU_HYPER_CORE", info.textHyperCore);
    Status(layout, "Memory", "TL_CREW_MENU_MEMORY", info.textMemory);
    // The first End closes the grid and the second the Status panel, so the heading and the list
    // are placed in the window again.
    layout
                .End()
            .End()
            .Label("StepsHeading", "TL_CREW_MENU_STEPS").Style(heading).Anchor(TopLeft).At(kInset + 8, -kStepsTop)
                .Size(kInnerWidth - 16, 44)
            .ScrollList("StepList").Anchor(TopLeft).At(kInset, -kListTop)
                .Size(kInnerWidth, kWindowHeight - kListTop - kInset);
    // clang-format on
    content = layout.current()->transform()->GetChild(0)->gameObject();
    // `content` is the first child of the scroll list, the object that the rows belong under. It
    // has to be fetched before the next End: after that, current() is no longer the list.
    menu->m_content = content;
    // clang-format off
    layout
            .End()
            .Button("CrewMenuClose", kCloseMark).Style(theme.close).Anchor(TopRight).At(-8, -8).Bind(close)
        .End();
    // clang-format on

    // The selector: the two swatches, the cursor around the chosen one.
    menu->m_colorParent = color->gameObject();
    // Kept so that the cursor can be built inside the first swatch.
    engine::Ref<engine::GameObject> swatch0;
    // clang-format off
    kit::Layout(*color->gameObject(), theme)
        .Image("Swatch0", engine::Color::white()).Anchor(Left).At(16, 0).Size(kSwatchSize, kSwatchSize)
            .Slot(menu->m_colorSelects, 0).Bind(swatch0)
        .Image("Swatch1", engine::Color::black()).Anchor(Right).At(-16, 0).Size(kSwatchSize, kSwatchSize)
            .Slot(menu->m_colorSelects, 1);
    // A second layout rooted at Swatch0 makes the cursor its child, so it starts around the first
    // colour. At 64 + 16 = 80 it stands out by 8 on each side, half the gap between the swatches.
    kit::Layout(*swatch0, theme)
        .Panel("ColorCursor").Style(kit::PanelStyle{engine::Color::clear(), theme.price.color}).Anchor(Center)
            .Size(kSwatchSize + 16, kSwatchSize + 16).Bind(menu->m_colorCursor)
        .End();
    // clang-format on
    menu->m_colorCursor->GetComponent<engine::Image>()->raycastTarget = false;

    // A tap beside the window lands on the backdrop, not on the battle or the tabs behind it.
    backdrop->GetComponent<engine::Image>()->raycastTarget = true;
    // The window alone is handed over for the scale animation. The backdrop is its sibling, so it
    // keeps covering the screen while the window changes size.
    menu->m_tfShowScaleAnimation = window->transform();
    close->On();
    color->On();
    // The listeners hold this reference instead of a bare pointer and ask it for the menu at each
    // click; when it gives null, the click does nothing.
    const engine::Ref<CrewMenuController> self(menu);
    close->m_OnClick.AddListener([self] {
        if (CrewMenuController* m = self.get()) m->OnCloseButton();
    });
    color->m_OnClick.AddListener([self] {
        if (CrewMenuController* m = self.get()) m->OnColorChangeButon();
    });
}

}  // namespace

// Only registers the two builders by name. The row comes first because BuildCrewMenu loads it.
void RegisterCrewMenuTemplates() {
    engine::Resources::RegisterTemplate(kCrewMenuStepRowTemplate, BuildStepRow);
    engine::Resources::RegisterTemplate(CrewMenuController::kTemplateName, BuildCrewMenu);
}

}  // namespace zuGame
