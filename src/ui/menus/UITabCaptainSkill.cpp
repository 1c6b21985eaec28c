/*
 * Draws and drives the captain skill tree over levels and points kept by GRCaptainSkill and
 * GRInventory; what the page tracks itself is the index of the selected node. Awake sets the
 * nodes' states from the current levels, and Show(true) returns to the first node and redraws the
 * panel. A tap on a node moves the selection; a level-up changes the rules first, then the page,
 * and then raises an event. A reset passes through OnResetMenu, which fills the confirm panel, and
 * DoResetMenu, which tests the price again.
 */
#include "ui/menus/UITabCaptainSkill.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "data/GDCaptainSkill.h"
#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "data/SoundDataID.h"
#include "data/gValue.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuIconDatabase.h"
#include "framework/zuMenuControllerBase.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRInventory.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "stage/SoundManager.h"
#include "ui/hud/BarSlots.h"
#include "ui/menus/CaptainSkillButton.h"

namespace zuGame {
namespace {

using zuSystem::zuButton2;
using zuSystem::zuGlyphTextPanel;
using zuSystem::zuMenuControllerBase;

// Markup for the pay and get counts: a small x, then the number in place of {0}, so 30 reads as x
// 30.
constexpr const char* kCountFormat = "<size=28>x</size> {0}";

void Write(const engine::Ref<zuGlyphTextPanel>& _label, const std::string& _text,
           const std::vector<std::string>& _args = {}) {
    if (zuGlyphTextPanel* label = _label.get()) label->SetLabel(_text, _args);
}

void ShowLabel(const engine::Ref<zuGlyphTextPanel>& _label, bool _show) {
    if (zuGlyphTextPanel* label = _label.get()) label->SetEnable(_show);
}

// Row t - 1 belongs to skill t, so skill 1 reads row 0. Null without the table, so callers test
// the result.
const GDCaptainSkill::Data* RowOf(CaptainSkillEffectDef _type) {
    const GDCaptainSkill* table = GamedataManager::GDCaptainSkill();
    return table ? table->GetData(static_cast<int>(_type) - 1) : nullptr;
}

std::string EffectText(CaptainSkillEffectDef _type, int _level) {
    return gValue::Parse(GRCaptainSkill::GetSkillEffectValue(_type, _level), "F2");
}

// What one more level adds, not the next level's value: with 1.5 at level 1 and 2.25 at level 2,
// level 1 gives 0.75. It reads `_level` + 1, so both callers use it below the maximum level.
std::string GainText(CaptainSkillEffectDef _type, int _level) {
    return gValue::Parse(GRCaptainSkill::GetSkillEffectValue(_type, _level + 1) -
                             GRCaptainSkill::GetSkillEffectValue(_type, _level),
                         "F2");
}

int ResetCost() {
    const GDCommon* common = GamedataManager::GDCommon();
    return common ? common->captainSkillResetBatteryCost() : 0;
}

}  // namespace

// Null for an index outside the list, which covers the -1 that the selection holds before Awake.
CaptainSkillButton* UITabCaptainSkill::node(int _index) const {
    if (_index < 0 || _index >= static_cast<int>(m_skillButons.size())) return nullptr;
    return m_skillButons[static_cast<std::size_t>(_index)].get();
}

CaptainSkillButton* UITabCaptainSkill::NodeOf(CaptainSkillEffectDef _type) const {
    return node(static_cast<int>(_type) - 1);
}

CaptainSkillButton* UITabCaptainSkill::SelectedNode() const {
    return node(m_selectButtonIndex);
}

bool UITabCaptainSkill::IsSelected(CaptainSkillEffectDef _type) const {
    return static_cast<int>(_type) == m_selectButtonIndex + 1;
}

// Makes the skills that `_type` leads to learnable by switching their nodes to Off, the state
// between Disable (locked) and On (learned).
void UITabCaptainSkill::OpenLeadSkills(CaptainSkillEffectDef _type) {
    const GDCaptainSkill::Data* row = RowOf(_type);
    if (!row) return;
    // Capped by the list's real length: a row that states 3 leads but lists 2 opens 2.
    const int leads = std::min(row->maxLeadSkillNum, static_cast<int>(row->leadSkills.size()));
    for (int i = 0; i < leads; ++i)
        if (CaptainSkillButton* lead = NodeOf(row->leadSkills[static_cast<std::size_t>(i)])) lead->Off();
}

void UITabCaptainSkill::Awake() {
    // The raycaster sits on the button canvas's object; it is kept so that Show and Hide can
    // switch taps together with drawing.
    if (const engine::Canvas* canvas = m_canvasButton.get())
        m_raycasterButton = canvas->gameObject()->GetComponent<engine::CanvasRaycaster>();
    // Learnable from the start. If the first skill is already learned, the loop below switches its
    // node to On.
    if (CaptainSkillButton* first = node(0)) first->Off();
    const GDCaptainSkill* table = GamedataManager::GDCaptainSkill();
    const int rows = table ? table->GetDataCount() : 0;
    for (int i = 0; i < rows; ++i) {
        const GDCaptainSkill::Data* row = table->GetData(i);
        if (!row) continue;
        const int level = GRCaptainSkill::GetLevel(row->type);
        // An unlearned skill is passed over, so a node that an earlier row opened to Off stays
        // Off.
        if (level <= 0) continue;
        CaptainSkillButton* learned = NodeOf(row->type);
        if (!learned) {
            engine::Log::Error("UITabCaptainSkill: skill ", static_cast<int>(row->type),
                               " has no node; skipped");
            continue;
        }
        learned->On();
        learned->LevelUp(level);
        // A lead that is learned too and has a later row goes from Off to On when the loop reaches
        // it.
        OpenLeadSkills(row->type);
    }
    m_selectButtonIndex = 0;
}

// The caption is a label of its own, so its colour has to follow the button's state here.
void UITabCaptainSkill::SetResetButton(bool _on) {
    if (zuButton2* button = m_btnReset.get()) _on ? button->On() : button->Disable();
    if (zuGlyphTextPanel* caption = m_tlDoReset.get())
        caption->SetColor(_on ? engine::Color::white() : zuMenuControllerBase::s_gray_555555FF);
}

// With `_update` false the page becomes visible and tappable again with the selection and texts it
// had. With true the selection goes back to the first node before the cursor and the panel are
// drawn, since both read it.
void UITabCaptainSkill::Show(bool _update) {
    if (engine::Canvas* canvas = m_canvasButton.get()) canvas->SetEnabled(true);
    if (engine::CanvasRaycaster* raycaster = m_raycasterButton.get()) raycaster->SetEnabled(true);
    if (!_update) return;
    m_selectButtonIndex = 0;
    DrawSkillPoint();
    PlaceCursor();
    DrawSkillInfo();
    SetResetButton(GRCaptainSkill::CanSkillReset());
}

void UITabCaptainSkill::Hide() {
    if (engine::Canvas* canvas = m_canvasButton.get(); canvas && canvas->enabled()) canvas->SetEnabled(false);
    if (engine::CanvasRaycaster* raycaster = m_raycasterButton.get(); raycaster && raycaster->enabled())
        raycaster->SetEnabled(false);
}

void UITabCaptainSkill::DrawSkillPoint() {
    Write(m_tlHaveSkillPoint, GRInventory::strSkillPoint());
}

void UITabCaptainSkill::PlaceCursor() {
    engine::Image* cursor = m_imgSelectCursor.get();
    const CaptainSkillButton* selected = SelectedNode();
    // The cursor moves by hanging under the selected node's transform, so no position is computed
    // for it.
    if (cursor && selected) cursor->transform()->SetParent(selected->transform(), false);
}

void UITabCaptainSkill::DrawSkillInfo() {
    const CaptainSkillButton* selected = SelectedNode();
    if (!selected) return;
    const CaptainSkillEffectDef type = selected->skillType();
    const GDCaptainSkill::Data* row = RowOf(type);
    if (!row) {
        engine::Log::Error("UITabCaptainSkill: skill ", static_cast<int>(type), " has no table row");
        return;
    }
    const int level = GRCaptainSkill::GetLevel(type);
    const int max = GRCaptainSkill::GetMaxLevel(type);
    const int points = GRInventory::skillPoint();
    const int cost = GRCaptainSkill::GetSkillPointCost(type);
    // Points alone do not suffice: with 5 points and a price of 3, a node that cannot be unlocked
    // still gives false.
    const bool affordable = points >= cost && selected->canUnlock();
    Write(m_skillInfo.tlName, row->nameLabel);
    Write(m_skillInfo.tlNeedSkillPoint, std::to_string(cost));
    // An unlearned skill has level 0 but is shown as level 1, here and in the effect value, so the
    // panel tells what learning it would give.
    Write(m_skillInfo.tlLevel, "TL_LEVEL_VALUE_CUSTOM", {std::to_string(std::max(1, level))});
    Write(m_skillInfo.tlEffectInfo, row->effectLabel);
    Write(m_skillInfo.tlEffectValue, row->effectValueLabel, {EffectText(type, std::max(1, level))});
    zuButton2* button = m_skillInfo.btnLevelup.get();
    if (level <= 0) {
        Write(m_skillInfo.tlLevelupTitle, "TL_MENU_COMMON_LEARN_SKILL");
        ShowLabel(m_skillInfo.tlLevelupValue, false);
        // Off marks a button that would learn the skill, and On in the next branch one that would
        // raise it. Disable stands for a refusal in both.
        if (button) affordable ? button->Off() : button->Disable();
    } else if (level < max) {
        Write(m_skillInfo.tlLevelupTitle, "TL_LEVEL_UP");
        ShowLabel(m_skillInfo.tlLevelupValue, true);
        Write(m_skillInfo.tlLevelupValue, row->shortValueLabel, {GainText(type, level)});
        if (button) affordable ? button->On() : button->Disable();
    } else {
        if (button) button->Disable();
        Write(m_skillInfo.tlLevelupTitle, "TL_LEVEL_MAX");
        ShowLabel(m_skillInfo.tlLevelupValue, false);
    }
}

// The sound answers the tap even when the selection stays. The new index comes from the node's own
// skill number, and it is taken over only if the list has a node there, so the cursor and the
// panel have something to draw.
void UITabCaptainSkill::OnSelectSkillButton(engine::GameObject* _node) {
    SoundManager::Play(SoundDataID::TapSE);
    const CaptainSkillButton* tapped = _node ? _node->GetComponent<CaptainSkillButton>() : nullptr;
    if (!tapped || IsSelected(tapped->skillType())) return;
    const int index = static_cast<int>(tapped->skillType()) - 1;
    if (!node(index)) return;
    m_selectButtonIndex = index;
    PlaceCursor();
    DrawSkillInfo();
}

void UITabCaptainSkill::OnLevelupButton() {
    const CaptainSkillButton* selected = SelectedNode();
    if (!selected) return;
    const CaptainSkillEffectDef type = selected->skillType();
    // Tested again at the tap: the rule takes the points without looking.
    if (!selected->canUnlock() || GRInventory::skillPoint() < GRCaptainSkill::GetSkillPointCost(type)) return;
    SoundManager::Play(SoundDataID::LevelupSE);
    // The new level comes back. At zero or less the page is not redrawn and no event is raised,
    // though the sound has already played.
    const int level = GRCaptainSkill::LevelUp(type);
    if (level <= 0) return;
    DrawAfterLevelup(type, level);
    GameEvents::captainSkillLevelupEvent.Invoke(type, level);
}

// Redraws what a level-up changes; the name and effect description do not depend on the level and
// are left alone. `_type` must be the selected skill, because the node updated is the selected
// one.
void UITabCaptainSkill::DrawAfterLevelup(CaptainSkillEffectDef _type, int _level) {
    const GDCaptainSkill::Data* row = RowOf(_type);
    CaptainSkillButton* selected = SelectedNode();
    if (!row || !selected) return;
    const int max = GRCaptainSkill::GetMaxLevel(_type);
    // Read after the rule has run, so these are the points left and the price of the next level.
    // From 5 points, a level that took 2 leaves 3, and a next price of 4 disables the button.
    const int points = GRInventory::skillPoint();
    const int cost = GRCaptainSkill::GetSkillPointCost(_type);
    Write(m_skillInfo.tlLevel, "TL_LEVEL_VALUE_CUSTOM", {std::to_string(_level)});
    Write(m_skillInfo.tlNeedSkillPoint, std::to_string(cost));
    DrawSkillPoint();
    // There is now a level to give back, so a disabled reset button is woken; one already enabled
    // is not touched.
    if (zuButton2* reset = m_btnReset.get(); reset && reset->state() == zuButton2::State::DISABLE)
        SetResetButton(true);
    Write(m_skillInfo.tlEffectValue, row->effectValueLabel, {EffectText(_type, _level)});
    zuButton2* button = m_skillInfo.btnLevelup.get();
    if (_level < max) {
        ShowLabel(m_skillInfo.tlLevelupValue, true);
        Write(m_skillInfo.tlLevelupValue, row->shortValueLabel, {GainText(_type, _level)});
        if (button) (points < cost || !selected->canUnlock()) ? button->Disable() : button->On();
        // The title has to change at the step from 0 to 1; at later levels it already reads this
        // way.
        if (_level == 1) Write(m_skillInfo.tlLevelupTitle, "TL_LEVEL_UP");
    } else {
        ShowLabel(m_skillInfo.tlLevelupValue, false);
        Write(m_skillInfo.tlLevelupTitle, "TL_LEVEL_MAX");
        if (button) button->Disable();
    }
    // Leads open once, at the first level. Opening them again at level 2 would put leads learned
    // in the meantime back to Off.
    if (_level == 1) OpenLeadSkills(_type);
    selected->LevelUp(_level);
}

// The button state set here is a snapshot of the battery count at opening, which is why
// DoResetMenu does not rely on it.
void UITabCaptainSkill::OnResetMenu(CaptainMenuController::ResetInfo& _info) {
    const bool allowed = ResetCost() <= GRInventory::battery();
    Write(_info.m_tlResetInfo,
          allowed ? "TL_CAPTAIN_MENU_SKILL_RESET_INFO_001" : "TL_DIALOG_CANNOT_CAPTAIN_SKILL_RESET_001");
    if (zuGlyphTextPanel* info = _info.m_tlResetInfo.get())
        info->SetColor(allowed ? engine::Color::white() : zuMenuControllerBase::s_red_DF213CFF);
    if (zuButton2* confirm = _info.m_btnReset.get()) allowed ? confirm->On() : confirm->Disable();
    if (zuGlyphTextPanel* caption = _info.m_tlDoReset.get())
        caption->SetColor(allowed ? engine::Color::white() : zuMenuControllerBase::s_gray_555555FF);
    BarSlots::SetIcon(_info.m_imgGet.get(), zuSystem::zuIconDatabase::GetIcon("img_icon_skillpoint_s"));
    const GDCommon* common = GamedataManager::GDCommon();
    Write(_info.m_tlPayNum, kCountFormat, {common ? common->strCaptainSkillResetBatteryCost() : ""});
    Write(_info.m_tlGetNum, kCountFormat, {std::to_string(GRCaptainSkill::SkillResetRecoverNum())});
}

void UITabCaptainSkill::DoResetMenu() {
    if (GRInventory::battery() < ResetCost()) {
        engine::Log::Warning("UITabCaptainSkill: the skill reset is refused; ", ResetCost(),
                             " batteries are needed");
        return;
    }
    // Taken before the reset, since the count is compared across it. With 10 before and 12 after,
    // enemy number 11 was past the last enemy and becomes 13, again one past the count; enemy
    // number 10 is not above 10 and stays.
    const int before = GRStage::ComputeEnemyNum(GRStage::stageNo());
    SoundManager::Play(SoundDataID::TapSE);
    GRCaptainSkill::SkillReset();
    const int after = GRStage::ComputeEnemyNum(GRStage::stageNo());
    // The stage's boss stays due when the reset changes the enemy count.
    if (after != before && GRStage::enemyNo() > before) GRStage::enemyNo(after + 1);
    const GDCaptainSkill* table = GamedataManager::GDCaptainSkill();
    const int rows = table ? table->GetDataCount() : 0;
    // The nodes are locked first and the first one reopened afterwards; the other order would
    // leave the whole tree locked.
    for (int i = 0; i < rows; ++i)
        if (const GDCaptainSkill::Data* row = table->GetData(i))
            if (CaptainSkillButton* locked = NodeOf(row->type)) locked->Disable();
    if (CaptainSkillButton* first = node(0)) first->Off();
    // Set before the draws, because DrawSkillInfo and PlaceCursor both work on the selected node.
    m_selectButtonIndex = 0;
    DrawSkillInfo();
    PlaceCursor();
    DrawSkillPoint();
    SetResetButton(false);
    GameEvents::captainSkillResetEvent.Invoke();
}

}  // namespace zuGame
