/*
 * Builds one list row per achievement when the menu is created, then redraws those rows from the
 * current state of the rules. A row's key is its table index and its achievement type is that key
 * plus one, which ties drawing, claiming and lookup together. A show redraws the whole list; while
 * the menu is open, game events redraw single rows and the critical-hit count is polled in Update.
 * A claim pays first, then raises the level, then redraws its row with the new level.
 */
#include "ui/menus/MissionMenuController.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "characters/CharacterManager.h"
#include "data/GDAchievement.h"
#include "data/GamedataManager.h"
#include "data/SoundDataID.h"
#include "data/gValue.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuMenuDatabaseManager.h"
#include "rules/GRAchievement.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GameEvents.h"
#include "stage/ItemManager.h"
#include "stage/SoundManager.h"
#include "ui/hud/BarSlots.h"

namespace zuGame {
namespace {

using zuSystem::zuIntBarItem;
constexpr zuSystem::EventTime kImmediate = zuSystem::EventTime::Immediate;
// Handed over with the captain's position when the reward batteries are created.
constexpr float kBatteryRadius = 0.1f;
// The live rows: kills, boss kills, stages, minerals (table rows).
constexpr int kEnemyKillRow = 0;
// This and the other row constants are positions in the table, so moving a table row means
// changing its constant too.
constexpr int kBossKillRow = 1;
constexpr int kStageCountRow = 2;
constexpr int kMineralCollectRow = 12;

// Key 0 is type 1 and key 12 is type 13; GetCompleteItem goes the other way by subtracting one.
// This holds as long as the table lists its achievements in enum order.
AchievementTypeDef TypeOf(const zuIntBarItem& _row) {
    return static_cast<AchievementTypeDef>(_row.key() + 1);
}

// Searches the enum's name list. A value without a name gives an empty view, and Awake then falls
// back to a numbered object name.
std::string_view EnumName(AchievementTypeDef _type) {
    for (const auto& [name, value] : EnumMembers<AchievementTypeDef>::list)
        if (value == _type) return name;
    return {};
}

// The level's entry of a five-level array; a finished row reads the last.
int LevelIndex(int _level) {
    // With five levels the index stays within 0 to 4: level 2 reads entry 2, and the finished
    // level 5 reads entry 4 instead of running past the end.
    return std::clamp(_level, 0, GDAchievement::kLevelNum - 1);
}

}  // namespace

// ---- static operations ----

void MissionMenuController::Show() {
    // The returned object is not used: Awake of the new menu sets m_instance, so it must have run
    // by the time this call returns.
    if (!m_instance) zuSystem::zuMenuDatabaseManager::InstanceMenu(kTemplateName);
    if (MissionMenuController* menu = m_instance.get())
        menu->_Show();
    else
        engine::Log::Error("MissionMenuController: no \"", kTemplateName, "\" menu");
}

// A menu that is already closed is left alone, so no close sound is played for it.
void MissionMenuController::Hide() {
    if (MissionMenuController* menu = m_instance.get(); menu && menu->isShow()) menu->_Hide();
}

bool MissionMenuController::IsShow() {
    const MissionMenuController* menu = m_instance.get();
    return menu && menu->isShow();
}

zuIntBarItem* MissionMenuController::GetCompleteItem() {
    const MissionMenuController* menu = m_instance.get();
    const AchievementTypeDef type = GRAchievement::HasCompleteMission();
    if (!menu || type == AchievementTypeDef::Unknown) return nullptr;
    zuIntBarItem* row = menu->Row(static_cast<int>(type) - 1);
    // Logged through m_instance because `menu` points to a const object and logging records the
    // row in a member.
    if (!row) m_instance->LogMissingRow(static_cast<int>(type) - 1);
    return row;
}

// ---- life cycle ----

void MissionMenuController::Awake() {
    // The first menu keeps the instance; another one made while it exists does not replace it.
    if (!m_instance) m_instance = this;
    const GDAchievement* table = GamedataManager::GDAchievement();
    engine::GameObject* content = m_content.get();
    if (!m_prefabItem || !content) {
        engine::Log::Error("MissionMenuController: no row template or content; the list is empty");
    } else if (table) {
        // The click handlers capture this reference instead of a bare pointer and test it on each
        // click, so a click without a live menu does nothing.
        const engine::Ref<MissionMenuController> self(this);
        for (int i = 0; i < table->GetDataCount(); ++i) {
            engine::GameObject* go = engine::Instantiate(*m_prefabItem, content->transform(), false);
            auto* bar = go->GetComponent<zuIntBarItem>();
            // The rows share one template, so if one has no bar none will: the object just made is
            // destroyed and the loop ends.
            if (!bar) {
                engine::Log::Error("MissionMenuController: the row template has no bar");
                engine::Destroy(go);
                break;
            }
            const GDAchievement::Data* data = table->GetData(i);
            const std::string name(data ? EnumName(data->type) : std::string_view());
            go->SetName(name.empty() ? "Mission_" + std::to_string(i + 1) : name);
            bar->SetKey(i);
            if (zuSystem::zuButton2* claim = BarSlots::Button(bar, 0)) {
                // Named after its row, so each claim button can be told apart.
                claim->gameObject()->SetName(go->name() + "Claim");
                claim->AddClickButtonEvent([self](engine::GameObject* button) {
                    if (MissionMenuController* m = self.get()) m->OnCompleteButton(button);
                });
            }
            // Each pass adds one entry or ends the loop, even when the table gave no data for the
            // index. Position i in the list is therefore table row i, which Row relies on.
            m_barItems.emplace_back(bar);
        }
    }
    if (content) m_rtfContent = content->GetComponent<engine::RectTransform>();
    // Listening starts here and goes on while the menu is hidden, until OnDestroy; events that
    // arrive in between are dropped by RedrawLive.
    Listen(true);
    gameObject()->SetActive(false);
}

// The event callbacks are bound to this object, so they have to be taken off before it goes.
void MissionMenuController::OnDestroy() {
    Listen(false);
    zuMenuControllerBase::OnDestroy();
}

// Adding and removing share this one list, so a listener added here is also removed. A new live
// event needs only an entry here and its handler.
void MissionMenuController::Listen(bool _on) {
    GameEvents::enemyDeadEvent.SetListener(
        GameEvents::EnemyDeadEvent::Callback::Of<&MissionMenuController::OnEnemyDead>(this), kImmediate, _on);
    GameEvents::bossDeadEvent.SetListener(
        GameEvents::BossDeadEvent::Callback::Of<&MissionMenuController::OnBossDead>(this), kImmediate, _on);
    GameEvents::stageChangedEvent.SetListener(
        GameEvents::StageChangedEvent::Callback::Of<&MissionMenuController::OnStageChanged>(this), kImmediate,
        _on);
    GameEvents::mineralChangedEvent.SetListener(
        GameEvents::MineralChangedEvent::Callback::Of<&MissionMenuController::OnMineralChanged>(this),
        kImmediate, _on);
}

void MissionMenuController::OnCloseButton() {
    _Hide();
}

void MissionMenuController::_Show() {
    SoundManager::Play(SoundDataID::OpenDialogMenuSE);
    // The list returns to its start position on each show, wherever it was scrolled before.
    if (engine::RectTransform* content = m_rtfContent.get()) content->SetAnchoredPosition({0, 0});
    for (const auto& row : m_barItems)
        if (zuIntBarItem* bar = row.get()) RedrawRow(*bar);
    // Taken together with the full redraw, so Update reacts only to hits counted after this point.
    m_cacheCriticalHitNum = GRPlaylog::criticalHitNum();
    zuMenuControllerBase::_Show();
}

void MissionMenuController::_Hide() {
    SoundManager::Play(SoundDataID::CloseDialogMenuSE);
    zuMenuControllerBase::_Hide();
}

// No listener is registered for critical hits, so the count is compared on each update. Several
// hits between two updates cost a single redraw.
void MissionMenuController::Update() {
    zuMenuControllerBase::Update();
    if (!isShow() || GRPlaylog::criticalHitNum() == m_cacheCriticalHitNum) return;
    m_cacheCriticalHitNum = GRPlaylog::criticalHitNum();
    RedrawLive(kCriticalHitRow);
}

// ---- live rows ----

void MissionMenuController::OnEnemyDead(engine::Ref<Enemy>) {
    // The enemy passed in is not needed: the row asks GRAchievement for its progress afresh.
    RedrawLive(kEnemyKillRow);
}
void MissionMenuController::OnBossDead(engine::Ref<Enemy>) {
    RedrawLive(kBossKillRow);
}
void MissionMenuController::OnStageChanged() {
    RedrawLive(kStageCountRow);
}
void MissionMenuController::OnMineralChanged(double) {
    RedrawLive(kMineralCollectRow);
}

void MissionMenuController::RedrawLive(int _row) {
    // Nothing is lost by skipping a hidden menu, since the next _Show redraws the rows in full.
    if (!isShow()) return;
    if (zuIntBarItem* bar = Row(_row)) RedrawRow(*bar);
}

// Gives null for an index outside the list, negative ones included, so callers can pass a type
// minus one unchecked.
zuIntBarItem* MissionMenuController::Row(int _index) const {
    if (_index < 0 || static_cast<std::size_t>(_index) >= m_barItems.size()) return nullptr;
    return m_barItems[static_cast<std::size_t>(_index)].get();
}

// The index is clamped to the size of the bit set: with 32 bits, indexes from 31 up share the last
// bit and negative ones share bit 0. Of those sharing a bit, only the first is logged.
void MissionMenuController::LogMissingRow(int _index) {
    const auto bit =
        static_cast<std::size_t>(std::clamp(_index, 0, static_cast<int>(m_loggedRow.size()) - 1));
    if (m_loggedRow.test(bit)) return;
    m_loggedRow.set(bit);
    engine::Log::Warning("MissionMenuController: achievement row ", _index,
                         " has no table row or list row; skipped");
}

// ---- drawing a row ----

void MissionMenuController::RedrawRow(zuIntBarItem& _row) {
    const GDAchievement* table = GamedataManager::GDAchievement();
    const GDAchievement::Data* data = table ? table->GetData(_row.key()) : nullptr;
    if (!data) {
        LogMissingRow(_row.key());
        return;
    }
    // Read once and handed to the three steps, so they agree on the level. Each step that needs
    // table data looks it up itself, because a claim calls the steps directly.
    const int level = GRAchievement::GetAchievementLevel(TypeOf(_row));
    BarSlots::SetText(&_row, 0, data->textLabel);
    DrawReward(_row, level);
    DrawProgress(_row, level);
    DrawMedals(_row, level);
}

// The level counts the claims made, so it is also the index of the next reward: level 0 shows
// entry 0, and after the first claim entry 1 is shown.
void MissionMenuController::DrawReward(zuIntBarItem& _row, int _level) {
    const GDAchievement* table = GamedataManager::GDAchievement();
    const GDAchievement::Data* data = table ? table->GetData(_row.key()) : nullptr;
    if (!data) return;
    BarSlots::SetText(&_row, 2, "TL_EFFECT_VALUE_003",
                      {data->strBatteryArray[static_cast<std::size_t>(LevelIndex(_level))]});
}

// Puts the row into one of three states: finished, claimable or still waiting. With a target of
// 50, a progress of 20 disables the button and fills 0.4 of the bar; a progress of 60 turns the
// button on, and the share of 1.2 is cut to a full bar.
void MissionMenuController::DrawProgress(zuIntBarItem& _row, int _level) {
    const GDAchievement* table = GamedataManager::GDAchievement();
    const GDAchievement::Data* data = table ? table->GetData(_row.key()) : nullptr;
    if (!data) return;
    const double target = data->valueArray[static_cast<std::size_t>(LevelIndex(_level))];
    const double progress = GRAchievement::GetProgressValue(TypeOf(_row));
    zuSystem::zuButton2* claim = BarSlots::Button(&_row, 0);
    zuSystem::zuGlyphTextPanel* caption = BarSlots::Text(&_row, 3);
    // The level is tested before the progress, because a finished row can still stand past its
    // last target and would otherwise look claimable again.
    if (_level >= GRAchievement::kMaxLevel) {
        if (claim) {
            claim->Off();
            claim->SetInteractable(false);
        }
        // Nothing in this class brings the reward text and icon back or returns the caption to its
        // old place, so the finished state is treated as final.
        BarSlots::ShowText(&_row, 2, false);
        if (caption) {
            caption->SetLabel("TL_ACHIVEMENT_MENU_BUTTON_TITLE_001");
            if (auto* rect = caption->GetComponent<engine::RectTransform>())
                rect->SetAnchoredPosition(s_doneTextPos);
        }
        if (engine::Image* reward = BarSlots::Image(&_row, kRewardImage))
            reward->gameObject()->SetActive(false);
    } else if (progress >= target) {
        if (claim) claim->On();
        if (caption) caption->SetLabel("TL_MENU_COMMON_RECIEVE");
    } else if (claim) {
        claim->Disable();
    }
    // A target of 0 is reached at once: a full bar, never a division by zero.
    const double share = target > 0 ? progress / target : 1.0;
    if (engine::Image* bar = BarSlots::Image(&_row, kBarImage))
        bar->SetFillAmount(static_cast<float>(std::clamp(share, 0.0, 1.0)));
    BarSlots::SetText(&_row, 1, "TL_MENU_COMMON_PROGRESS",
                      {gValue::Parse(progress, "F2"), gValue::Parse(target, "F2")});
}

// Level 3 gives images 0 to 2 the first three sprites; the images above are not touched and keep
// the template's look. The upper bound on the level keeps k inside the sprite array.
void MissionMenuController::DrawMedals(zuIntBarItem& _row, int _level) {
    const std::shared_ptr<engine::Sprite>* medals[] = {
        &m_spriteMedal_001, &m_spriteMedal_002, &m_spriteMedal_003, &m_spriteMedal_004, &m_spriteMedal_005};
    const int reached = std::min(_level, GRAchievement::kMaxLevel);
    for (int k = 1; k <= reached; ++k) {
        engine::Image* medal = BarSlots::Image(&_row, static_cast<std::size_t>(k - 1));
        if (!medal) continue;
        BarSlots::SetIcon(medal, *medals[static_cast<std::size_t>(k - 1)]);
        // A medal won shows in its own colours.
        medal->color = engine::Color::white();
    }
}

// ---- claiming ----

void MissionMenuController::OnCompleteButton(engine::GameObject* _button) {
    zuIntBarItem* row = BarSlots::RowOfButton(_button);
    if (!row) return;
    const AchievementTypeDef type = TypeOf(*row);
    // A finished row is turned away before anything is paid or counted.
    if (GRAchievement::GetAchievementLevel(type) >= GRAchievement::kMaxLevel) return;
    // Tested again: a row drawn claimable whose count has since fallen pays nothing.
    if (!GRAchievement::HasCompleteMission(type)) {
        RedrawRow(*row);
        return;
    }
    SoundManager::Play(SoundDataID::LevelupSE);
    // Read before LevelUp, while the achievement still stands at the level being claimed. A reward
    // of 0 pays nothing, but the level rises all the same.
    const int batteries = GRAchievement::GetBatteryNum(type);
    if (batteries > 0) {
        // While the spawner is paused no pick-up is made: the batteries go to the wallet at once.
        if (ItemManager::IsPause())
            GRInventory::AddBattery(batteries);
        else
            ItemManager::CreateBonusBatteryByWorldPos(CharacterManager::captainPosition(), kBatteryRadius,
                                                      batteries, false);
    }
    // The row is redrawn against the next target at once. If the first two targets were 10 and 20,
    // a progress of 25 would leave the button on after the first claim, ready for the second.
    const int level = GRAchievement::LevelUp(type);
    DrawProgress(*row, level);
    DrawReward(*row, level);
    DrawMedals(*row, level);
    GRPlaylog::clearMissionNum(GRPlaylog::clearMissionNum() + 1);
    // Comes after LevelUp, so that it works from the raised level.
    GRAchievement::UpdateCompleteMission();
}

}  // namespace zuGame
