/*
 * Builds the captain menu and the crew rows it lists. BuildCaptainMenu creates the panel with its
 * two tab buttons, then a status page and a skill page in the same rectangle, and over them a
 * reset panel that serves both pages. The page builders receive the open kit::Layout, add their
 * parts to its current object and leave it at the level where they found it. They bind labels and
 * buttons into the page components, so the menu's tap handlers are connected last, once those
 * buttons exist. The skill tree is placed from kNodes, while its connecting lines come from the
 * skill table.
 */
#include "game/CaptainMenuTemplate.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "data/CaptainSkillEffectDef.h"
#include "data/GDCaptainSkill.h"
#include "data/GamedataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuIntBarItem.h"
#include "framework/zuMenuControllerBase.h"
#include "framework/zuScrollRect.h"
#include "game/GuideScene.h"
#include "game/MenuParts.h"
#include "game/SceneParts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Layout.h"
#include "ui/menus/CaptainMenuController.h"
#include "ui/menus/CaptainSkillButton.h"
#include "ui/menus/UITabCaptainSkill.h"
#include "ui/menus/UITabCaptainStatus.h"

namespace zuGame {
namespace {

using enum kit::Anchor;
using engine::GameObject;
using engine::HorizontalAlign;
using zuSystem::zuButton2;
using zuSystem::zuGlyphTextPanel;
using zuSystem::zuMenuControllerBase;

// The pages sort above the menu's own panel, the skill tree above its page, the reset panel above
// them all; all below the guide's mask.
constexpr int kPageOrder = zuMenuControllerBase::kMenuCanvasOrder + 1;
constexpr int kTreeOrder = kPageOrder + 1;
constexpr int kResetOrder = kTreeOrder + 1;

constexpr float kPanelWidth = 710;
constexpr float kPanelHeight = 1240;
constexpr float kTabHeight = 96;
constexpr float kPageTop = 136;
constexpr float kPageWidth = 662;
// 1240 - 136 - 24 = 1080: the panel less the tab area above and a margin of 24 below, the same
// margin that kPageWidth leaves at either side (710 - 2 * 24 = 662).
constexpr float kPageHeight = kPanelHeight - kPageTop - 24;
constexpr int kCaptainCostumeNum = 16;
// Shown as it stands: no text key.
constexpr const char* kCloseMark = "\u00D7";

// The tree: six rows of nodes, their centres this far apart; the columns of the widest row.
constexpr float kNodeSize = 88;
constexpr float kRowStep = 116;
// Five steps of 116, the last row's 88 and 16 of margin make 684. NodeTop uses 8 of that margin
// above the first row, which leaves 8 below the last.
constexpr float kTreeHeight = kRowStep * 5 + kNodeSize + 16;
constexpr float kLineWidth = 6;
constexpr std::array<float, 6> kColumns = {-260, -156, -52, 52, 156, 260};
// A branch stands midway over its pair of columns: -208, 0 and 208. Deriving these from kColumns
// keeps the upper rows centred if the columns move.
constexpr float kBranchLeft = (kColumns[0] + kColumns[1]) / 2;
constexpr float kBranchMiddle = (kColumns[2] + kColumns[3]) / 2;
constexpr float kBranchRight = (kColumns[4] + kColumns[5]) / 2;

// Where a skill's node stands: x is its centre measured from the tree's middle, row counts down
// from 0. The table's order sets the order of drawing, not the index in the page's arrays, which
// comes from the type.
struct NodePlace {
    CaptainSkillEffectDef type;
    float x;
    int row;
};
// Each skill below the skills that lead to it; the three branches of the first skill side by side.
constexpr std::array<NodePlace, 18> kNodes = {{
    {CaptainSkillEffectDef::CS_StarStorm, kBranchMiddle, 0},
    {CaptainSkillEffectDef::CS_InnFighter, kBranchLeft, 1},
    {CaptainSkillEffectDef::CS_Prediction, kBranchMiddle, 1},
    {CaptainSkillEffectDef::CS_Sniping, kBranchRight, 1},
    {CaptainSkillEffectDef::CS_StarFormation1, kBranchLeft, 2},
    {CaptainSkillEffectDef::CS_StarFormation2, kBranchMiddle, 2},
    {CaptainSkillEffectDef::CS_StarFormation3, kBranchRight, 2},
    {CaptainSkillEffectDef::CS_TractorBeam, kBranchLeft, 3},
    {CaptainSkillEffectDef::CS_MineralCollect, kBranchMiddle, 3},
    {CaptainSkillEffectDef::CS_OverTechnology, kBranchRight, 3},
    {CaptainSkillEffectDef::CS_AcceleratingDevice, kColumns[0], 4},
    {CaptainSkillEffectDef::CS_HyperJammer, kColumns[1], 4},
    {CaptainSkillEffectDef::CS_CoolingUp, kColumns[2], 4},
    {CaptainSkillEffectDef::CS_GreatCommander, kColumns[3], 4},
    {CaptainSkillEffectDef::CS_UnlimitedEnergy, kColumns[4], 4},
    {CaptainSkillEffectDef::CS_ThroughLeaser, kColumns[5], 4},
    {CaptainSkillEffectDef::CS_EquipGenerator, kColumns[0], 5},
    {CaptainSkillEffectDef::CS_PreciseShot, kColumns[2], 5},
}};

// Returns null for a skill that has no node, which callers must check: the skill table may name
// leads that the tree doesn't place.
const NodePlace* PlaceOf(CaptainSkillEffectDef _type) {
    for (const NodePlace& place : kNodes)
        if (place.type == _type) return &place;
    return nullptr;
}

// The top edge of a row's nodes below the tree's top.
float NodeTop(int _row) {
    // Negative because positions count upward: row 0 gives -8, row 1 gives -124 and row 5 gives
    // -588.
    return -(8 + kRowStep * static_cast<float>(_row));
}

std::string Numbered(const std::string& _prefix, int _n) {
    // Pads to three digits: 7 becomes 007 and 16 becomes 016. Longer numbers stay as they are; the
    // test before the subtraction matters because the sizes are unsigned and 3 - 4 would wrap to a
    // huge count.
    std::string digits = std::to_string(_n);
    return _prefix + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

// ---- crew row ----

void BuildCaptainMemoryItem(GameObject& _root) {
    const kit::Theme& theme = kit::Theme::Default();
    auto* rt = _root.AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({0, 120});
    _root.AddComponent<engine::LayoutElement>();
    // The row's parts go into plain indexed arrays, so the code that fills a row has to use the
    // same numbers: image 0 is the head, text 0 the name, text 1 the memory level and button 0 the
    // level-up.
    auto* row = _root.AddComponent<zuSystem::zuIntBarItem>();
    kit::Layout layout(_root, theme);
    zuButton2* button = nullptr;
    // clang-format off
    layout.Panel("Back").Fill().Style(theme.row).End()
        .Icon("Head", "img_crew_head_001").Anchor(Left).At(16, 0).Size(88, 88).Slot(row->m_images, 0)
        .Label("Name").Anchor(TopLeft).At(120, -14).Style(theme.caption).Size(290, 44).Slot(row->m_texts, 0)
        .Label("MemoryLevel").Anchor(BottomLeft).At(120, 14).Style(theme.detail).Size(290, 40)
            .Slot(row->m_texts, 1);
    layout.Panel("MemoryLevelup").Anchor(Right).At(-16, 0).Add(button).Style(theme.primary).Size(200, 96)
        .Slot(row->m_buttons, 0)
        .Icon("MemoryIcon", "img_icon_bonds_s").Anchor(Left).At(10, 0).Size(44, 44)
        .Label("Caption", "TL_LEVEL_UP").Anchor(Right).At(-6, 0).Style(theme.detail).Size(136, 80)
            .Align(HorizontalAlign::Center)
    .End();
    // clang-format on
    // The first row's pointer is the one the guide keeps: the top of the ranking.
    AddGuidePointer(*button->gameObject(), GuidePointType::CrewMemoryButton);
}

// ---- Status page ----

void BuildStatusPage(kit::Layout& _layout, UITabCaptainStatus& _page) {
    const kit::Theme& theme = _layout.theme();
    UITabCaptainStatus::CaptainInfo& info = _page.m_captainInfo;
    kit::TextStyle value = theme.price;
    value.align = HorizontalAlign::Right;
    // Adds one name-and-value line to the info panel, bound to the field given. Lines are 48 apart
    // from -16 down, so index 5 starts at -256 and ends at -300, inside the panel's 312; a seventh
    // line would need a taller panel.
    auto line = [&](int _index, const char* _id, const char* _key, engine::Ref<zuGlyphTextPanel>& _bound) {
        const float y = -16 - 48 * static_cast<float>(_index);
        // clang-format off
        _layout
            .Label(std::string(_id) + "Name", _key).Anchor(TopLeft).At(196, y).Style(theme.caption).Size(210, 44)
            .Label(_id).Anchor(TopLeft).At(410, y).Style(value).Size(236, 44).Bind(_bound);
        // clang-format on
    };
    kit::TextStyle level = theme.caption;
    level.align = HorizontalAlign::Center;
    // clang-format off
    _layout.Panel("CaptainInfo").Anchor(Top).Size(kPageWidth, 312)
        .Icon("CaptainPicture", "img_captain_face_000").Anchor(TopLeft).At(16, -16).Size(164, 164)
            .Bind(info.imgeCaptain)
        .Label("CaptainLevel").Anchor(TopLeft).At(16, -188).Style(level).Size(164, 44).Bind(info.tlLevel);
    // clang-format on
    line(0, "Attack", "TL_CAPTAIN_MENU_ATTACK", info.tlDPS);
    line(1, "Base", "TL_CAPTAIN_MENU_BASE", info.tlBase);
    line(2, "SkillBonus", "TL_CAPTAIN_MENU_SKILL_BONUS", info.tlSkill);
    line(3, "ModuleBonus", "TL_CAPTAIN_MENU_MODULE_BONUS", info.tlModule);
    line(4, "HyperCoreBonus", "TL_CAPTAIN_MENU_HYPER_CORE_BONUS", info.tlHyperCore);
    line(5, "MemoryBonus", "TL_CAPTAIN_MENU_MEMORY_BONUS", info.tlMemory);
    _layout.End();

    // clang-format off
    _layout
        .Label("HaveMemoryName", "TL_CAPTAIN_MENU_HAVE_MEMORY").Anchor(TopLeft).At(16, -336).Style(theme.caption)
            .Size(230, 56)
        .Icon("HaveMemoryIcon", "img_icon_bonds_s").Anchor(TopLeft).At(250, -342).Size(44, 44)
        .Label("HaveMemory").Anchor(TopLeft).At(300, -336).Style(theme.price).Size(130, 56)
            .Bind(_page.m_tlHaveMemoryNum);
    // clang-format on
    _page.m_btnMemoryReset =
        CaptionButton(_layout, "MemoryResetButton", "TL_CAPTAIN_MENU_RESET", theme.secondary, TopRight,
                      {-16, -320}, {200, 88}, &_page.m_tlDoMemoryReset);

    // The list starts below the memory count: 336 is that row's top, 56 its height and 24 the gap.
    // At 416 down, 664 of the page's 1080 remain for the list.
    const float listTop = 336 + 56 + 24;
    _layout.ScrollList<zuSystem::zuScrollRect>("CrewMemoryList")
        .Anchor(Top)
        .At(0, -listTop)
        .Size(kPageWidth, kPageHeight - listTop);
    auto* scroll = _layout.current()->GetComponent<zuSystem::zuScrollRect>();
    // The page lists its rows' buttons itself.
    scroll->m_autoCollectButtons = false;
    _page.m_scrollRectMemory = scroll;
    // The page's content object is taken as the list's first child, so this line depends on the
    // order in which ScrollList creates its children.
    _page.m_content = _layout.current()->transform()->GetChild(0)->gameObject();
    _layout.End();
    _page.m_crewMemoryPrefab = engine::Resources::Load<engine::ObjectTemplate>(kCaptainMemoryItemTemplate);
    // Index and picture number agree: entry 0 is face 000, entry 15 is face 015.
    for (int i = 0; i < kCaptainCostumeNum; ++i)
        _page.m_spriteCaptainCostume.push_back(kit::Icons::Get(Numbered("img_captain_face_", i)));
}

// ---- Skill page ----

// The lines from a node down to the nodes it leads to: a stem, a bar across them and a drop to each.
std::vector<engine::Ref<engine::Image>> TreeLines(kit::Layout& _layout, const GDCaptainSkill::Data& _row,
                                                  const NodePlace& _from) {
    std::vector<engine::Ref<engine::Image>> lines;
    // The count in the table is capped by the array's real length, so a count set too high can't
    // read past the end. A skill that leads nowhere gets no lines.
    const int leads = std::min(_row.maxLeadSkillNum, static_cast<int>(_row.leadSkills.size()));
    if (leads <= 0) return lines;
    // Top edges, downward: below the node, the bar half-way to the next row, that row's top.
    const float below = NodeTop(_from.row) - kNodeSize;
    // The gap between rows is 28; less the bar's 6 it leaves 11 for the stem and 11 for a drop.
    // From row 0: the node ends at -96, the bar runs from -107 to -113 and the next row begins at
    // -124.
    const float middle = below - (kRowStep - kNodeSize - kLineWidth) / 2;
    const float next = NodeTop(_from.row + 1);
    // Starting both ends at the node's own x makes the bar reach the stem even when the leads are
    // all to one side.
    float left = _from.x, right = _from.x;
    std::vector<float> drops;
    for (int i = 0; i < leads; ++i)
        if (const NodePlace* to = PlaceOf(_row.leadSkills[static_cast<std::size_t>(i)])) {
            left = std::min(left, to->x);
            right = std::max(right, to->x);
            drops.push_back(to->x);
        }
    const std::string name = "Line" + std::to_string(static_cast<int>(_row.type));
    auto add = [&](float x, float y, float w, float h) {
        engine::Ref<engine::Image> line;
        _layout.Image(name, engine::Color::white()).Anchor(Top).At(x, y).Size(w, h).Bind(line);
        line->raycastTarget = false;
        lines.push_back(line);
    };
    add(_from.x, below, kLineWidth, below - middle);
    // Across the leads; a square joint under a single one.
    add((left + right) / 2, middle, right - left + kLineWidth, kLineWidth);
    // With leads at -260 and -156 under a node at -208, the bar is 104 + 6 = 110 wide, centred at
    // -208, and its outer edges line up with the drops. Drops end at the next row's top, so a lead
    // belongs exactly one row below its node.
    for (float x : drops) add(x, middle - kLineWidth, kLineWidth, middle - kLineWidth - next);
    return lines;
}

void BuildSkillTree(kit::Layout& _layout, UITabCaptainSkill& _page) {
    const kit::Theme& theme = _layout.theme();
    _layout.Group("SkillTree").Anchor(Top).At(0, -104).Size(kPageWidth, kTreeHeight);
    AddTapCanvas(*_layout.current(), kTreeOrder);
    _layout.Bind(_page.m_canvasButton);
    // A lighter ground than the menu's, so the lines of locked skills still show.
    _layout.Panel("TreeBack").Fill().Style(theme.row).End();
    const GDCaptainSkill* table = GamedataManager::GDCaptainSkill();
    // Filled and read by type value less one, so the skill types of kNodes must run from 1 to 18
    // without gaps; a type outside that range would index past the vectors.
    std::vector<std::vector<engine::Ref<engine::Image>>> roots(kNodes.size());
    // The lines first, so the nodes draw over them; by the node they come from, whose table row names
    // the skills it leads to.
    for (const NodePlace& place : kNodes) {
        // The table's rows are asked for by the same zero-based index. Without the table or the
        // row, the node is still built, just with no lines below it.
        const GDCaptainSkill::Data* row = table ? table->GetData(static_cast<int>(place.type) - 1) : nullptr;
        if (row) roots[static_cast<std::size_t>(place.type) - 1] = TreeLines(_layout, *row, place);
    }
    _page.m_skillButons.resize(kNodes.size());
    kit::TextStyle levelStyle = theme.detail;
    levelStyle.align = HorizontalAlign::Center;
    for (const NodePlace& place : kNodes) {
        const int index = static_cast<int>(place.type) - 1;
        const std::string name = "SkillNode" + std::to_string(index + 1);
        // clang-format off
        CaptainSkillButton* node = nullptr;
        _layout.Panel(name).Add(node).Style(theme.primary).Anchor(Top).At(place.x, NodeTop(place.row))
            .Size(kNodeSize, kNodeSize);
        // clang-format on
        node->m_captainSkillType = place.type;
        node->m_imgRoots = roots[static_cast<std::size_t>(index)];
        // clang-format off
        _layout
            .Icon("SkillIcon", Numbered("img_captain_skill_", index + 1)).Anchor(Top).At(0, -6).Size(56, 56)
            .Label("SkillLevel").Anchor(Bottom).At(0, 2).Style(levelStyle).Size(kNodeSize - 8, 26)
                .Bind(node->m_tlLevelValue);
        // clang-format on
        if (index == 0) {
            // The tree has one cursor, created inside the first skill's node and covering it. It
            // is bound to the page, and it takes no taps so that the node beneath still gets them.
            _layout.Image("SelectCursor", {1.0f, 0.8745f, 0.1764f, 0.35f})
                .Anchor(Center)
                .Size(kNodeSize, kNodeSize)
                .Bind(_page.m_imgSelectCursor);
            _page.m_imgSelectCursor->raycastTarget = false;
            AddGuidePointer(*node->gameObject(), GuidePointType::SkillStartStormButton);
        }
        _layout.End();
        // Locked until the page's creation opens it.
        node->Disable();
        _page.m_skillButons[static_cast<std::size_t>(index)] = node;
        // The listener keeps a Ref to the page and checks it at the tap, so a click that comes
        // after the page is gone is dropped.
        const engine::Ref<UITabCaptainSkill> page(&_page);
        // Bound to the click itself: a locked node is still selected.
        node->m_OnClick.AddListener([page, go = engine::Ref<GameObject>(node->gameObject())] {
            if (UITabCaptainSkill* p = page.get()) p->OnSelectSkillButton(go.get());
        });
    }
    _layout.End();
}

void BuildSkillInfo(kit::Layout& _layout, UITabCaptainSkill& _page) {
    const kit::Theme& theme = _layout.theme();
    UITabCaptainSkill::SkillInfo& info = _page.m_skillInfo;
    kit::TextStyle name = theme.title;
    name.size = 36;
    name.align = HorizontalAlign::Left;
    name.minSize = 24;
    kit::TextStyle level = theme.caption;
    level.align = HorizontalAlign::Right;
    kit::TextStyle effect = theme.detail;
    effect.wrap = true;
    effect.verticalAlign = engine::VerticalAlign::Top;
    kit::TextStyle value = theme.caption;
    value.minSize = 18;
    kit::TextStyle caption = theme.caption;
    caption.align = HorizontalAlign::Center;
    kit::TextStyle gain = theme.detail;
    gain.align = HorizontalAlign::Center;
    // What the page has left: 1080 less 104 for the header, 684 for the tree and a gap of 16 makes
    // 276. Anchored to the bottom, the panel thus ends just short of the tree.
    const float infoHeight = kPageHeight - 104 - kTreeHeight - 16;
    // clang-format off
    _layout.Panel("SkillInfo").Anchor(Bottom).Size(kPageWidth, infoHeight)
        .Label("SkillName").Anchor(TopLeft).At(16, -12).Style(name).Size(440, 48).Bind(info.tlName)
        .Label("SkillLevelValue").Anchor(TopRight).At(-16, -12).Style(level).Size(170, 48).Bind(info.tlLevel)
        .Label("EffectInfo").Anchor(TopLeft).At(16, -64).Style(effect).Size(kPageWidth - 32, 84)
            .Bind(info.tlEffectInfo)
        .Label("EffectValue").Anchor(BottomLeft).At(16, 64).Style(value).Size(390, 44)
            .Bind(info.tlEffectValue)
        .Label("NeedSkillPointName", "TL_CAPTAIN_MENU_NEED_SKILL_POINT").Anchor(BottomLeft).At(16, 14)
            .Style(theme.detail).Size(200, 44)
        .Icon("NeedSkillPointIcon", "img_icon_skillpoint_s").Anchor(BottomLeft).At(220, 16).Size(40, 40)
        .Label("NeedSkillPoint").Anchor(BottomLeft).At(266, 14).Style(theme.price).Size(140, 44)
            .Bind(info.tlNeedSkillPoint);
    zuButton2* button = nullptr;
    _layout.Panel("SkillLevelupButton").Anchor(BottomRight).At(-16, 12).Add(button).Style(theme.primary)
            .Size(228, 104).Bind(info.btnLevelup)
        .Label("Title").Anchor(Top).At(0, -8).Style(caption).Size(212, 44).Bind(info.tlLevelupTitle)
        .Label("Gain").Anchor(Bottom).At(0, 8).Style(gain).Size(212, 40).Bind(info.tlLevelupValue)
    .End();
    // clang-format on
    AddGuidePointer(*button->gameObject(), GuidePointType::CaptainSkillLevelUpButton);
    OnTap(button, &_page, &UITabCaptainSkill::OnLevelupButton);
    _layout.End();
}

void BuildSkillPage(kit::Layout& _layout, UITabCaptainSkill& _page) {
    // The header may use the top 104 of the page, where the tree starts. The reset button reaches
    // furthest down with 88, which leaves a gap of 16.
    const kit::Theme& theme = _layout.theme();
    // clang-format off
    _layout
        .Label("HaveSkillPointName", "TL_CAPTAIN_MENU_HAVE_SKILL_POINT").Anchor(TopLeft).At(16, -16)
            .Style(theme.caption).Size(230, 56)
        .Icon("HaveSkillPointIcon", "img_icon_skillpoint_s").Anchor(TopLeft).At(250, -22).Size(44, 44)
        .Label("HaveSkillPoint").Anchor(TopLeft).At(300, -16).Style(theme.price).Size(130, 56)
            .Bind(_page.m_tlHaveSkillPoint);
    // clang-format on
    _page.m_btnReset = CaptionButton(_layout, "SkillResetButton", "TL_CAPTAIN_MENU_RESET", theme.secondary,
                                     TopRight, {-16, 0}, {200, 88}, &_page.m_tlDoReset);
    BuildSkillTree(_layout, _page);
    BuildSkillInfo(_layout, _page);
}

// ---- reset panel ----

void BuildResetPanel(kit::Layout& _layout, CaptainMenuController& _menu) {
    const kit::Theme& theme = _layout.theme();
    // One panel is used for both the memory reset and the skill reset, so its text, amounts and
    // icons are bound into ResetInfo, where the controller can set them; the pictures named here
    // are the starting ones.
    CaptainMenuController::ResetInfo& info = _menu.m_resetInfo;
    kit::TextStyle amount = theme.price;
    amount.align = HorizontalAlign::Left;
    engine::Ref<zuButton2> close;
    // clang-format off
    _layout.Image("ResetBackdrop", theme.backdrop).Fill()
        .Panel("ResetPanel").Anchor(Center).Size(620, 660)
            .Label("ResetTitle", "TL_CAPTAIN_MENU_RESET").Anchor(Top).At(0, -32).Style(theme.title).Size(460, 64)
            .Label("ResetInfo").Anchor(Top).At(0, -112).Style(theme.body).Size(556, 170).Bind(info.m_tlResetInfo)
            .Label("PayName", "TL_CAPTAIN_MENU_RESET_PAY").Anchor(TopLeft).At(32, -306).Style(theme.caption)
                .Size(220, 60)
            .Icon("PayIcon", "img_icon_battery_s").Anchor(TopLeft).At(262, -310).Size(52, 52).Bind(info.m_imgPay)
            .Label("PayNum").Anchor(TopLeft).At(324, -306).Style(amount).Size(264, 60).Bind(info.m_tlPayNum)
            .Label("GetName", "TL_CAPTAIN_MENU_RESET_GET").Anchor(TopLeft).At(32, -382).Style(theme.caption)
                .Size(220, 60)
            .Icon("GetIcon", "img_icon_skillpoint_s").Anchor(TopLeft).At(262, -386).Size(52, 52).Bind(info.m_imgGet)
            .Label("GetNum").Anchor(TopLeft).At(324, -382).Style(amount).Size(264, 60).Bind(info.m_tlGetNum);
    // clang-format on
    zuButton2* confirm = CaptionButton(_layout, "ResetConfirmButton", "TL_CAPTAIN_MENU_DO_RESET",
                                       theme.primary, Bottom, {0, 40}, {320, 96}, &info.m_tlDoReset);
    info.m_btnReset = confirm;
    // clang-format off
    _layout.Button("ResetCloseButton", kCloseMark).Style(theme.close).Anchor(TopRight).At(-8, -8).Bind(close)
        .End();
    // clang-format on
    OnTap(confirm, &_menu, &CaptainMenuController::OnDoReset);
    // The panel's close button calls the same handler as the menu's own, so a change to
    // OnCloseButton affects both.
    OnTap(close.get(), &_menu, &CaptainMenuController::OnCloseButton);
}

// ---- the menu ----

void BuildCaptainMenu(GameObject& _root) {
    FullRect(_root);
    auto* menu = _root.AddComponent<CaptainMenuController>();
    const kit::Theme& theme = kit::Theme::Default();
    engine::Ref<GameObject> panel;
    engine::Ref<zuButton2> close;
    kit::Layout layout(_root, theme);
    // clang-format off
    layout.Image("Backdrop", theme.backdrop).Fill()
        .Panel("CaptainMenuPanel").Anchor(Center).Size(kPanelWidth, kPanelHeight).Bind(panel);
    // clang-format on
    menu->m_tfShowScaleAnimation = panel->transform();

    // Group and Row open one level each, which is why two End() calls close the tabs. The buttons
    // take 270 + 16 + 270 = 556 of the group's 560.
    layout.Group("Tabs").Anchor(TopLeft).At(24, -24).Size(560, kTabHeight).Row().Spacing(16);
    zuButton2* status = CaptionButton(layout, "StatusTabButton", "TL_CAPTAIN_MENU_TAB_STATUS", theme.primary,
                                      TopLeft, {0, 0}, {270, kTabHeight}, &menu->m_tlBtnStatusTitle);
    zuButton2* skill = CaptionButton(layout, "SkillTabButton", "TL_MENU_COMMON_SKILL", theme.primary, TopLeft,
                                     {0, 0}, {270, kTabHeight}, &menu->m_tlBtnSkillTitle);
    layout.End().End();
    menu->m_btnStatus = status;
    menu->m_btnSkill = skill;
    AddGuidePointer(*status->gameObject(), GuidePointType::CaptainTabStatus);
    AddGuidePointer(*skill->gameObject(), GuidePointType::CaptainTabSkill);
    // clang-format off
    layout.Button("CloseButton", kCloseMark).Style(theme.close).Anchor(TopRight).At(-16, -28).Bind(close);
    // clang-format on

    layout.Group("StatusPage").Anchor(Top).At(0, -kPageTop).Size(kPageWidth, kPageHeight);
    AddTapCanvas(*layout.current(), kPageOrder);
    layout.Bind(menu->m_canvasCaptainStatus);
    // The page component sits on the same object as its canvas, and must exist before the builder
    // binds parts into it.
    auto* statusPage = layout.current()->AddComponent<UITabCaptainStatus>();
    BuildStatusPage(layout, *statusPage);
    layout.End();

    // The skill page lies in the status page's rectangle and at its sorting order, so one of the
    // two has to be hidden while the other is in use.
    layout.Group("SkillPage").Anchor(Top).At(0, -kPageTop).Size(kPageWidth, kPageHeight);
    AddTapCanvas(*layout.current(), kPageOrder);
    layout.Bind(menu->m_canvasCaptainSkill);
    auto* skillPage = layout.current()->AddComponent<UITabCaptainSkill>();
    BuildSkillPage(layout, *skillPage);
    layout.End();
    // Closes CaptainMenuPanel as well, so the reset group becomes a child of the root: it fills
    // the menu's whole rectangle and is left out of the panel's scale animation.
    layout.End();

    layout.Group("ResetMenu").Fill();
    AddTapCanvas(*layout.current(), kResetOrder);
    layout.Bind(menu->m_canvasResetMenu);
    BuildResetPanel(layout, *menu);
    layout.End();

    OnTap(status, menu, &CaptainMenuController::OnStatusTabButton);
    OnTap(skill, menu, &CaptainMenuController::OnSkillTabButton);
    OnTap(close.get(), menu, &CaptainMenuController::OnCloseButton);
    // The reset buttons were created by the page builders, so these lines must follow both calls.
    // Both open the same panel.
    OnTap(statusPage->m_btnMemoryReset.get(), menu, &CaptainMenuController::OnOpenResetMenu);
    OnTap(skillPage->m_btnReset.get(), menu, &CaptainMenuController::OnOpenResetMenu);
}

}  // namespace

void RegisterCaptainMenuTemplates() {
    // Building the menu loads the crew row's template by name, so the row has to be registered by
    // the time a menu is first built.
    engine::Resources::RegisterTemplate(kCaptainMemoryItemTemplate, BuildCaptainMemoryItem);
    engine::Resources::RegisterTemplate(CaptainMenuController::kTemplateName, BuildCaptainMenu);
}

}  // namespace zuGame
