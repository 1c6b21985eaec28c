/*
 * Turns lesson and pointer-place values into text for the log. Each enum has a table whose index
 * is the enumerator's number, and both public functions pass their table to one bounds-checked
 * lookup. The tables are tied to the enums by position alone, so an enumerator that is added,
 * moved or renumbered needs the same change here. The returned views refer to string literals and
 * stay valid for the whole run.
 */
#include "ui/guide/GuideType.h"

#include <array>

namespace zuGame {
namespace {

// Entry n names the GuideType with value n: index 0 is "None" and index 18 is "Warp". Too many
// names for kGuideTypeNum fail to compile, but too few leave empty views at the end without an
// error. The spelling follows the enumerators, as in "MemoryLovelUp", so that a name from the log
// can be searched for in the code.
constexpr std::array<std::string_view, kGuideTypeNum> kGuideNames = {"None",
                                                                     "CaptainLevelUp",
                                                                     "CaptainSkillLevelUp",
                                                                     "CaptainCommandLevelUp",
                                                                     "CaptainModule",
                                                                     "Mission",
                                                                     "CrewUnlock",
                                                                     "CrewMove",
                                                                     "BuildHyperCore",
                                                                     "MemoryLovelUp",
                                                                     "BossLeave",
                                                                     "EnemyTap01",
                                                                     "EnemyTap02",
                                                                     "UFOTap01",
                                                                     "ShipCommand",
                                                                     "Spot",
                                                                     "Review",
                                                                     "CrewCombo",
                                                                     "Warp"};

// Follows the same positional rule for GuidePointType, from "CaptainTabButton" at 0 to
// "ExecuteWarpButton" at 28. "ShipCommand" stands in both tables, at 14 for the lesson and at 19
// here, so a log line should also tell which kind of value it prints.
constexpr std::array<std::string_view, kGuidePointTypeNum> kPointNames = {"CaptainTabButton",
                                                                          "CrewTabButton",
                                                                          "ModuleTabButton",
                                                                          "HyperCoreTabButton",
                                                                          "PerkTabButton",
                                                                          "CaptainLevelupButton",
                                                                          "CaptainSkillLevelUpButton",
                                                                          "CaptainModuleBlasterButton",
                                                                          "CaptainModuleBulletButton",
                                                                          "CaptainModuleHeadButton",
                                                                          "CaptainModuleSuitButton",
                                                                          "CaptainModulePouchButton",
                                                                          "CaptainInfo",
                                                                          "CrewUnlockButton",
                                                                          "CrewInfo",
                                                                          "ModuleSelect",
                                                                          "ModuleEquip",
                                                                          "HyperCoreUnlockButton",
                                                                          "AchievementMenu",
                                                                          "ShipCommand",
                                                                          "ShipCommandUnlock",
                                                                          "CaptainTabSkill",
                                                                          "CaptainTabStatus",
                                                                          "CrewMemoryButton",
                                                                          "DialogOKButton",
                                                                          "ClearMission",
                                                                          "SkillStartStormButton",
                                                                          "CoomandWarpButton",
                                                                          "ExecuteWarpButton"};

// N is deduced from the table, so the bound always matches the array that is passed in.
template <std::size_t N>
std::string_view NameIn(const std::array<std::string_view, N>& names, int value) {
    // The sign is tested before the cast, because a negative number would become a huge unsigned
    // index. For the lesson table 18 gives "Warp", while -1 and 19 both give "?".
    return value >= 0 && static_cast<std::size_t>(value) < N ? names[static_cast<std::size_t>(value)] : "?";
}

}  // namespace

// Accepts numbers cast to the enum without a check: one outside the table gives "?".
std::string_view GuideTypeName(GuideType _type) {
    return NameIn(kGuideNames, static_cast<int>(_type));
}

// The bound here is 29, so 28 is the last value with a name.
std::string_view GuidePointTypeName(GuidePointType _type) {
    return NameIn(kPointNames, static_cast<int>(_type));
}

}  // namespace zuGame
