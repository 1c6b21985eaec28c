/*
 * Lists the owned hyper cores, one bar each, with a build bar below them for the next one, and
 * spends circuits on power-ups and builds. A tap is checked against the price first, then goes to
 * the GRHyperCore rule, and afterwards the bars touched by the new level or the smaller wallet are
 * rewritten. A scrap event takes the core's bar out again. Levels, prices and the discount come
 * from the rules; the page keeps the bar list, the multiplier and the row height. Build and scrap
 * both end by resizing the scroll content.
 */
#include "ui/hud/UITabMainHyperCore.h"

#include <algorithm>
#include <string>

#include "data/GDHyperCore.h"
#include "data/GamedataManager.h"
#include "data/SoundDataID.h"
#include "data/gValue.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "rules/GRHyperCore.h"
#include "rules/GRInventory.h"
#include "rules/GameEvents.h"
#include "stage/SoundManager.h"
#include "ui/hud/BarSlots.h"
#include "ui/hud/UITabMain.h"
#include "ui/kit/Icons.h"
#include "ui/menus/HyperCoreMenuController.h"

namespace zuGame {
namespace {

using BarSlots::Button;
using BarSlots::SetText;
using BarSlots::ShowText;
using zuSystem::zuButton2;
using zuSystem::zuIntBarItem;

const GDHyperCore::Data* Row(HyperCoreTypeDef _type) {
    const GDHyperCore* table = GamedataManager::GDHyperCore();
    return table ? table->GetData(_type) : nullptr;
}

// Without a table the count is 0, which hides the build bar and leaves no rows in the content
// height.
int RowCount() {
    const GDHyperCore* table = GamedataManager::GDHyperCore();
    return table ? table->GetDataCount() : 0;
}

// A maxLevel of 0 or below (the table writes -1) means no maximum.
bool BelowMax(const GDHyperCore::Data& _row, int _level) {
    // With maxLevel -1 this holds at any level; with maxLevel 10 it holds at level 9 and fails at
    // 10.
    return _row.maxLevel <= 0 || _level < _row.maxLevel;
}

// InstanciateHyperCoreBar writes the key; the build bar is given none here and must not be passed
// in.
HyperCoreTypeDef KeyOf(const zuIntBarItem& _bar) {
    return static_cast<HyperCoreTypeDef>(_bar.key());
}

// The bar's row; a bar whose core has lost its row is hidden, with a log the first time.
const GDHyperCore::Data* RowOrHide(zuIntBarItem& _bar) {
    const GDHyperCore::Data* row = Row(KeyOf(_bar));
    // The active flag doubles as the "already logged" mark: the first call logs and hides the bar,
    // later calls find it inactive and just return null.
    if (!row && _bar.gameObject()->activeSelf()) {
        engine::Log::Error("UITabMainHyperCore: hyper core ", _bar.key(),
                           " has no table row; its bar is hidden");
        _bar.gameObject()->SetActive(false);
    }
    return row;
}

}  // namespace

bool UITabMainHyperCore::discountHyperCore() const {
    return GRHyperCore::discountHyperCore();
}

void UITabMainHyperCore::discountHyperCore(bool _value) {
    // Setting the same value again costs no refresh.
    if (GRHyperCore::discountHyperCore() == _value) return;
    // Stored before the two updates, because they ask the rule for their prices again.
    GRHyperCore::discountHyperCore(_value);
    UpdateHyperCoreTitleBarButton(true);
    AllUpdateHyperCoreBarButton();
}

void UITabMainHyperCore::Awake() {
    zuTabParts::Awake();
    // A failed cast leaves the reference null, so each use tests it first.
    m_scrollRectObject = dynamic_cast<zuSystem::zuScrollRect*>(m_scrollRect.get());
    if (zuSystem::zuScrollRect* scroll = m_scrollRectObject.get()) scroll->SetEnabled(false);
}

void UITabMainHyperCore::Start() {
    GameEvents::scrapHyperCoreEvent.AddListener(
        GameEvents::ScrapHyperCoreEvent::Callback::Of<&UITabMainHyperCore::OnScrapHyperCore>(this),
        zuSystem::EventTime::Immediate);
    // Core bars are made before the build bar, so their sibling indexes match their places in
    // m_barDataList and the build bar ends up last.
    for (HyperCoreTypeDef type : GRHyperCore::haveHyperCoreList()) InstanciateHyperCoreBar(type);
    engine::GameObject* content = m_content.get();
    if (prefabHyperCoreBuildBar && content) {
        engine::GameObject* go = engine::Instantiate(*prefabHyperCoreBuildBar, content->transform(), false);
        go->SetName("build");
        m_barBuild = go->GetComponent<zuIntBarItem>();
        if (zuButton2* build = Button(m_barBuild.get(), 0)) {
            build->AddClickButtonEvent([this](engine::GameObject* b) { OnHyperCoreBuildButton(b); });
            if (zuSystem::zuScrollRect* scroll = m_scrollRectObject.get()) scroll->AddButton(build);
        }
    }
    UpdateHyperCoreTitleBarButton(true);
    // InstanciateHyperCoreBar fills in no level, damage or price, so the texts of all bars are
    // written here.
    AllUpdateHyperCoreBar();
    if (content) {
        m_rectContent = content->GetComponent<engine::RectTransform>();
        // The spacing is added once, so that m_itemSize is the full step from one row to the next
        // before the content size is worked out.
        if (const auto* group = content->GetComponent<engine::LinearLayoutGroup>())
            m_itemSize += group->spacing();
    }
    UpdateScrollContentSize();
}

void UITabMainHyperCore::OnDestroy() {
    // Must repeat the method, object and EventTime given in Start, because the listener is bound
    // to `this` and may not outlive the page.
    GameEvents::scrapHyperCoreEvent.RemoveListener(
        GameEvents::ScrapHyperCoreEvent::Callback::Of<&UITabMainHyperCore::OnScrapHyperCore>(this),
        zuSystem::EventTime::Immediate);
}

// ---- Bars ----

zuIntBarItem* UITabMainHyperCore::InstanciateHyperCoreBar(HyperCoreTypeDef _type) {
    // Returns null when no bar could be made. The caller has to test for that and to write the
    // texts, since only name, key, buttons and icon are set here.
    engine::GameObject* content = m_content.get();
    if (!prefabHyperCoreBar || !content) return nullptr;
    const GDHyperCore::Data* row = Row(_type);
    engine::GameObject* go = engine::Instantiate(*prefabHyperCoreBar, content->transform(), false);
    auto* bar = go->GetComponent<zuIntBarItem>();
    if (!bar) {
        // Without its bar component the new object could not be keyed or updated and would stay in
        // the list as a stray child.
        engine::Destroy(go);
        return nullptr;
    }
    // A core without a table row still gets a bar, named by its number, such as HyperCore_7.
    // RowOrHide hides it below, and it keeps its place in the list.
    const std::string name = row ? row->name : "HyperCore_" + std::to_string(static_cast<int>(_type));
    go->SetName(name);
    // The list size is the first index after the core bars, so a core built later lands above the
    // build bar: with 2 bars the new one takes index 2.
    go->transform()->SetSiblingIndex(static_cast<int>(m_barDataList.size()));
    bar->SetKey(static_cast<int>(_type));
    zuSystem::zuScrollRect* scroll = m_scrollRectObject.get();
    if (zuButton2* powerUp = Button(bar, 0)) {
        // Named after the core, so taps and scripts find each bar's button.
        powerUp->gameObject()->SetName("PowerUp_" + name);
        powerUp->AddClickButtonEvent([this](engine::GameObject* b) { OnHyperCoreLvelupButton(b); });
        if (scroll) scroll->AddButton(powerUp);
    }
    if (zuButton2* details = Button(bar, 1)) {
        details->AddClickButtonEvent([this](engine::GameObject* b) { OnHyperCoreMenuButton(b); });
        if (scroll) scroll->AddButton(details);
    }
    if (row) BarSlots::SetIcon(BarSlots::Image(bar, 0), kit::Icons::Get(row->icon));
    m_barDataList.emplace_back(bar);
    // Called for its side effect: it hides the bar if the core has no row.
    RowOrHide(*bar);
    return bar;
}

// Writes text slots 0 to 4; the price and caption in 5 and 6 belong to UpdateHyperCoreBarButton.
void UITabMainHyperCore::UpdateHyperCoreBarText(zuIntBarItem& _bar) {
    const GDHyperCore::Data* row = RowOrHide(_bar);
    if (!row) return;
    const int level = GRHyperCore::GetHyperCoreLevel(KeyOf(_bar));
    SetText(&_bar, 0, row->textLabel);
    SetText(&_bar, 1, "TL_LEVEL_VALUE_CUSTOM", {std::to_string(level)});
    SetText(&_bar, 2, "TL_HYPERCORE_DAMAGE_VALUE",
            {gValue::Parse(GRHyperCore::ComputeHyperCoreDamageValue(row, level, true), "F2")});
    SetText(&_bar, 3, row->effectInfoLabel);
    SetText(&_bar, 4, row->effectValueLabel,
            {gValue::Parse(GRHyperCore::ComputeHyperCoreEffectValue(row, level), "F2")});
}

void UITabMainHyperCore::UpdateHyperCoreBarButton(zuIntBarItem& _bar) {
    const GDHyperCore::Data* row = RowOrHide(_bar);
    if (!row) return;
    const int level = GRHyperCore::GetHyperCoreLevel(KeyOf(_bar));
    const bool more = BelowMax(*row, level);
    // The multiplier is cut to the levels left: at level 95 of 100 with a multiplier of 10, n is 5
    // and the price is for 5 levels. Without a maximum the whole multiplier counts.
    const int n = more && row->maxLevel > 0 ? std::min(m_levelupNum, row->maxLevel - level) : m_levelupNum;
    const double cost = GRHyperCore::ComputeLvelupHyperCoreCost(row->costType, level, more ? n : 0);
    // A maxed bar says so and asks no price.
    ShowText(&_bar, 5, more);
    if (more) {
        SetText(&_bar, 5, gValue::Parse(cost, "F2"));
        SetText(&_bar, 6, "TL_MENU_COMMON_POWERUP");
    } else {
        SetText(&_bar, 5, "0");
        SetText(&_bar, 6, "TL_LEVEL_MAX");
    }
    // On needs both a level left to gain and enough circuits for all n levels.
    if (zuButton2* powerUp = Button(&_bar, 0))
        more&& cost <= GRInventory::circuit() ? powerUp->On() : powerUp->Disable();
}

void UITabMainHyperCore::AllUpdateHyperCoreBar() {
    for (const auto& ref : m_barDataList)
        if (zuIntBarItem* bar = ref.get()) {
            UpdateHyperCoreBarText(*bar);
            UpdateHyperCoreBarButton(*bar);
        }
}

void UITabMainHyperCore::AllUpdateHyperCoreBarButton() {
    for (const auto& ref : m_barDataList)
        if (zuIntBarItem* bar = ref.get()) UpdateHyperCoreBarButton(*bar);
}

// ---- Build bar ----

void UITabMainHyperCore::UpdateHyperCoreTitleBarButton(bool _updateText) {
    zuIntBarItem* build = m_barBuild.get();
    if (!build) return;
    // Shown while there are core types left to build: 3 owned of 10 shows it, 10 of 10 hides it.
    build->gameObject()->SetActive(GRHyperCore::GetHyperCoreNum() < RowCount());
    const double cost = GRHyperCore::ComputeBuildHyperCoreCost();
    // A price of 0 or below leaves the button's state as it was; with `_updateText` its price text
    // is hidden below.
    if (cost > 0)
        if (zuButton2* button = Button(build, 0))
            cost <= GRInventory::circuit() ? button->On() : button->Disable();
    if (!_updateText) return;
    ShowText(build, 0, cost > 0);
    if (cost > 0) SetText(build, 0, gValue::Parse(cost, "F2"));
}

void UITabMainHyperCore::UpdateScrollContentSize() {
    engine::RectTransform* content = m_rectContent.get();
    if (!content) return;
    // One row per owned core plus the build row, capped at the table's count because the build bar
    // is hidden once all are owned. With 10 table rows, 3 cores give 4 rows and 10 cores give 10.
    const int rows = std::min(RowCount(), GRHyperCore::GetHyperCoreNum() + 1);
    content->SetSizeDelta({content->sizeDelta().x, static_cast<float>(rows) * m_itemSize + kContentMargin});
}

// ---- Taps ----

void UITabMainHyperCore::OnHyperCoreLvelupButton(engine::GameObject* _button) {
    SoundManager::Play(SoundDataID::LevelupSE);
    zuIntBarItem* tapped = BarSlots::RowOfButton(_button);
    if (!tapped) return;
    const HyperCoreTypeDef type = KeyOf(*tapped);
    const GDHyperCore::Data* row = Row(type);
    // The button may be older than the wallet: the rule is reached only when the price is covered.
    if (!row || !BelowMax(*row, GRHyperCore::GetHyperCoreLevel(type)) ||
        GRHyperCore::ComputeLvelupHyperCoreCost(type, row, m_levelupNum) > GRInventory::circuit()) {
        // A refused tap redraws the bar, so its button and price match the present wallet and
        // level.
        UpdateHyperCoreBarButton(*tapped);
        return;
    }
    GRHyperCore::HyperCoreLevelUp(type, m_levelupNum);
    // Only the tapped core has a new level, so only its texts are rewritten. The circuits are
    // shared, so the buttons of the other bars are checked again too.
    for (const auto& ref : m_barDataList)
        if (zuIntBarItem* bar = ref.get()) {
            if (bar == tapped) UpdateHyperCoreBarText(*bar);
            UpdateHyperCoreBarButton(*bar);
        }
    // The build price is paid from the same circuits.
    UpdateHyperCoreTitleBarButton(true);
}

void UITabMainHyperCore::OnHyperCoreBuildButton(engine::GameObject*) {
    // The button may be out of date here too, so the price is checked again and a refused tap only
    // redraws the bar.
    if (!GRHyperCore::CanBuildHyperCoreCost()) {
        UpdateHyperCoreTitleBarButton(true);
        return;
    }
    const HyperCoreTypeDef type = GRHyperCore::BuildHyperCore();
    if (type != HyperCoreTypeDef::Unknown) {
        zuIntBarItem* bar = InstanciateHyperCoreBar(type);
        UpdateHyperCoreTitleBarButton(true);
        // The new bar has no texts yet; its button is handled by the pass over all bars below,
        // which also matches the others to the circuits left after the build.
        if (bar) UpdateHyperCoreBarText(*bar);
        AllUpdateHyperCoreBarButton();
    }
    UpdateScrollContentSize();
}

void UITabMainHyperCore::OnHyperCoreMenuButton(engine::GameObject* _button) {
    // The bar component is looked up on the button's own object, not through RowOfButton as for a
    // power-up.
    const auto* bar = _button ? _button->GetComponent<zuIntBarItem>() : nullptr;
    if (bar) HyperCoreMenuController::Show(KeyOf(*bar));
}

// ---- Events ----

void UITabMainHyperCore::OnScrapHyperCore(HyperCoreTypeDef _type) {
    // Empty references are passed over before their key is read.
    const auto it = std::find_if(m_barDataList.begin(), m_barDataList.end(),
                                 [&](const auto& ref) { return ref && KeyOf(*ref) == _type; });
    if (it != m_barDataList.end()) {
        // Taken before the erase, which removes the reference that `it` points to; the object
        // itself is destroyed last.
        zuIntBarItem* bar = it->get();
        if (zuSystem::zuScrollRect* scroll = m_scrollRectObject.get()) {
            // The scroll rect lets go of both buttons while the bar still exists to look them up
            // on.
            scroll->RemoveButton(Button(bar, 0));
            scroll->RemoveButton(Button(bar, 1));
        }
        m_barDataList.erase(it);
        engine::Destroy(bar->gameObject());
    }
    // Runs even when no bar matched. A scrapped core lowers the owned count, so a build bar hidden
    // at the full count can come back.
    UpdateHyperCoreTitleBarButton(true);
    UpdateScrollContentSize();
}

void UITabMainHyperCore::OnEvent(int _eventID) {
    if (_eventID != UITabMain::ON_CHANGED_LEVEL_NUMS) return;
    m_levelupNum = UITabMain::GetLevelNums(UITabMain::TAB_HYPER_CORE);
    // Only price and button depend on the multiplier; the level, damage and effect texts stay
    // valid.
    AllUpdateHyperCoreBarButton();
}

void UITabMainHyperCore::OnShowing() {
    // Tappable at once, while it slides in.
    zuTabParts::OnShow();
    // OnEvent does not follow the circuits, so buttons and prices are matched to the wallet each
    // time the page is shown.
    UpdateHyperCoreTitleBarButton(true);
    AllUpdateHyperCoreBar();
}

}  // namespace zuGame
