/*
 * Keeps the collected tier of each achievement and finds out whether a next tier can be collected.
 * Progress comes from the play log through a table of reader functions, and the targets and
 * rewards come from the achievement table, indexed by the current level. Update polls for a ready
 * tier and raises a shared flag. Collecting means reading the reward, raising the level and then
 * recomputing the flag, in that order, because both the reward and the test depend on the stored
 * level.
 */
#include "rules/GRAchievement.h"

#include <algorithm>
#include <limits>

#include "data/GDAchievement.h"
#include "data/GamedataManager.h"
#include "engine/core/StaticState.h"
#include "rules/GRPlaylog.h"
#include "rules/SavedValue.h"
#include "rules/save/SDAchievement.h"

namespace zuGame {
namespace {

// Both ends are excluded: Unknown and Max are markers without a reader, and this test guards the
// table index in GetProgressValue.
bool IsAchievement(AchievementTypeDef _type) {
    return _type > AchievementTypeDef::Unknown && _type < AchievementTypeDef::Max;
}

}  // namespace

const bool GRAchievement::s_resetRegistered = engine::RegisterStaticReset(&GRAchievement::ResetStatics);

// Loading no record gives the new-game state, so the reset and the load share one path.
void GRAchievement::ResetStatics() {
    LoadData(nullptr);
}

void GRAchievement::LoadData(const SDAchievement* _saveData) {
    // A record without its levels loads as a new game's.
    m_achievements = {};
    if (_saveData != nullptr && _saveData->achievements()) m_achievements = *_saveData->achievements();
    // A negative level would index before the first tier. One above 5 is kept: it counts as finished.
    for (int i = 0; i < kAchievementNum; ++i) {
        m_achievements[i] = ClampSaved(m_achievements[i], 0, std::numeric_limits<int>::max(), "SDAchievement",
                                       "m_achievements", i);
    }
    // A full interval is set, so the first scan after a load comes about a second later and the
    // flag stays down until then.
    m_delayUpdateCompleteMission = kUpdateInterval;
    m_hasCompleteMission = false;
}

int GRAchievement::GetAchievementLevel(AchievementTypeDef _type) {
    const int index = static_cast<int>(_type);
    return index >= 0 && index < kAchievementNum ? m_achievements[index] : 0;
}

double GRAchievement::GetProgressValue(AchievementTypeDef _type) {
    using Reader = double (*)();
    // Element i reads the progress of AchievementTypeDef i + 1.
    static constexpr std::array<Reader, kAchievementNum - 1> readers{
        &EnemyKill_CB,         &BossKill_CB,
        &StageCount_CB,        &CrewUnlockNum_CB,
        &CrewDPS_CB,           &CrewTotalLevel_CB,
        &CrewComboNum_CB,      &BondsTotalLevel_CB,
        &CriticalHitCount_CB,  &CaptainCmdUseNum_CB,
        &WarpUseNum_CB,        &PerkUseNum_CB,
        &MineralCollect_CB,    &CaptainModuleCollect_CB,
        &SkillPointCollect_CB, &CircuitCollect_CB,
        &HyperCoreCollect_CB,  &UFOPresent_CB,
        &SNSUploadNum_CB,      &LoginDay_CB,
    };
    // Unknown has no reader, hence the shift by one: type 1 calls readers[0]. The range test comes
    // first, so the subtraction cannot wrap below zero.
    return IsAchievement(_type) ? readers[static_cast<std::size_t>(_type) - 1]() : 0;
}

// Not ready without a table or a row, so missing data never offers a reward.
bool GRAchievement::HasCompleteMission(AchievementTypeDef _type) {
    if (!IsAchievement(_type)) return false;
    const GDAchievement* table = GamedataManager::GDAchievement();
    const GDAchievement::Data* row = table != nullptr ? table->GetData(_type) : nullptr;
    if (row == nullptr) return false;
    // The level is also the index of the open tier: level 2 means two tiers collected, and
    // valueArray[2] is the target of the third. At level 5 the short-circuit below keeps the array
    // from being read.
    const int level = GetAchievementLevel(_type);
    // Reaching the target exactly counts.
    return level < kMaxLevel && row->valueArray[static_cast<std::size_t>(level)] <= GetProgressValue(_type);
}

AchievementTypeDef GRAchievement::HasCompleteMission() {
    const GDAchievement* table = GamedataManager::GDAchievement();
    if (table == nullptr) return AchievementTypeDef::Unknown;
    // Table order, so the earliest row wins when several are ready.
    for (int i = 0; i < table->GetDataCount(); ++i) {
        const AchievementTypeDef type = table->GetData(i)->type;
        if (HasCompleteMission(type)) return type;
    }
    return AchievementTypeDef::Unknown;
}

// Reads the reward at the current level, so it has to be asked before LevelUp; afterwards it gives
// the next tier's reward.
int GRAchievement::GetBatteryNum(AchievementTypeDef _type) {
    const GDAchievement* table = GamedataManager::GDAchievement();
    const GDAchievement::Data* row = table != nullptr ? table->GetData(_type) : nullptr;
    const int level = GetAchievementLevel(_type);
    if (row == nullptr || level >= kMaxLevel) return 0;
    return row->batteryArray[static_cast<std::size_t>(level)];
}

// Raises the stored level only: it does not test the progress, pay the reward or touch the ready
// flag.
int GRAchievement::LevelUp(AchievementTypeDef _type) {
    if (!IsAchievement(_type)) return 0;
    int& level = m_achievements[static_cast<std::size_t>(_type)];
    // A level at 5 or above stays, even one saved at the int limit.
    if (level < kMaxLevel) ++level;
    return level;
}

// Unlike Update, this can also lower the flag, and it leaves the timer running as it was.
void GRAchievement::UpdateCompleteMission() {
    m_hasCompleteMission = HasCompleteMission() != AchievementTypeDef::Unknown;
}

void GRAchievement::Update(float _unscaledDeltaTime) {
    // Held at zero, so a long frame gives one scan and not several; the time beyond the interval
    // is dropped.
    m_delayUpdateCompleteMission = std::max(0.0f, m_delayUpdateCompleteMission - _unscaledDeltaTime);
    if (m_delayUpdateCompleteMission > 0) return;
    // Only a collect clears the flag; while it is set the scan is skipped.
    if (!m_hasCompleteMission) m_hasCompleteMission = HasCompleteMission() != AchievementTypeDef::Unknown;
    // Restarted even when the scan was skipped, so the flag is looked at again one interval later.
    m_delayUpdateCompleteMission = kUpdateInterval;
}

// The readers from here on return play-log values as double, which gives them one signature for
// the table in GetProgressValue.
double GRAchievement::EnemyKill_CB() {
    return GRPlaylog::enemyDeadNum();
}
double GRAchievement::BossKill_CB() {
    return GRPlaylog::bossDeadNum();
}
double GRAchievement::StageCount_CB() {
    return GRPlaylog::maxStageNo();
}
double GRAchievement::CrewUnlockNum_CB() {
    return GRPlaylog::maxCrewUnlockNum();
}
// The value compared with the targets is the highest crew attack in the play log, not a current
// figure.
double GRAchievement::CrewDPS_CB() {
    return GRPlaylog::maxCrewAtk();
}
double GRAchievement::CrewTotalLevel_CB() {
    return GRPlaylog::maxCrewLevel();
}
double GRAchievement::CrewComboNum_CB() {
    return GRPlaylog::crewComboNum();
}
double GRAchievement::BondsTotalLevel_CB() {
    return GRPlaylog::collectMermoryNum();
}
double GRAchievement::CriticalHitCount_CB() {
    return GRPlaylog::criticalHitNum();
}
double GRAchievement::CaptainCmdUseNum_CB() {
    return GRPlaylog::useCaptainCommandNum();
}
double GRAchievement::WarpUseNum_CB() {
    return GRPlaylog::useWarpNum();
}
double GRAchievement::PerkUseNum_CB() {
    return GRPlaylog::usePerkNum();
}
double GRAchievement::MineralCollect_CB() {
    return GRPlaylog::collectMineralNum();
}
double GRAchievement::CaptainModuleCollect_CB() {
    return GRPlaylog::collectModuleNum();
}
double GRAchievement::SkillPointCollect_CB() {
    return GRPlaylog::collectSkillPointNum();
}
double GRAchievement::CircuitCollect_CB() {
    return GRPlaylog::collectCircuitNum();
}
double GRAchievement::HyperCoreCollect_CB() {
    return GRPlaylog::collectHyperCoreNum();
}
double GRAchievement::UFOPresent_CB() {
    return GRPlaylog::recieveUFOPresentNum();
}
double GRAchievement::SNSUploadNum_CB() {
    return GRPlaylog::snsUploadNum();
}
double GRAchievement::LoginDay_CB() {
    return GRPlaylog::loginDay();
}

}  // namespace zuGame
