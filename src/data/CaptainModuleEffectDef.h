/*
 * Numbers the effects a module can have and lists their names for generic enum code. One value
 * names one effect; they are consecutive numbers and not bit flags, so they cannot be combined
 * with a bitwise or.
 */
#pragma once
// What an equipped module raises.
#include <array>
#include <string_view>
#include <utility>

#include "data/EnumMembers.h"

namespace zuGame {

enum class CaptainModuleEffectDef : int {
    Unknown = 0,
    // A member in its own right, apart from Unknown: a zero-initialized effect is Unknown and not
    // Default.
    Default = 1,
    CaptainDamage = 2,
    CrewTotalDamage = 3,
    CrewComboDamage = 4,
    CrewMeleeDamage = 5,
    CrewRangedDamage = 6,
    CrewSpecialDamage = 7,
    EnemyMineral = 8,
    BossMineral = 9,
    MineoriteMineral = 10,
    TotalMineral = 11,
    CriticalChance = 12,
    CriticalDamage = 13,
    SplashDamage = 14,
};

template <>
struct EnumMembers<CaptainModuleEffectDef> {
    static constexpr std::string_view typeName = "CaptainModuleEffectDef";
    // Fourteen effects and Unknown make 15 entries. A new effect needs a line here and a larger
    // size as well as its enumerator; if only the enumerator is added, the code still compiles but
    // the list has no name for it.
    static constexpr std::array<std::pair<std::string_view, CaptainModuleEffectDef>, 15> list{{
        {"Unknown", CaptainModuleEffectDef::Unknown},
        {"Default", CaptainModuleEffectDef::Default},
        {"CaptainDamage", CaptainModuleEffectDef::CaptainDamage},
        {"CrewTotalDamage", CaptainModuleEffectDef::CrewTotalDamage},
        {"CrewComboDamage", CaptainModuleEffectDef::CrewComboDamage},
        {"CrewMeleeDamage", CaptainModuleEffectDef::CrewMeleeDamage},
        {"CrewRangedDamage", CaptainModuleEffectDef::CrewRangedDamage},
        {"CrewSpecialDamage", CaptainModuleEffectDef::CrewSpecialDamage},
        {"EnemyMineral", CaptainModuleEffectDef::EnemyMineral},
        {"BossMineral", CaptainModuleEffectDef::BossMineral},
        {"MineoriteMineral", CaptainModuleEffectDef::MineoriteMineral},
        {"TotalMineral", CaptainModuleEffectDef::TotalMineral},
        {"CriticalChance", CaptainModuleEffectDef::CriticalChance},
        {"CriticalDamage", CaptainModuleEffectDef::CriticalDamage},
        {"SplashDamage", CaptainModuleEffectDef::SplashDamage},
    }};
};

}  // namespace zuGame
