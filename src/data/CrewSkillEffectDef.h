/*
 * Numbers the bonuses a crew skill can feed and lists their spellings for the table import. The
 * list is what TryParseEnumName searches, so a table text such as "bossmineral" matches the
 * "BossMineral" entry and becomes value 11. The enumeration and the list have to change together.
 */
#pragma once
// What an unlocked crew skill adds to.
#include <array>
#include <string_view>
#include <utility>

#include "data/EnumMembers.h"

namespace zuGame {

enum class CrewSkillEffectDef : int {
    Unknown = 0,
    CriticalDamage = 1,
    CriticalChance = 2,
    TotalDamage = 3,
    CaptainDamage = 4,
    CrewTotalDamage = 5,
    CrewComboDamage = 6,
    CrewMeleeDamage = 7,
    CrewRangedDamage = 8,
    CrewSpecialDamage = 9,
    TotalMineral = 10,
    BossMineral = 11,
    EnemyMineral = 12,
    MineoriteMineral = 13,
    MineoriteChance = 14,
    MaxEnergy = 15,
};

template <>
struct EnumMembers<CrewSkillEffectDef> {
    static constexpr std::string_view typeName = "CrewSkillEffectDef";
    // The size counts Unknown plus the fifteen effects. Setting it higher than the number of
    // entries still compiles, but leaves pairs with no name and value 0 at the end; setting it
    // lower is a compile error.
    static constexpr std::array<std::pair<std::string_view, CrewSkillEffectDef>, 16> list{{
        {"Unknown", CrewSkillEffectDef::Unknown},
        {"CriticalDamage", CrewSkillEffectDef::CriticalDamage},
        {"CriticalChance", CrewSkillEffectDef::CriticalChance},
        {"TotalDamage", CrewSkillEffectDef::TotalDamage},
        {"CaptainDamage", CrewSkillEffectDef::CaptainDamage},
        {"CrewTotalDamage", CrewSkillEffectDef::CrewTotalDamage},
        {"CrewComboDamage", CrewSkillEffectDef::CrewComboDamage},
        {"CrewMeleeDamage", CrewSkillEffectDef::CrewMeleeDamage},
        {"CrewRangedDamage", CrewSkillEffectDef::CrewRangedDamage},
        {"CrewSpecialDamage", CrewSkillEffectDef::CrewSpecialDamage},
        {"TotalMineral", CrewSkillEffectDef::TotalMineral},
        {"BossMineral", CrewSkillEffectDef::BossMineral},
        {"EnemyMineral", CrewSkillEffectDef::EnemyMineral},
        {"MineoriteMineral", CrewSkillEffectDef::MineoriteMineral},
        {"MineoriteChance", CrewSkillEffectDef::MineoriteChance},
        {"MaxEnergy", CrewSkillEffectDef::MaxEnergy},
    }};
};

}  // namespace zuGame
