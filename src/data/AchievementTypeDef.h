/*
 * Numbers the achievements and pairs each enumerator with its text in an EnumMembers
 * specialization, so that generic code can go between names and values. The enum and the list are
 * written out separately and have to be changed together.
 */
#pragma once
// The twenty achievements (missions); `Max` is one past the last. Table rows sit at value - 1.
#include <array>
#include <string_view>
#include <utility>

#include "data/EnumMembers.h"

namespace zuGame {

// The values fix the table rows: EnemyKill, 1, is row 0 and LoginDay, 20, is row 19. Renumbering a
// member would point it at another row.
enum class AchievementTypeDef : int {
    // Has no table row, since 0 - 1 is -1; check for it before using a value as an index.
    Unknown = 0,
    EnemyKill = 1,
    BossKill = 2,
    StageCount = 3,
    CrewUnlockNum = 4,
    CrewTotalAtk = 5,
    CrewMaxLevel = 6,
    CrewComboNum = 7,
    BondsTotalLevel = 8,
    CriticalHitCount = 9,
    CaptainCmdUseNum = 10,
    WarpUseNum = 11,
    PerkUseNum = 12,
    MineralCollect = 13,
    CaptainModuleCollect = 14,
    SkillPointCollect = 15,
    CircuitCollect = 16,
    HyperCoreCollect = 17,
    UFOPresent = 18,
    SNSUploadNum = 19,
    LoginDay = 20,
    // A new achievement takes this value and Max moves up by one, which keeps the valid range at 1
    // to Max - 1.
    Max = 21,
};

template <>
struct EnumMembers<AchievementTypeDef> {
    static constexpr std::string_view typeName = "AchievementTypeDef";
    // The size counts Unknown and Max too: 20 + 2 = 22. Too small a size fails to compile, while
    // too large a one leaves trailing entries with an empty name and the value Unknown.
    static constexpr std::array<std::pair<std::string_view, AchievementTypeDef>, 22> list{{
        {"Unknown", AchievementTypeDef::Unknown},
        {"EnemyKill", AchievementTypeDef::EnemyKill},
        {"BossKill", AchievementTypeDef::BossKill},
        {"StageCount", AchievementTypeDef::StageCount},
        {"CrewUnlockNum", AchievementTypeDef::CrewUnlockNum},
        {"CrewTotalAtk", AchievementTypeDef::CrewTotalAtk},
        {"CrewMaxLevel", AchievementTypeDef::CrewMaxLevel},
        {"CrewComboNum", AchievementTypeDef::CrewComboNum},
        {"BondsTotalLevel", AchievementTypeDef::BondsTotalLevel},
        {"CriticalHitCount", AchievementTypeDef::CriticalHitCount},
        {"CaptainCmdUseNum", AchievementTypeDef::CaptainCmdUseNum},
        {"WarpUseNum", AchievementTypeDef::WarpUseNum},
        {"PerkUseNum", AchievementTypeDef::PerkUseNum},
        {"MineralCollect", AchievementTypeDef::MineralCollect},
        {"CaptainModuleCollect", AchievementTypeDef::CaptainModuleCollect},
        {"SkillPointCollect", AchievementTypeDef::SkillPointCollect},
        {"CircuitCollect", AchievementTypeDef::CircuitCollect},
        {"HyperCoreCollect", AchievementTypeDef::HyperCoreCollect},
        {"UFOPresent", AchievementTypeDef::UFOPresent},
        {"SNSUploadNum", AchievementTypeDef::SNSUploadNum},
        {"LoginDay", AchievementTypeDef::LoginDay},
        {"Max", AchievementTypeDef::Max},
    }};
};

}  // namespace zuGame
