/*
 * Defines the perks and lists each member's name beside its value. After the single
 * Perk_RecoveryEnergy, the same six names repeat in the same order with the endings 10, 30 and 60,
 * which makes 1 + 3 * 6 = 19 perks. Values have no gaps, as the row rule of value - 1 needs.
 */
#pragma once
// The nineteen perks (capsules); perk table rows sit at value - 1.
#include <array>
#include <string_view>
#include <utility>

#include "data/EnumMembers.h"

namespace zuGame {

enum class PerkEffectNameDef : int {
    Unknown = 0,
    // Stands outside the three groups: it has no number ending and appears once. Its table row is
    // 0.
    Perk_RecoveryEnergy = 1,
    Perk_DoubleDamage_10 = 2,
    Perk_AttackSpeed_10 = 3,
    Perk_MineralDrop_10 = 4,
    Perk_RegenEnergySpeed_10 = 5,
    Perk_CoolDownSpeed_10 = 6,
    Perk_HalfEnemyNum_10 = 7,
    // The second group starts here, six above the first: Perk_DoubleDamage is 2, 8 and 14 in the
    // three groups. A perk added inside one group would break this even spacing and move the rows
    // after it.
    Perk_DoubleDamage_30 = 8,
    Perk_AttackSpeed_30 = 9,
    Perk_MineralDrop_30 = 10,
    Perk_RegenEnergySpeed_30 = 11,
    Perk_CoolDownSpeed_30 = 12,
    Perk_HalfEnemyNum_30 = 13,
    Perk_DoubleDamage_60 = 14,
    Perk_AttackSpeed_60 = 15,
    Perk_MineralDrop_60 = 16,
    Perk_RegenEnergySpeed_60 = 17,
    Perk_CoolDownSpeed_60 = 18,
    // The last perk, at row 18. There is no Max member, so code that needs the end of the range
    // has to name this one.
    Perk_HalfEnemyNum_60 = 19,
};

template <>
struct EnumMembers<PerkEffectNameDef> {
    static constexpr std::string_view typeName = "PerkEffectNameDef";
    // Twenty entries, Unknown plus the 19 perks, in value order. The names are plain strings, so
    // renaming an enum member does not change the text that stands for it here.
    static constexpr std::array<std::pair<std::string_view, PerkEffectNameDef>, 20> list{{
        {"Unknown", PerkEffectNameDef::Unknown},
        {"Perk_RecoveryEnergy", PerkEffectNameDef::Perk_RecoveryEnergy},
        {"Perk_DoubleDamage_10", PerkEffectNameDef::Perk_DoubleDamage_10},
        {"Perk_AttackSpeed_10", PerkEffectNameDef::Perk_AttackSpeed_10},
        {"Perk_MineralDrop_10", PerkEffectNameDef::Perk_MineralDrop_10},
        {"Perk_RegenEnergySpeed_10", PerkEffectNameDef::Perk_RegenEnergySpeed_10},
        {"Perk_CoolDownSpeed_10", PerkEffectNameDef::Perk_CoolDownSpeed_10},
        {"Perk_HalfEnemyNum_10", PerkEffectNameDef::Perk_HalfEnemyNum_10},
        {"Perk_DoubleDamage_30", PerkEffectNameDef::Perk_DoubleDamage_30},
        {"Perk_AttackSpeed_30", PerkEffectNameDef::Perk_AttackSpeed_30},
        {"Perk_MineralDrop_30", PerkEffectNameDef::Perk_MineralDrop_30},
        {"Perk_RegenEnergySpeed_30", PerkEffectNameDef::Perk_RegenEnergySpeed_30},
        {"Perk_CoolDownSpeed_30", PerkEffectNameDef::Perk_CoolDownSpeed_30},
        {"Perk_HalfEnemyNum_30", PerkEffectNameDef::Perk_HalfEnemyNum_30},
        {"Perk_DoubleDamage_60", PerkEffectNameDef::Perk_DoubleDamage_60},
        {"Perk_AttackSpeed_60", PerkEffectNameDef::Perk_AttackSpeed_60},
        {"Perk_MineralDrop_60", PerkEffectNameDef::Perk_MineralDrop_60},
        {"Perk_RegenEnergySpeed_60", PerkEffectNameDef::Perk_RegenEnergySpeed_60},
        {"Perk_CoolDownSpeed_60", PerkEffectNameDef::Perk_CoolDownSpeed_60},
        {"Perk_HalfEnemyNum_60", PerkEffectNameDef::Perk_HalfEnemyNum_60},
    }};
};

}  // namespace zuGame
