/*
 * Builds the crew list and keeps it current. Start makes one bar per joined member and puts the
 * build bar below them; a successful build adds one more member bar. Each member bar carries its
 * CrewNameDef as key, so a handler goes from the tapped button to the bar, to the member and on to
 * the GRCrew rules, which hold levels and prices. The multiplier arrives through OnEvent and is
 * kept in m_levelupNum. Mineral changes refresh the buttons while the page is shown, except the
 * member bars during a level-up started here, which m_levelup marks.
 */
#include "ui/hud/UITabMainCrew.h"

#include <algorithm>
#include <string>

#include "characters/CharacterManager.h"
#include "characters/crew/Crew.h"
#include "data/GDCommon.h"
#include "data/GDCrew.h"
#include "data/GamedataManager.h"
#include "data/SoundDataID.h"
#include "data/gValue.h"
#include "engine/core/Engine.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GameEvents.h"
#include "stage/SoundManager.h"
#include "ui/hud/BarSlots.h"
#include "ui/hud/UITabMain.h"
#include "ui/kit/Icons.h"
#include "ui/menus/CrewMenuController.h"

namespace zuGame {
namespace {

using BarSlots::Button;
using BarSlots::SetText;
using BarSlots::ShowText;
using zuSystem::zuButton2;
using zuSystem::zuIntBarItem;

const GDCrew::Data* CrewRow(CrewNameDef _name) {
    const GDCrew* table = GamedataManager::GDCrew();
    return table ? table->GetData(_name) : nullptr;
}

// Without a table the count is 0, which makes BuildClosed true and so hides the build bar.
int CrewRowCount() {
    const GDCrew* table = GamedataManager::GDCrew();
    return table ? table->GetDataCount() : 0;
}

// The ceiling for the level that UpdateCrewBarButton previews; 0 without the common table.
int CrewMaxLevel() {
    const GDCommon* common = GamedataManager::GDCommon();
    return common ? common->crewMaxLevel() : 0;
}

// InstanciateCrewItem writes the key. The build bar is given none here, so it must not be passed
// in.
CrewNameDef KeyOf(const zuIntBarItem& _bar) {
    return static_cast<CrewNameDef>(_bar.key());
}

// `_index` picks the look: 0 for a new bar, later the stored or freshly picked colour index.
void ShowIcon(zuIntBarItem& _bar, const GDCrew::Data& _row, int _index) {
    BarSlots::SetIcon(BarSlots::Image(&_bar, 0), kit::Icons::Get(_row.IconOf(_index)));
}

}  // namespace

// The scroll rect's enabled flag stands for the page being shown; a missing scroll rect counts as
// hidden.
bool UITabMainCrew::PageShown() const {
    const zuSystem::zuScrollRect* scroll = m_scrollRectObject.get();
    return scroll && scroll->enabled();
}

void UITabMainCrew::Awake() {
    zuTabParts::Awake();
    // A failed cast leaves the reference null, so each use tests it first.
    m_scrollRectObject = dynamic_cast<zuSystem::zuScrollRect*>(m_scrollRect.get());
    GameEvents::crewFriendBonusEvent.AddListener(
        GameEvents::CrewFriendBonusEvent::Callback::Of<&UITabMainCrew::OnCrewFriendBonus>(this),
        zuSystem::EventTime::PostFrameUpdate);
    GameEvents::beginWarpEvent.AddListener(
        GameEvents::BeginWarpEvent::Callback::Of<&UITabMainCrew::OnBeginWarp>(this),
        zuSystem::EventTime::Immediate);
}

void UITabMainCrew::OnDestroy() {
    // Must repeat the method, object and EventTime given in Awake, because the listeners are bound
    // to `this` and may not outlive the page.
    GameEvents::crewFriendBonusEvent.RemoveListener(
        GameEvents::CrewFriendBonusEvent::Callback::Of<&UITabMainCrew::OnCrewFriendBonus>(this),
        zuSystem::EventTime::PostFrameUpdate);
    GameEvents::beginWarpEvent.RemoveListener(
        GameEvents::BeginWarpEvent::Callback::Of<&UITabMainCrew::OnBeginWarp>(this),
        zuSystem::EventTime::Immediate);
}

void UITabMainCrew::Start() {
    // Member bars are made before the build bar, so their sibling indexes match their places in
    // m_itemList and the build bar ends up last.
    for (CrewNameDef name : GRCrew::joinedCrewList()) InstanciateCrewItem(name);
    engine::GameObject* content = m_content.get();
    if (prefabCrewBuildBarItem && content) {
        engine::GameObject* go = engine::Instantiate(*prefabCrewBuildBarItem, content->transform(), false);
        go->SetName("build");
        m_buidItem = go->GetComponent<zuIntBarItem>();
        if (zuButton2* build = Button(m_buidItem.get(), 0)) {
            build->AddClickButtonEvent([this](engine::GameObject* b) { OnCrewBuildButton(b); });
            if (zuSystem::zuScrollRect* scroll = m_scrollRectObject.get()) scroll->AddButton(build);
        }
        UpdateCrewBuildBar();
    }
    if (content) {
        m_rectContent = content->GetComponent<engine::RectTransform>();
        // A row's height is the default 140 plus the layout's spacing: a spacing of 10 gives 150.
        // It is added once, before the content size is worked out from it.
        if (const auto* group = content->GetComponent<engine::LinearLayoutGroup>())
            m_itemSize += group->spacing();
    }
    UpdateScrollContentSize();
    // New bars show look 0; this replaces it with the stored colour.
    UpdateCostumeIcon();
}

// ---- Bars ----

void UITabMainCrew::InstanciateCrewItem(CrewNameDef _name) {
    const GDCrew::Data* row = CrewRow(_name);
    engine::GameObject* content = m_content.get();
    // A member without a table row gets no bar and no entry in m_itemList.
    if (!row || !prefabCrewBarItem || !content) return;
    engine::GameObject* go = engine::Instantiate(*prefabCrewBarItem, content->transform(), false);
    go->SetName(row->name);
    // The list size is the first index after the member bars, so a later member lands above the
    // build bar: with 3 bars the new one takes index 3 and the build bar moves to 4.
    go->transform()->SetSiblingIndex(static_cast<int>(m_itemList.size()));
    auto* item = go->GetComponent<zuIntBarItem>();
    if (!item) return;
    // Must come before the update calls below, which find the member through the key.
    item->SetKey(static_cast<int>(_name));
    ShowIcon(*item, *row, 0);
    if (zuButton2* action = Button(item, 0)) {
        // Named after the member, so taps and scripts find each bar's button.
        action->gameObject()->SetName("LevelUp_" + row->name);
        action->AddClickButtonEvent([this](engine::GameObject* b) { OnCrewLvelupButton(b); });
        if (zuSystem::zuScrollRect* scroll = m_scrollRectObject.get()) scroll->AddButton(action);
    }
    if (zuButton2* details = Button(item, 1)) {
        details->AddClickButtonEvent([this](engine::GameObject* b) { OnCrewMenuButton(b); });
        if (zuSystem::zuScrollRect* scroll = m_scrollRectObject.get()) scroll->AddButton(details);
    }
    UpdateCrewBarText(*item);
    UpdateCrewBarButton(*item, true);
    m_itemList.emplace_back(item);
}

// Writes label, level and attack only; text slots 3 to 5 belong to UpdateCrewBarButton.
void UITabMainCrew::UpdateCrewBarText(zuIntBarItem& _bar) {
    const CrewNameDef name = KeyOf(_bar);
    const GDCrew::Data* row = CrewRow(name);
    if (row) SetText(&_bar, 0, row->textLabel);
    SetText(&_bar, 1, "TL_LEVEL_VALUE_CUSTOM", {std::to_string(GRCrew::GetCrewLevel(name))});
    UpdateCrewAtkText(_bar);
}

void UITabMainCrew::UpdateCrewAtkText(zuIntBarItem& _bar) {
    SetText(&_bar, 2, gValue::Parse(GRCrew::CrewAtk(KeyOf(_bar)), "F2"));
}

// Sets the button's state and, with `_updateText`, the price, caption and gain. A waiting skill
// unlock goes ahead of the level-up and writes its texts even without `_updateText`, because it
// replaces the price and caption of the level-up.
void UITabMainCrew::UpdateCrewBarButton(zuIntBarItem& _bar, bool _updateText) {
    const CrewNameDef name = KeyOf(_bar);
    const GDCrew::Data* row = CrewRow(name);
    CrewDataAccessor* record = GRCrew::GetCrewData(name);
    if (!row || !record) return;
    const int n = m_levelupNum;
    const int level = record->level;
    const double cost = GRCrew::ComputeCrewLevelupMineralCost(name, n, true);
    zuButton2* action = Button(&_bar, 0);
    if (level < row->maxLevel) {
        if (const CrewSkillUnlockData* step = GRCrew::GetCanCrewSkillUnlockData(name)) {
            if (action) action->Off();
            ShowText(&_bar, 3, true);
            SetText(&_bar, 3, "0");
            SetText(&_bar, 4, "TL_MENU_COMMON_SKILL");
            ShowText(&_bar, 5, true);
            SetText(&_bar, 5, "TL_UNLOCK_LEVEL", {step->strUnlockLevel});
            return;
        }
        if (action) cost <= GRInventory::mineral() ? action->On() : action->Disable();
    } else if (action) {
        action->Disable();
    }
    // A change of the wallet alone ends here: it alters what can be paid, not the price.
    if (!_updateText) return;
    SetText(&_bar, 3, gValue::Parse(cost, "F2"));
    // A maxed bar says so and asks no price.
    ShowText(&_bar, 3, level < row->maxLevel);
    if (level >= row->maxLevel) {
        SetText(&_bar, 4, "TL_LEVEL_MAX");
        ShowText(&_bar, 5, false);
        return;
    }
    SetText(&_bar, 4, "TL_LEVEL_UP");
    ShowText(&_bar, 5, true);
    // The level the tap would reach first: the rule stores the attack it computes, so the current
    // level goes last and stays stored.
    const double next = GRCrew::ComputeCrewAtk(record, std::min(CrewMaxLevel(), level + n));
    const double gain = next - GRCrew::ComputeCrewAtk(record, -1);
    SetText(&_bar, 5, "TL_EFFECT_VALUE_001", {gValue::Parse(gain, "F2")});
}

void UITabMainCrew::AllUpdateCrewBar() {
    for (const auto& ref : m_itemList)
        if (zuIntBarItem* item = ref.get()) {
            UpdateCrewBarText(*item);
            UpdateCrewBarButton(*item, true);
        }
}

// ---- Build bar ----

bool UITabMainCrew::BuildClosed() const {
    // Compares the number of bars, not of joined members, with the table, so a new member's bar
    // must be in m_itemList before this is asked.
    return static_cast<int>(m_itemList.size()) >= CrewRowCount() || !GRCrew::CanBuildCrew();
}

void UITabMainCrew::UpdateCrewBuildBar() {
    zuIntBarItem* build = m_buidItem.get();
    if (!build) return;
    if (BuildClosed()) {
        build->gameObject()->SetActive(false);
        return;
    }
    // The bar may have been hidden by an earlier call, for instance before a warp emptied the
    // list.
    build->gameObject()->SetActive(true);
    UpdateCrewBuildText();
    UpdateCrewBuildButton();
}

void UITabMainCrew::UpdateCrewBuildText() {
    const std::string cost = GRCrew::GetStringBuildCrewMineral();
    // An empty price leaves the former text standing.
    if (!cost.empty()) SetText(m_buidItem.get(), 0, cost);
}

void UITabMainCrew::UpdateCrewBuildButton() {
    if (zuButton2* build = Button(m_buidItem.get(), 0))
        GRCrew::CanBuildCrewMineral() ? build->On() : build->Disable();
}

void UITabMainCrew::UpdateScrollContentSize() {
    engine::RectTransform* content = m_rectContent.get();
    if (!content) return;
    // One row per member plus the build row, capped at the table's count because the build bar is
    // hidden once all have joined. With 20 table rows, 5 bars give 6 rows and 20 bars give 20. At
    // 150 per row, 6 rows make 6 * 150 + 25 = 925.
    const int rows = std::min(CrewRowCount(), static_cast<int>(m_itemList.size()) + 1);
    content->SetSizeDelta({content->sizeDelta().x, static_cast<float>(rows) * m_itemSize + kContentMargin});
}

void UITabMainCrew::UpdateCostumeIcon() {
    for (const auto& ref : m_itemList) {
        zuIntBarItem* item = ref.get();
        if (!item) continue;
        const CrewNameDef name = KeyOf(*item);
        const GDCrew::Data* row = CrewRow(name);
        const CrewDataAccessor* record = GRCrew::CrewData(name);
        // Members of costume type Unknown keep the icon they have. For the others the skin of the
        // crew object, if there is one, is set along with the icon, so both show the same colour.
        if (!row || !record || row->costumeType == CrewCostumeTypeDef::Unknown) continue;
        if (Crew* crew = CharacterManager::GetCrew(name)) crew->SetSkin(row->SkinOf(record->colorIndex));
        ShowIcon(*item, *row, record->colorIndex);
    }
}

// ---- Taps ----

void UITabMainCrew::OnCrewLvelupButton(engine::GameObject* _button) {
    SoundManager::Play(SoundDataID::LevelupSE);
    zuIntBarItem* tapped = BarSlots::RowOfButton(_button);
    if (!tapped) return;
    const CrewNameDef name = KeyOf(*tapped);
    // True means the tap went into a skill step, so the handler returns before the level-up; one
    // tap never does both.
    if (GRCrew::CanCrewSkillUnlockIndexAndSet(name)) {
        UpdateCrewBarText(*tapped);
        UpdateCrewBarButton(*tapped, true);
        // The unlock is free, so the other bars need no new button state, only their attack text.
        for (const auto& ref : m_itemList)
            if (zuIntBarItem* item = ref.get(); item && item != tapped) UpdateCrewAtkText(*item);
        return;
    }
    // While the flag is set, a mineral event raised inside CrewLevelUp skips the member bars in
    // OnEvent; the code below refreshes them once, after the level has changed.
    m_levelup = true;
    GRCrew::CrewLevelUp(name, m_levelupNum);
    m_levelup = false;
    UpdateCrewBarText(*tapped);
    UpdateCrewBarButton(*tapped, true);
    // The mineral is shared, so the other buttons are matched to what is left after the payment.
    for (const auto& ref : m_itemList)
        if (zuIntBarItem* item = ref.get(); item && item != tapped) {
            UpdateCrewAtkText(*item);
            UpdateCrewBarButton(*item, false);
        }
}

// Hands this page to the menu, which reports a colour pick through OnCrewColorChanged.
void UITabMainCrew::OnCrewMenuButton(engine::GameObject* _button) {
    // The details button is the bar itself.
    if (const auto* bar = _button ? _button->GetComponent<zuIntBarItem>() : nullptr)
        CrewMenuController::Show(KeyOf(*bar), this);
}

void UITabMainCrew::OnCrewColorChanged(CrewNameDef _nameType, int _index) {
    const GDCrew::Data* row = CrewRow(_nameType);
    if (!row) return;
    // Shows the index passed in without reading the stored colour, and stops at the first match,
    // since a member has one bar.
    for (const auto& ref : m_itemList)
        if (zuIntBarItem* item = ref.get(); item && KeyOf(*item) == _nameType) {
            ShowIcon(*item, *row, _index);
            return;
        }
}

void UITabMainCrew::OnCrewBuildButton(engine::GameObject*) {
    const CrewNameDef name = GRCrew::BuildCrew();
    // No member joined, so neither the list nor its size has changed.
    if (name == CrewNameDef::Unknown) return;
    // Has to run first: both calls below count the bars in m_itemList.
    InstanciateCrewItem(name);
    UpdateCrewBuildBar();
    UpdateScrollContentSize();
}

// ---- Events ----

void UITabMainCrew::OnEvent(int _eventID) {
    switch (_eventID) {
        case UITabMain::ON_CHANGED_MINERAL:
            // A hidden page skips the work; OnShowing brings the bars up to date later.
            if (PageShown()) {
                // Refreshed even during a level-up, because OnCrewLvelupButton does not touch the
                // build button.
                UpdateCrewBuildButton();
                if (!m_levelup)
                    for (const auto& ref : m_itemList)
                        if (zuIntBarItem* item = ref.get()) UpdateCrewBarButton(*item, false);
            }
            // Cleared on a hidden page too, so the flag holds back one mineral event at most.
            m_levelup = false;
            break;
        case UITabMain::ON_CHANGED_LEVEL_NUMS:
            // Applied whether or not the page is shown. Price and gain both depend on the
            // multiplier, so the texts are rewritten too.
            m_levelupNum = UITabMain::GetLevelNums(UITabMain::TAB_CREW);
            for (const auto& ref : m_itemList)
                if (zuIntBarItem* item = ref.get()) UpdateCrewBarButton(*item, true);
            break;
        default:
            break;
    }
}

void UITabMainCrew::OnCrewFriendBonus(CrewNameDef _self, CrewNameDef _other) {
    // Bars of a hidden page are rewritten by OnShowing instead.
    if (!PageShown()) return;
    for (const auto& ref : m_itemList)
        if (zuIntBarItem* item = ref.get(); item && (KeyOf(*item) == _self || KeyOf(*item) == _other))
            UpdateCrewBarText(*item);
}

void UITabMainCrew::OnBeginWarp() {
    // The scroll rect lets go of the buttons before their bars are destroyed. This drops the build
    // button as well, so it is added again below.
    if (zuSystem::zuScrollRect* scroll = m_scrollRectObject.get()) scroll->ClearButton();
    for (const auto& ref : m_itemList)
        if (zuIntBarItem* item = ref.get()) engine::Destroy(item->gameObject());
    // Must be empty before the two updates at the end, which count it: with no bars the content
    // shrinks to a single row for the build bar.
    m_itemList.clear();
    if (zuIntBarItem* build = m_buidItem.get()) {
        build->gameObject()->SetActive(true);
        if (zuButton2* button = Button(build, 0))
            if (zuSystem::zuScrollRect* scroll = m_scrollRectObject.get()) scroll->AddButton(button);
    }
    // Back to the top, since the old scroll offset may lie beyond the shortened list.
    if (engine::RectTransform* content = m_rectContent.get()) content->SetAnchoredPosition({0, 0});
    UpdateCrewBuildBar();
    UpdateScrollContentSize();
}

void UITabMainCrew::OnShowing() {
    zuTabParts::OnShowing();
    // Makes up for the mineral changes and friend bonuses that were skipped while the page was
    // hidden.
    UpdateCrewBuildBar();
    AllUpdateCrewBar();
}

}  // namespace zuGame
