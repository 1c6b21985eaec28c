#pragma once
// The player's level in each of the twenty achievements (missions), 0 to 5 tiers collected.
// Progress is never stored here: it is read live from the play log. A flag tells whether some tier
// is ready to be collected; it is re-checked at most once a second on unscaled time, only while no
// reward is known to be waiting, and cleared only by `UpdateCompleteMission` after a collect.
#include <array>

#include "data/AchievementTypeDef.h"

namespace zuGame {

class SDAchievement;

class GRAchievement {
public:
    GRAchievement() = delete;

    // Indexed by the AchievementTypeDef value itself; element 0 is not used.
    static constexpr int kAchievementNum = static_cast<int>(AchievementTypeDef::Max);
    static constexpr int kMaxLevel = 5;
    using AchievementArray = std::array<int, kAchievementNum>;

    // The level array itself.
    static const AchievementArray& achievements() { return m_achievements; }
    static bool hasCompleteMission() { return m_hasCompleteMission; }
    static void hasCompleteMission(bool _value) { m_hasCompleteMission = _value; }

    // Copies the saved levels (a level above 5 counts as finished; one below 0 reads as 0) and puts
    // the ready flag and its re-check timer back to their start.
    static void LoadData(const SDAchievement* _saveData);
    static void PostLoadData() {}

    // The stored level; 0 outside the enumeration.
    static int GetAchievementLevel(AchievementTypeDef _type);
    // The play-log value the achievement counts; 0 for Unknown and values outside the enumeration.
    static double GetProgressValue(AchievementTypeDef _type);
    // The first ready achievement in table order, or Unknown.
    static AchievementTypeDef HasCompleteMission();
    // The same test for one achievement.
    static bool HasCompleteMission(AchievementTypeDef _type);
    // The battery reward of the tier open now; 0 once every tier is collected or without a row.
    static int GetBatteryNum(AchievementTypeDef _type);
    // One more tier collected, at most 5 (a level already above stays); returns the new level, 0
    // outside the enumeration.
    static int LevelUp(AchievementTypeDef _type);
    // Recomputes the ready flag at once.
    static void UpdateCompleteMission();
    // Per-frame step with the unscaled frame time: once a second, a flag that is not yet set is set
    // when some achievement is ready.
    static void Update(float _unscaledDeltaTime);

private:
    static void ResetStatics();
    static const bool s_resetRegistered;

    // The progress readers, one per achievement.
    static double EnemyKill_CB();
    static double BossKill_CB();
    static double StageCount_CB();
    static double CrewUnlockNum_CB();
    static double CrewDPS_CB();
    static double CrewTotalLevel_CB();
    static double CrewComboNum_CB();
    static double BondsTotalLevel_CB();
    static double CriticalHitCount_CB();
    static double CaptainCmdUseNum_CB();
    static double WarpUseNum_CB();
    static double PerkUseNum_CB();
    static double MineralCollect_CB();
    static double CaptainModuleCollect_CB();
    static double SkillPointCollect_CB();
    static double CircuitCollect_CB();
    static double HyperCoreCollect_CB();
    static double UFOPresent_CB();
    static double SNSUploadNum_CB();
    static double LoginDay_CB();

    static constexpr float kUpdateInterval = 1.0f;

    static inline AchievementArray m_achievements{};
    static inline float m_delayUpdateCompleteMission = kUpdateInterval;
    static inline bool m_hasCompleteMission = false;
};

}  // namespace zuGame
