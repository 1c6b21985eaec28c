/*
 * Lists the crew in bond ranking order beside the captain's attack figures, and handles raising a
 * bond level with memories and resetting the levels for batteries. Show(true) makes or relabels
 * rows from GRCrew's ranking, and m_itemList records which crew a row shows; taps go by that
 * record. The ranking can change while the page is open, but rows keep their crew until Hide or
 * the next full Show matches them again. Level-ups and resets change the rules first and then
 * redraw the texts from them.
 */
#include "ui/menus/UITabCaptainStatus.h"

#include <cstddef>
#include <string>

#include "data/CrewDataAccessor.h"
#include "data/GDCommon.h"
#include "data/GDCrew.h"
#include "data/GamedataManager.h"
#include "data/SoundDataID.h"
#include "data/gValue.h"
#include "engine/core/Log.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuIconDatabase.h"
#include "framework/zuIntBarItem.h"
#include "framework/zuMenuControllerBase.h"
#include "framework/zuScrollRect.h"
#include "rules/GRCaptain.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GameEvents.h"
#include "rules/GameUtility.h"
#include "rules/SavedValue.h"
#include "stage/SoundManager.h"
#include "ui/hud/BarSlots.h"

namespace zuGame {
namespace {

using zuSystem::zuButton2;
using zuSystem::zuMenuControllerBase;

// The x is set in a smaller size and {0} takes the count, so 7 reads as x 7.
constexpr const char* kCountFormat = "<size=28>x</size> {0}";

void Write(const engine::Ref<zuSystem::zuGlyphTextPanel>& _label, const std::string& _text,
           const std::vector<std::string>& _args = {}) {
    if (zuSystem::zuGlyphTextPanel* label = _label.get()) label->SetLabel(_text, _args);
}

// State and tint change together, because On must also undo the tint that an earlier Disable left
// on the button.
void SetButton(zuButton2* _button, bool _on, engine::Color _offColor) {
    if (!_button) return;
    if (_on) {
        _button->On();
        _button->SetColor(engine::Color::white());
    } else {
        _button->Disable();
        _button->SetColor(_offColor);
    }
}

// For a button with a separate caption: the caption takes the tint and the button's own colour is
// not touched. `_offColor` has no effect when `_on` is true.
void SetCaptionedButton(const engine::Ref<zuButton2>& _button,
                        const engine::Ref<zuSystem::zuGlyphTextPanel>& _caption, bool _on,
                        engine::Color _offColor) {
    if (zuButton2* button = _button.get()) _on ? button->On() : button->Disable();
    if (zuSystem::zuGlyphTextPanel* caption = _caption.get())
        caption->SetColor(_on ? engine::Color::white() : _offColor);
}

std::string MemoryLevelText(CrewNameDef _crew) {
    return std::to_string(GRCrew::GetCrewMemoryLevel(_crew));
}

// Without the table this is 0. No bond level from 0 up is below that, so RefreshRowButtons then
// disables the rows.
int MemoryMaxLevel() {
    const GDCommon* common = GamedataManager::GDCommon();
    return common ? common->crewMemoryMaxLevel() : 0;
}

int MemoryResetCost() {
    const GDCommon* common = GamedataManager::GDCommon();
    return common ? common->crewMemoryResetBatteryCost() : 0;
}

}  // namespace

// Length of the usable front part of the ranking, which ends at the first Unknown or at a crew
// without data. A ranking of crew 4, crew 2, Unknown, crew 7 gives 2. Callers can index the
// ranking below this count without testing its entries again.
int UITabCaptainStatus::RankedCount() {
    const GRCrew::CrewMemoryOrderArray& orders = GRCrew::crewMemoryOrders();
    int count = 0;
    for (CrewNameDef crew : orders) {
        if (crew == CrewNameDef::Unknown) break;
        if (!GRCrew::CrewData(crew)) {
            // The count is taken again on full shows, hides and button refreshes, so the flag
            // keeps one bad slot from filling the log.
            if (!m_loggedBadRanking)
                engine::Log::Error("UITabCaptainStatus: bond ranking slot ", count, " names crew ",
                                   static_cast<int>(crew), ", which does not exist; the list ends there");
            m_loggedBadRanking = true;
            break;
        }
        ++count;
    }
    return count;
}

zuSystem::zuIntBarItem* UITabCaptainStatus::GetCrewMemoryItem(int _index) const {
    if (_index < 0 || _index >= static_cast<int>(m_itemList.size())) return nullptr;
    return m_itemList[static_cast<std::size_t>(_index)].item.get();
}

// The key is the row's index in m_itemList, by which OnMemoryLevelup finds the crew. Text 0 is the
// name, text 1 the bond level and image 0 the head. A crew without a table row gets an empty name
// and a null icon.
void UITabCaptainStatus::LabelRow(zuSystem::zuIntBarItem& _row, int _index, CrewNameDef _crew) {
    _row.SetKey(_index);
    const GDCrew* table = GamedataManager::GDCrew();
    const GDCrew::Data* data = table ? table->GetData(_crew) : nullptr;
    BarSlots::SetText(&_row, 0, data ? data->textLabel : "");
    BarSlots::SetText(&_row, 1, "TL_MEMORY_LEVEL_VALUE_CUSTOM", {MemoryLevelText(_crew)});
    BarSlots::SetIcon(BarSlots::Image(&_row, 0),
                      data ? zuSystem::zuIconDatabase::GetIcon(data->headIcon) : nullptr);
}

// Rows are reused between shows: with 3 rows made and 5 crew ranked, the first 3 are relabelled
// and 2 are added.
void UITabCaptainStatus::BuildRows() {
    const int count = RankedCount();
    const GRCrew::CrewMemoryOrderArray& orders = GRCrew::crewMemoryOrders();
    const bool haveMemory = GRInventory::memory() >= 1;
    for (int i = 0; i < count; ++i) {
        const CrewNameDef crew = orders[static_cast<std::size_t>(i)];
        // The index rises by one and a pass appends at most one row, so a new row lands exactly at
        // index i.
        if (i >= static_cast<int>(m_itemList.size())) {
            engine::GameObject* content = m_content.get();
            if (!m_crewMemoryPrefab || !content) return;
            engine::GameObject* go = engine::Instantiate(*m_crewMemoryPrefab, content->transform(), false);
            auto* row = go->GetComponent<zuSystem::zuIntBarItem>();
            if (!row) {
                engine::Log::Error(
                    "UITabCaptainStatus: the crew row template has no row; no rows are listed");
                // The copy is already under the list's content, so it is removed before leaving;
                // otherwise another blank one would stay there at every full show.
                engine::Destroy(go);
                return;
            }
            row->SetKey(i);
            if (zuButton2* button = BarSlots::Button(row, 0)) {
                // Named by its row, so each can be told apart.
                button->gameObject()->SetName("MemoryLevelup" + std::to_string(i));
                // Connected once, when the row is made, so a reused row does not answer one tap
                // twice. The handler holds a plain pointer to this page, which must therefore
                // outlive the button.
                button->AddClickButtonEvent([this](engine::GameObject* b) { OnMemoryLevelup(b); });
                if (zuSystem::zuScrollRect* scroll = m_scrollRectMemory.get()) scroll->AddButton(button);
            }
            m_itemList.push_back({crew, row});
        }
        Item& item = m_itemList[static_cast<std::size_t>(i)];
        // Set for reused rows too, as the ranking may now name another crew for this place.
        item.type = crew;
        zuSystem::zuIntBarItem* row = item.item.get();
        if (!row) continue;
        LabelRow(*row, i, crew);
        SetButton(BarSlots::Button(row, 0), haveMemory, zuMenuControllerBase::s_gray_444444FF);
    }
}

// A costume index outside the list falls back to the first picture: with 4 pictures, both 4 and -1
// show picture 0. An empty list has no first picture, so the image is then left alone.
void UITabCaptainStatus::DrawCaptainPicture() {
    engine::Image* picture = m_captainInfo.imgeCaptain.get();
    if (!picture || m_spriteCaptainCostume.empty()) return;
    const int index = GRCaptain::captainCostumeIndex();
    const bool inRange = index >= 0 && index < static_cast<int>(m_spriteCaptainCostume.size());
    if (!inRange && !m_loggedBadCostume) {
        engine::Log::Error("UITabCaptainStatus: captain costume ", index,
                           " has no picture; the first is shown");
        m_loggedBadCostume = true;
    }
    BarSlots::SetIcon(picture, m_spriteCaptainCostume[inRange ? static_cast<std::size_t>(index) : 0]);
}

void UITabCaptainStatus::DrawAttack() {
    Write(m_captainInfo.tlDPS, gValue::Parse(GRCaptain::captainAtk(true), "F2"));
    Write(m_captainInfo.tlSkill, "TL_EFFECT_VALUE_004",
          {gValue::Parse(GameUtility::CaptainSkillAtk(), "F2")});
}

void UITabCaptainStatus::DrawMemoryBonus() {
    Write(m_captainInfo.tlMemory, "TL_EFFECT_VALUE_004",
          {gValue::Parse(GameUtility::CaptainMemoryAtk(), "F2")});
}

void UITabCaptainStatus::DrawMemoryNum() {
    Write(m_tlHaveMemoryNum, GRInventory::strMemory());
}

void UITabCaptainStatus::Show(bool _update) {
    if (zuSystem::zuScrollRect* scroll = m_scrollRectMemory.get()) scroll->SetEnabled(true);
    // The short way back to the page: the total and the skill share are refreshed, while the rows
    // and the other figures stay as last drawn.
    if (!_update) {
        DrawAttack();
        return;
    }
    BuildRows();
    // A reset has something to give back once at least one level-up is counted.
    SetCaptionedButton(m_btnMemoryReset, m_tlDoMemoryReset, GRPlaylog::totalMemoryLevelupNum() > 0,
                       zuMenuControllerBase::s_gray_444444FF);
    DrawCaptainPicture();
    Write(m_captainInfo.tlLevel, "TL_LEVEL_VALUE_CUSTOM", {std::to_string(GRCaptain::captainLevel())});
    Write(m_captainInfo.tlBase, GRCaptain::GetCaptainBaseAtkString());
    DrawAttack();
    Write(m_captainInfo.tlModule, "TL_EFFECT_VALUE_004",
          {gValue::Parse(GameUtility::CaptainModuleAtk(), "F2")});
    Write(m_captainInfo.tlHyperCore, "TL_EFFECT_VALUE_004",
          {gValue::Parse(GameUtility::CaptainHyperCoreAtk(), "F2")});
    DrawMemoryBonus();
    DrawMemoryNum();
}

// With rows showing A, B and a ranking that is now B, A, both are relabelled here; a row whose
// crew still matches is skipped.
void UITabCaptainStatus::Hide() {
    const GRCrew::CrewMemoryOrderArray& orders = GRCrew::crewMemoryOrders();
    const int count = RankedCount();
    for (int i = 0; i < count && i < static_cast<int>(m_itemList.size()); ++i) {
        Item& item = m_itemList[static_cast<std::size_t>(i)];
        const CrewNameDef crew = orders[static_cast<std::size_t>(i)];
        if (item.type == crew) continue;
        if (zuSystem::zuIntBarItem* row = item.item.get()) LabelRow(*row, i, crew);
        // Must change along with the label: a tap raises the crew recorded here, not the one the
        // text names.
        item.type = crew;
    }
    if (zuSystem::zuScrollRect* scroll = m_scrollRectMemory.get()) scroll->SetEnabled(false);
}

void UITabCaptainStatus::RefreshRowButtons() {
    const int maxLevel = MemoryMaxLevel();
    const bool haveMemory = GRInventory::memory() > 0;
    const int count = RankedCount();
    for (int i = 0; i < count && i < static_cast<int>(m_itemList.size()); ++i) {
        const Item& item = m_itemList[static_cast<std::size_t>(i)];
        // The level is read for the crew the row shows, as its place in the ranking may have
        // moved. With a maximum of 10, level 9 and one memory give a live button; level 10 or no
        // memory does not.
        const bool live = GRCrew::GetCrewMemoryLevel(item.type) < maxLevel && haveMemory;
        SetButton(BarSlots::Button(item.item.get(), 0), live, zuMenuControllerBase::s_gray_444444FF);
    }
}

// The path runs from the button to its row, by the row's key to the item, and from there to the
// crew. A key outside the list ends the tap without effect.
void UITabCaptainStatus::OnMemoryLevelup(engine::GameObject* _button) {
    zuSystem::zuIntBarItem* row = BarSlots::RowOfButton(_button);
    if (!row || row->key() < 0 || row->key() >= static_cast<int>(m_itemList.size())) return;
    const CrewNameDef crew = m_itemList[static_cast<std::size_t>(row->key())].type;
    // Tested ahead of the sound and the rule, so a tap without memories changes nothing.
    if (GRInventory::memory() <= 0) return;
    SoundManager::Play(SoundDataID::LevelupSE);
    const int level = GRCrew::CrewMemoryLevelUp(crew);
    DrawMemoryNum();
    BarSlots::SetText(row, 1, "TL_MEMORY_LEVEL_VALUE_CUSTOM", {std::to_string(level)});
    DrawMemoryBonus();
    Write(m_captainInfo.tlDPS, gValue::Parse(GRCaptain::captainAtk(true), "F2"));
    if (zuButton2* reset = m_btnMemoryReset.get(); reset && reset->state() == zuButton2::State::DISABLE)
        SetCaptionedButton(m_btnMemoryReset, m_tlDoMemoryReset, true, engine::Color::white());
    const GRCrew::CrewMemoryOrderArray& orders = GRCrew::crewMemoryOrders();
    // The crew is searched for in the ranking, not taken from the row's key, because the rows can
    // lag behind: after an earlier move, the row with key 4 may show the crew now in slot 3. If
    // the ranking does not hold the crew, -1 is passed on.
    int slot = -1;
    for (std::size_t i = 0; i < orders.size(); ++i)
        if (orders[i] == crew) {
            slot = static_cast<int>(i);
            break;
        }
    GRCrew::UpdatMemoryOrders(slot);
    // The listed rows are all tested again, not just the tapped one, because they draw on one
    // memory count: at 0 none of them can be raised.
    RefreshRowButtons();
    GameEvents::memoryLevelupEvent.Invoke();
}

void UITabCaptainStatus::OnResetMenu(CaptainMenuController::ResetInfo& _info) {
    const int cost = MemoryResetCost();
    const bool allowed = cost <= GRInventory::battery();
    Write(_info.m_tlResetInfo,
          allowed ? "TL_CAPTAIN_MENU_SKILL_RESET_INFO_002" : "TL_DIALOG_CANNOT_CAPTAIN_SKILL_RESET_001");
    if (zuSystem::zuGlyphTextPanel* info = _info.m_tlResetInfo.get())
        info->SetColor(allowed ? engine::Color::white() : zuMenuControllerBase::s_red_DF213CFF);
    SetCaptionedButton(_info.m_btnReset, _info.m_tlDoReset, allowed, zuMenuControllerBase::s_gray_555555FF);
    if (engine::Image* get = _info.m_imgGet.get())
        BarSlots::SetIcon(get, zuSystem::zuIconDatabase::GetIcon("img_icon_bonds_s"));
    const GDCommon* common = GamedataManager::GDCommon();
    Write(_info.m_tlPayNum, kCountFormat, {common ? common->strCrewMemoryResetBatteryCost() : ""});
    // One memory comes back for each counted level-up, the same total that DoResetMenu adds.
    Write(_info.m_tlGetNum, kCountFormat, {std::to_string(GRPlaylog::totalMemoryLevelupNum())});
}

void UITabCaptainStatus::DoResetMenu() {
    // The price is tested again: the batteries may have been spent since the panel opened.
    const int cost = MemoryResetCost();
    if (GRInventory::battery() < cost) {
        engine::Log::Warning("UITabCaptainStatus: the bond reset is refused; ", cost,
                             " batteries are needed");
        return;
    }
    GRPlaylog::totalResetMemoryLevelNum(CountUp(GRPlaylog::totalResetMemoryLevelNum()));
    SoundManager::Play(SoundDataID::TapSE);
    // Record and text both go by the crew the row shows, so they agree even when the ranking has
    // changed since the rows were labelled.
    for (const Item& item : m_itemList) {
        if (CrewDataAccessor* record = GRCrew::GetCrewData(item.type)) record->memory = 1;
        BarSlots::SetText(item.item.get(), 1, "TL_MEMORY_LEVEL_VALUE_CUSTOM", {"1"});
    }
    GRCrew::LateUpdate();
    // Paid before the counter is cleared below, or the refund would be 0. With 7 level-ups counted
    // and a price of 3, memories rise by 7, batteries fall by 3 and the counter returns to 0.
    GRInventory::AddMemory(GRPlaylog::totalMemoryLevelupNum());
    GRInventory::SubBattery(cost);
    GRPlaylog::totalMemoryLevelupNum(0);
    DrawMemoryNum();
    DrawMemoryBonus();
    Write(m_captainInfo.tlDPS, gValue::Parse(GRCaptain::captainAtk(true), "F2"));
    // Nothing is left to give back now; the next level-up finds the button in its DISABLE state
    // and enables it again.
    SetCaptionedButton(m_btnMemoryReset, m_tlDoMemoryReset, false, zuMenuControllerBase::s_gray_555555FF);
    // Needs both the levels set back to 1 and the refunded memories, so it follows them: a row
    // that was disabled at the maximum level can become live again.
    RefreshRowButtons();
    GameEvents::memoryLevelResetEvent.Invoke();
}

}  // namespace zuGame
