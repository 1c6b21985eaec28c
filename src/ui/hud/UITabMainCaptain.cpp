/*
 * Builds the captain page's bars from templates and keeps their texts, prices and button states
 * current. A bar's key is its index in m_barItems and, for a command bar, also its
 * CaptainCommandDef value, so a tap leads from button to row to command. Text methods redraw what
 * depends on levels; button methods decide whether a level can be bought and, on request, redraw
 * price and gain. OnShowing() redraws everything, wallet and multiplier changes arrive through
 * OnEvent(), and other captain events are listened to directly. m_levelup joins the taps and
 * OnEvent(), keeping a purchase from redrawing the buttons twice.
 */
#include "ui/hud/UITabMainCaptain.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/GDCaptainCommand.h"
#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "data/SoundDataID.h"
#include "data/gValue.h"
#include "engine/core/Engine.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/zuEaseUtility.h"
#include "rules/GRCaptain.h"
#include "rules/GRInventory.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "stage/SoundManager.h"
#include "ui/hud/BarSlots.h"
#include "ui/hud/UITabMain.h"
#include "ui/kit/Icons.h"
#include "ui/menus/CaptainCommandMenuController.h"
#include "ui/menus/CaptainMenuController.h"

namespace zuGame {
namespace {

using BarSlots::Button;
using BarSlots::SetText;
using BarSlots::ShowText;
using zuSystem::zuButton2;

constexpr zuSystem::EventTime kImmediate = zuSystem::EventTime::Immediate;
constexpr int kWarpBar = static_cast<int>(CaptainCommandDef::CaptainCmd_FTL);
constexpr float kGuideScrollSeconds = 0.5f;
// Closer than this, the guide scroll places the list at once.
constexpr float kGuideScrollSnap = 3;

const GDCaptainCommand::Data* CommandRow(int _key) {
    const GDCaptainCommand* table = GamedataManager::GDCaptainCommand();
    return table ? table->GetData(static_cast<CaptainCommandDef>(_key)) : nullptr;
}

// Without the common table the current level counts as the maximum, so the bar reads as maxed and
// its level-up button is disabled.
int CaptainMaxLevel() {
    const GDCommon* common = GamedataManager::GDCommon();
    return common ? common->captainMaxLevel() : GRCaptain::captainLevel();
}

std::string Decimal(int value) {
    return std::to_string(value);
}

}  // namespace

// Null for a key out of range and for a slot left empty in Awake(), so callers must test it.
zuSystem::zuIntBarItem* UITabMainCaptain::bar(int _key) const {
    if (_key < 0 || _key >= static_cast<int>(m_barItems.size())) return nullptr;
    return m_barItems[static_cast<std::size_t>(_key)].get();
}

bool UITabMainCaptain::PageShown() const {
    const zuSystem::zuScrollRect* scroll = m_scrollRectObject.get();
    return scroll && scroll->enabled();
}

void UITabMainCaptain::Awake() {
    zuTabParts::Awake();
    // Sized before the loop so that a bar keeps its template's index. A missing template or
    // component leaves a gap instead of shifting later keys onto the wrong command.
    m_barItems.assign(m_prefabItems.size(), {});
    m_scrollRectObject = dynamic_cast<zuSystem::zuScrollRect*>(m_scrollRect.get());
    engine::RectTransform* content = m_content.get();
    for (std::size_t k = 0; k < m_prefabItems.size(); ++k) {
        const std::shared_ptr<engine::ObjectTemplate>& prefab = m_prefabItems[k];
        if (!prefab || !content) continue;
        engine::GameObject* go = engine::Instantiate(*prefab, content->transform(), false);
        go->SetName(prefab->name());
        auto* item = go->GetComponent<zuSystem::zuIntBarItem>();
        if (!item) continue;
        const int key = static_cast<int>(k);
        // The command handlers find their command through this key.
        item->SetKey(key);
        m_barItems[k] = item;
        zuButton2* action = Button(item, 0);
        if (action) {
            if (zuSystem::zuScrollRect* scroll = m_scrollRectObject.get()) scroll->AddButton(action);
            if (key == kCaptainBar)
                action->AddClickButtonEvent([this](engine::GameObject* b) { OnCaptainLevelupButton(b); });
            else
                action->AddClickButtonEvent(
                    [this](engine::GameObject* b) { OnCaptainCommandLevelupButton(b); });
        }
        if (zuButton2* details = Button(item, 1)) {
            if (zuSystem::zuScrollRect* scroll = m_scrollRectObject.get()) scroll->AddButton(details);
            if (key == kCaptainBar)
                details->AddClickButtonEvent([this](engine::GameObject*) { OnCaptainMenuButton(); });
            else
                details->AddClickButtonEvent(
                    [this](engine::GameObject* b) { OnCaptainCommandMenuButton(b); });
        }
        // The stage note is written once here; later updates of the warp bar just show or hide it.
        if (key == kWarpBar) {
            const GDCommon* common = GamedataManager::GDCommon();
            SetText(item, 3, "TL_REACHING_STAGE", {common ? common->strCanWarpStageNo() : ""});
        }
    }
    Listen(true);
    // Only the guide scroll has per-frame work.
    SetUpdateIdle(true);
}

// Prepares an eased scroll that brings a command's bar into place; Update() then carries it out.
// The first two bars are needed to measure the pitch, so without either of them nothing happens.
void UITabMainCaptain::SetupGuideScrollPos(CaptainCommandDef _type) {
    const int key = static_cast<int>(_type);
    engine::RectTransform* content = m_content.get();
    zuSystem::zuIntBarItem* first = bar(kCaptainBar);
    zuSystem::zuIntBarItem* second = bar(kCaptainBar + 1);
    if (key < 0 || key >= static_cast<int>(m_barItems.size()) || !content || !first || !second) return;
    if (engine::Canvas* canvas = content->gameObject()->GetComponentInParent<engine::Canvas>())
        canvas->Layout();
    // The list's own bar pitch; the scroll view keeps the target within the list.
    const engine::RectTransform* a = first->GetComponent<engine::RectTransform>();
    const engine::RectTransform* b = second->GetComponent<engine::RectTransform>();
    if (!a || !b) return;
    // Positions fall down the list: bars at y = -100 and -260, for example, give a pitch of 160,
    // so key 3 aims at 480.
    const float pitch = a->anchoredPosition().y - b->anchoredPosition().y;
    m_guideWorkPos = content->anchoredPosition();
    m_beginGuidePos = m_guideWorkPos.y;
    float target = m_beginGuidePos;
    // The target is tried out first: the scroll view places the content, the position it allowed
    // is read back as the end point, and the content returns to where it was so the move can be
    // eased.
    if (zuSystem::zuScrollRect* scroll = m_scrollRectObject.get()) {
        scroll->StopMovement();
        scroll->SetContentAnchoredPosition({m_guideWorkPos.x, static_cast<float>(key) * pitch});
        target = content->anchoredPosition().y;
        content->SetAnchoredPosition(m_guideWorkPos);
    } else {
        target = static_cast<float>(key) * pitch;
    }
    m_endGuidePos = target;
    // Zero starts the clock; a negative value means no scroll is under way.
    m_elaspeadTime = 0;
    if (std::fabs(m_endGuidePos - m_beginGuidePos) < kGuideScrollSnap)
        content->SetAnchoredPosition({m_guideWorkPos.x, m_endGuidePos});
    SetUpdateIdle(false);
}

// Runs while a guide scroll is under way and puts itself to idle when it ends. After 0.25 of the
// 0.5 seconds t is 0.5, which easeOutQuad turns into 0.75 of the way: a scroll from 0 to 480
// stands at 360.
void UITabMainCaptain::Update() {
    engine::RectTransform* content = m_content.get();
    if (m_elaspeadTime < 0 || !content) {
        SetUpdateIdle(true);
        return;
    }
    m_elaspeadTime += engine::Time::deltaTime();
    const float t = std::min(1.0f, m_elaspeadTime / kGuideScrollSeconds);
    const float y =
        zuSystem::zuEaseUtility::Ease(m_beginGuidePos, m_endGuidePos, t, zuSystem::EaseType::easeOutQuad);
    content->SetAnchoredPosition({m_guideWorkPos.x, y});
    if (t >= 1) {
        m_elaspeadTime = -1;
        SetUpdateIdle(true);
    }
}

void UITabMainCaptain::OnDestroy() {
    Listen(false);
}

// The callbacks are bound to this page, so OnDestroy() must remove them. Wallet changes are not
// among these events; UITabMain passes them on through OnEvent().
void UITabMainCaptain::Listen(bool _on) {
    GameEvents::captainFriendBonusEvent.SetListener(
        GameEvents::CaptainFriendBonusEvent::Callback::Of<&UITabMainCaptain::OnCaptainFriendBonus>(this),
        kImmediate, _on);
    GameEvents::captainSkillLevelupEvent.SetListener(
        GameEvents::CaptainSkillLevelupEvent::Callback::Of<&UITabMainCaptain::OnCaptainSkillLevelup>(this),
        kImmediate, _on);
    GameEvents::captainSkillResetEvent.SetListener(
        GameEvents::CaptainSkillResetEvent::Callback::Of<&UITabMainCaptain::OnCaptainSkillReset>(this),
        kImmediate, _on);
    GameEvents::memoryLevelupEvent.SetListener(
        GameEvents::MemoryLevelupEvent::Callback::Of<&UITabMainCaptain::OnMemoryLevelup>(this), kImmediate,
        _on);
    GameEvents::memoryLevelResetEvent.SetListener(
        GameEvents::MemoryLevelResetEvent::Callback::Of<&UITabMainCaptain::OnMemoryLevelReset>(this),
        kImmediate, _on);
}

// ---- Captain bar ----

void UITabMainCaptain::UpdateCaptainBarText() {
    zuSystem::zuIntBarItem* item = bar(kCaptainBar);
    if (!item) return;
    const int level = GRCaptain::captainLevel();
    const double cost = GRCaptain::ComputeCaptainLevelupMineralCost(m_levelupNum);
    if (engine::Image* portrait = BarSlots::Image(item, 0); portrait && !m_spriteCaptainCostume.empty()) {
        const int index = GRCaptain::captainCostumeIndex();
        // A costume index outside the list shows the first sprite; the test above makes sure there
        // is one.
        const bool inRange = index >= 0 && index < static_cast<int>(m_spriteCaptainCostume.size());
        BarSlots::SetIcon(portrait, m_spriteCaptainCostume[inRange ? static_cast<std::size_t>(index) : 0]);
    }
    SetText(item, 0, "TL_CAPTAIN_NAME");
    SetText(item, 1, "TL_LEVEL_VALUE_CUSTOM", {Decimal(level)});
    SetText(item, 2, gValue::Parse(GRCaptain::captainAtk(true), "F2"));
    SetText(item, 3, gValue::Parse(cost, "F2"));
    // A maxed bar says so and asks no price.
    ShowText(item, 3, level < CaptainMaxLevel());
    SetText(item, 4, level >= CaptainMaxLevel() ? "TL_LEVEL_MAX" : "TL_LEVEL_UP");
}

// Sets the level-up button by level and wallet; a price equal to the minerals held still buys.
// Without _updateText the price and gain stay, which suits a wallet change because it alters
// neither.
void UITabMainCaptain::UpdateCaptainBarButton(bool _updateText) {
    zuSystem::zuIntBarItem* item = bar(kCaptainBar);
    if (!item) return;
    const int level = GRCaptain::captainLevel();
    const int maxLevel = CaptainMaxLevel();
    const double cost = GRCaptain::ComputeCaptainLevelupMineralCost(m_levelupNum);
    if (zuButton2* action = Button(item, 0)) {
        if (level < maxLevel && cost <= GRInventory::mineral())
            action->On();
        else
            action->Disable();
    }
    if (!_updateText) return;
    SetText(item, 3, gValue::Parse(cost, "F2"));
    ShowText(item, 3, level < maxLevel);
    if (level >= maxLevel) {
        SetText(item, 4, "TL_LEVEL_MAX");
        ShowText(item, 5, false);
        return;
    }
    SetText(item, 4, "TL_LEVEL_UP");
    ShowText(item, 5, true);
    // The gain stops at the maximum: at level 95 of 100 with a step of 10 it is the attack at 100
    // less that at 95.
    const double gain = GRCaptain::ComputeCaptainAtk(std::min(maxLevel, level + m_levelupNum)) -
                        GRCaptain::ComputeCaptainAtk(level);
    SetText(item, 5, "TL_EFFECT_VALUE_001", {gValue::Parse(gain, "F2")});
}

// ---- Command bars ----

void UITabMainCaptain::UpdateCaptainCommandBarText(int _index) {
    zuSystem::zuIntBarItem* item = bar(_index);
    const GDCaptainCommand::Data* row = CommandRow(_index);
    if (!item || !row) return;
    const auto type = static_cast<CaptainCommandDef>(_index);
    const int level = GRCaptain::GetCaptainCommandLevel(type);
    if (_index == kWarpBar) {
        SetText(item, 0, "TL_LEVEL_VALUE_CUSTOM", {"1"});
    } else {
        // A command not yet unlocked is at level 0 but shows the values it will have at level 1.
        const int shown = std::max(1, level);
        SetText(item, 0, "TL_LEVEL_VALUE_CUSTOM", {Decimal(shown)});
        SetText(item, 1, row->effectLabel,
                {gValue::Parse(GRCaptain::CaptainCommandEffectValue(*row, shown), "F1")});
        SetText(item, 2, "TL_COMMAND_MENU_NEED_ENERGY_ICON",
                {Decimal(GRCaptain::CaptainCommandNeedEnergy(*row, shown))});
    }
    BarSlots::SetIcon(BarSlots::Image(item, 0),
                      kit::Icons::Get(level > 0 ? row->icon : "img_command_lock_l"));
}

// Chooses among three button states: disabled when maxed, below the unlock level or too dear, Off
// for a command that can be unlocked now, On for one that can be raised. The warp bar has its own
// conditions and text slots, hence its own method.
void UITabMainCaptain::UpdateCaptainCommandBarButton(int _index, bool _updateText) {
    if (_index == kWarpBar) return UpdateCaptainCommandFTLBarButton(_index, _updateText);
    zuSystem::zuIntBarItem* item = bar(_index);
    const GDCaptainCommand::Data* row = CommandRow(_index);
    if (!item || !row) return;
    const auto type = static_cast<CaptainCommandDef>(_index);
    const double cost = GRCaptain::ComputeCaptainCommandLevelupMineralCost(type, 1);
    const int captainLevel = GRCaptain::captainLevel();
    const int level = GRCaptain::GetCaptainCommandLevel(type);
    const int maxLevel = row->maxLevel;
    const int unlockLevel = row->unlockLevel;
    if (zuButton2* action = Button(item, 0)) {
        if (level >= maxLevel || captainLevel < unlockLevel || cost > GRInventory::mineral())
            action->Disable();
        else if (level == 0)
            action->Off();
        else
            action->On();
    }
    if (!_updateText) return;
    SetText(item, 3, gValue::Parse(cost, "F2"));
    ShowText(item, 3, level < maxLevel);
    // A maxed command hides the note in slot 5 and an owned one shows its next gain there. One
    // still locked shows the captain level it needs, or its gain once that level is reached.
    if (level >= 1 && captainLevel >= unlockLevel) {
        if (level == maxLevel) {
            SetText(item, 4, "TL_LEVEL_MAX");
            ShowText(item, 5, false);
            return;
        }
        SetText(item, 4, "TL_LEVEL_UP");
        ShowText(item, 5, true);
    } else {
        SetText(item, 4, "TL_UNLOCK");
        ShowText(item, 5, true);
        if (captainLevel < unlockLevel) {
            SetText(item, 5, "TL_UNLOCK_LEVEL", {Decimal(unlockLevel)});
            return;
        }
    }
    // The next level's gain; for a locked command the step from level 1 to 2.
    const int a = std::max(0, std::min(maxLevel - 1, level - 1));
    // a and b count from 0 and the effect's levels from 1: level 3 of 10 gives a = 2 and b = 3, so
    // the gain is level 4 less level 3. With a maximum of 1 both are 0 and so is the gain.
    const int b = std::min(maxLevel - 1, a + 1);
    const double gain =
        GRCaptain::CaptainCommandEffectValue(*row, b + 1) - GRCaptain::CaptainCommandEffectValue(*row, a + 1);
    // Rounded to one decimal: 2.34 becomes 23.4, then 23, then 2.3.
    SetText(item, 5, row->effectShortLabel, {engine::FormatNumber(std::nearbyint(gain * 10) / 10, "")});
}

// Here the stage reached decides, not the captain's level or the wallet. A level of 1 or more
// reads as maxed, and the stage note shows while the command is locked and the stage not yet
// reached.
void UITabMainCaptain::UpdateCaptainCommandFTLBarButton(int _index, bool _updateText) {
    zuSystem::zuIntBarItem* item = bar(_index);
    const GDCaptainCommand::Data* row = CommandRow(_index);
    if (!item || !row) return;
    const GDCommon* common = GamedataManager::GDCommon();
    const int level = GRCaptain::GetCaptainCommandLevel(CaptainCommandDef::CaptainCmd_FTL);
    const bool reached = GRStage::stageNo() >= (common ? common->canWarpStageNo() : 0);
    if (zuButton2* action = Button(item, 0)) {
        if (level >= row->maxLevel || !reached)
            action->Disable();
        else if (level == 0)
            action->Off();
        else
            action->On();
    }
    if (!_updateText) return;
    if (level >= 1) {
        SetText(item, 2, "TL_LEVEL_MAX");
        ShowText(item, 3, false);
    } else {
        SetText(item, 2, "TL_UNLOCK");
        ShowText(item, 3, !reached);
    }
}

// Starts at 1, past the captain's bar; a missing bar or row is skipped by the methods called.
void UITabMainCaptain::AllUpdateCaptainCommandBar() {
    for (int k = 1; k < kBarNum; ++k) {
        UpdateCaptainCommandBarText(k);
        UpdateCaptainCommandBarButton(k, true);
    }
}

void UITabMainCaptain::AllUpdateCaptainCommandBarButton(bool _updateText) {
    for (int k = 1; k < kBarNum; ++k) UpdateCaptainCommandBarButton(k, _updateText);
}

// ---- Taps ----

void UITabMainCaptain::OnCaptainLevelupButton(engine::GameObject*) {
    SoundManager::Play(SoundDataID::LevelupSE);
    // The wallet raises its event inside the level-up: the page redraws itself just after.
    const int before = GRCaptain::captainLevel();
    m_levelup = true;
    GRCaptain::CaptainLevelUp(m_levelupNum);
    // Cleared here as well, since OnEvent() clears it only when a mineral event came; left set, it
    // would swallow the redraw of the next wallet change.
    m_levelup = false;
    UpdateCaptainBarText();
    UpdateCaptainBarButton(true);
    // A command whose unlock level was just passed loses its "Unlocks at" note: its texts are redrawn.
    const int after = GRCaptain::captainLevel();
    for (int k = 1; k < kBarNum; ++k) {
        const GDCaptainCommand::Data* row = CommandRow(k);
        // Going from level 45 to 55 passes an unlock level of 50 and redraws that bar's texts,
        // while one at 60 gets just its button state.
        UpdateCaptainCommandBarButton(k, row && before < row->unlockLevel && row->unlockLevel <= after);
    }
}

// The command comes from the tapped bar's key, so one handler serves the command bars; a button
// outside a bar buys nothing.
void UITabMainCaptain::OnCaptainCommandLevelupButton(engine::GameObject* _button) {
    SoundManager::Play(SoundDataID::LevelupSE);
    zuSystem::zuIntBarItem* item = BarSlots::RowOfButton(_button);
    if (!item) return;
    const int key = item->key();
    // Commands always rise one level; the multiplier is the captain's.
    m_levelup = true;
    GRCaptain::CaptainCommandLevellUp(static_cast<CaptainCommandDef>(key), 1);
    m_levelup = false;
    // The purchase may change what the captain's bar and the other commands can afford but not
    // their prices, so they get new button states without new texts.
    UpdateCaptainBarButton(false);
    UpdateCaptainCommandBarText(key);
    UpdateCaptainCommandBarButton(key, true);
    for (int k = 1; k < kBarNum; ++k)
        if (k != key) UpdateCaptainCommandBarButton(k, false);
}

void UITabMainCaptain::OnCaptainCommandMenuButton(engine::GameObject* _button) {
    // The details button is the bar itself.
    if (const auto* item = _button ? _button->GetComponent<zuSystem::zuIntBarItem>() : nullptr)
        CaptainCommandMenuController::Show(static_cast<CaptainCommandDef>(item->key()));
}

// ---- Events ----

void UITabMainCaptain::OnEvent(int _eventID) {
    switch (_eventID) {
        case UITabMain::ON_CHANGED_MINERAL:
            // A hidden page skips the work, as OnShowing() redraws it in full. During a purchase
            // the tap handler redraws afterwards, so the event is passed over too.
            if (PageShown() && !m_levelup) {
                UpdateCaptainBarButton(false);
                AllUpdateCaptainCommandBarButton(false);
            }
            m_levelup = false;
            break;
        case UITabMain::ON_CHANGED_LEVEL_NUMS:
            // The captain's price and gain depend on the multiplier, so both are redrawn; command
            // bars rise one level at a time and stay as they are.
            m_levelupNum = UITabMain::GetLevelNums(UITabMain::TAB_CAPTAIN);
            UpdateCaptainBarButton(true);
            break;
        default:
            break;
    }
}

void UITabMainCaptain::OnCaptainFriendBonus() {
    if (PageShown()) UpdateCaptainBarText();
}

void UITabMainCaptain::OnCaptainMenuButton() {
    CaptainMenuController::Show(nullptr);
}

// Two skills feed a figure on this page: one the mineral drop command's text, the other the
// captain's bar. Other skills redraw nothing.
void UITabMainCaptain::OnCaptainSkillLevelup(CaptainSkillEffectDef _skill, int) {
    if (_skill == CaptainSkillEffectDef::CS_MineralCollect)
        UpdateCaptainCommandBarText(static_cast<int>(CaptainCommandDef::CaptainCmd_MineralDrop));
    else if (_skill == CaptainSkillEffectDef::CS_PreciseShot)
        UpdateCaptainBarText();
}

void UITabMainCaptain::OnCaptainSkillReset() {
    UpdateCaptainBarText();
    UpdateCaptainCommandBarText(static_cast<int>(CaptainCommandDef::CaptainCmd_MineralDrop));
}

void UITabMainCaptain::OnMemoryLevelup() {
    UpdateCaptainBarText();
}

void UITabMainCaptain::OnMemoryLevelReset() {
    UpdateCaptainBarText();
}

// Redraws the captain's bar and the command bars, including what the event handlers passed over
// while the page was hidden.
void UITabMainCaptain::OnShowing() {
    zuTabParts::OnShowing();
    UpdateCaptainBarText();
    UpdateCaptainBarButton(true);
    AllUpdateCaptainCommandBar();
}

}  // namespace zuGame
