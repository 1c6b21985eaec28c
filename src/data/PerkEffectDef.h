/*
 * Defines the effect kinds that perks share and lists each member's name beside its value;
 * PerkEffectAccessor stores one of them as its effectType.
 */
#pragma once
// The effect kind of a perk; one effect slot per kind.
#include <array>
#include <string_view>
#include <utility>

#include "data/EnumMembers.h"

namespace zuGame {

enum class PerkEffectDef : int {
    // Zero is the start value of PerkEffectAccessor::effectType, so a fresh slot has no kind.
    Unknown = 0,
    RecoveryEnergy = 1,
    DoubleDamage = 2,
    AttackSpeed = 3,
    MineralDrop = 4,
    RegenEnergy = 5,
    CaptainCommandCoolDown = 6,
    HalfEnemyNum = 7,
};

template <>
struct EnumMembers<PerkEffectDef> {
    static constexpr std::string_view typeName = "PerkEffectDef";
    // Eight entries, Unknown plus seven kinds, with entry i holding value i; a new kind needs a
    // line here and a larger size.
    static constexpr std::array<std::pair<std::string_view, PerkEffectDef>, 8> list{{
        {"Unknown", PerkEffectDef::Unknown},
        {"RecoveryEnergy", PerkEffectDef::RecoveryEnergy},
        {"DoubleDamage", PerkEffectDef::DoubleDamage},
        {"AttackSpeed", PerkEffectDef::AttackSpeed},
        {"MineralDrop", PerkEffectDef::MineralDrop},
        {"RegenEnergy", PerkEffectDef::RegenEnergy},
        {"CaptainCommandCoolDown", PerkEffectDef::CaptainCommandCoolDown},
        {"HalfEnemyNum", PerkEffectDef::HalfEnemyNum},
    }};
};

}  // namespace zuGame
