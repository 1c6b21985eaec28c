/*
 * Gives lessons and pointer places fixed numbers, together with the table sizes that the name
 * lookup uses. The numbers run from 0 without gaps, because the name tables are indexed by them.
 */
#pragma once
// The lessons of the tutorial guide and the places on the game's screens it can point at.
#include <cstddef>
#include <string_view>

namespace zuGame {

enum class GuideType : int {
    None = 0,
    CaptainLevelUp = 1,
    CaptainSkillLevelUp = 2,
    CaptainCommandLevelUp = 3,
    CaptainModule = 4,
    Mission = 5,
    CrewUnlock = 6,
    CrewMove = 7,
    BuildHyperCore = 8,
    MemoryLovelUp = 9,
    BossLeave = 10,
    EnemyTap01 = 11,
    EnemyTap02 = 12,
    UFOTap01 = 13,
    ShipCommand = 14,
    Spot = 15,
    Review = 16,
    CrewCombo = 17,
    Warp = 18,
};
// One more than the last value, Warp = 18. It sizes the lesson name table, so a new lesson at the
// end must raise it and add its name there.
inline constexpr std::size_t kGuideTypeNum = 19;

enum class GuidePointType : int {
    CaptainTabButton = 0,
    CrewTabButton = 1,
    ModuleTabButton = 2,
    HyperCoreTabButton = 3,
    PerkTabButton = 4,
    CaptainLevelupButton = 5,
    CaptainSkillLevelUpButton = 6,
    CaptainModuleBlasterButton = 7,
    CaptainModuleBulletButton = 8,
    CaptainModuleHeadButton = 9,
    CaptainModuleSuitButton = 10,
    CaptainModulePouchButton = 11,
    CaptainInfo = 12,
    CrewUnlockButton = 13,
    CrewInfo = 14,
    ModuleSelect = 15,
    ModuleEquip = 16,
    HyperCoreUnlockButton = 17,
    AchievementMenu = 18,
    ShipCommand = 19,
    ShipCommandUnlock = 20,
    CaptainTabSkill = 21,
    CaptainTabStatus = 22,
    CrewMemoryButton = 23,
    DialogOKButton = 24,
    ClearMission = 25,
    SkillStartStormButton = 26,
    CoomandWarpButton = 27,
    ExecuteWarpButton = 28,
};
// One more than ExecuteWarpButton = 28; it must grow together with the enum and the point name
// table.
inline constexpr std::size_t kGuidePointTypeNum = 29;

// The names as written above, for the log.
std::string_view GuideTypeName(GuideType _type);
std::string_view GuidePointTypeName(GuidePointType _type);

}  // namespace zuGame
