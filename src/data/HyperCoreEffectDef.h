/*
 * Defines the effects a hyper core can have, with Unknown as the zero value, and lists each
 * member's name beside its value. The enum and the list are separate, so a new effect has to be
 * added to both.
 */
#pragma once
// What a hyper core raises.
#include <array>
#include <string_view>
#include <utility>

#include "data/EnumMembers.h"

namespace zuGame {

// Each value is written out, so a line put in the middle does not renumber the members after it.
enum class HyperCoreEffectDef : int {
    Unknown = 0,
    CC_MotherShipAttackCost = 1,
    CC_InspirationCost = 2,
    CC_MineralDropCost = 3,
    CC_BlasterSafetyReleaseCost = 4,
    CC_BusterCallCost = 5,
    CC_JammingCost = 6,
    TotalMineral = 7,
    CaptainDamage = 8,
    CrewComboDamage = 9,
    CriticalChance = 10,
    HyperCoreDamage = 11,
    CrewMeleeDamage = 12,
    CrewRangedDamage = 13,
    CrewSpecialDamage = 14,
    BlasterBonus = 15,
    HelmetBonus = 16,
    PouchBonus = 17,
    SuitBonus = 18,
    BulletBonus = 19,
    // The last member; this enum has no Max, so a loop over the effects has to end at this one.
    // The spelling is the same in the name list below, and text is matched only if it is spelled
    // this way too.
    UnkownCircuitBonus = 20,
};

template <>
struct EnumMembers<HyperCoreEffectDef> {
    static constexpr std::string_view typeName = "HyperCoreEffectDef";
    // The size 21 is Unknown plus the 20 effects, and entry i holds value i. Raise the size with
    // each new member: an extra entry does not compile, while a size too large leaves a pair with
    // an empty name and value 0.
    static constexpr std::array<std::pair<std::string_view, HyperCoreEffectDef>, 21> list{{
        {"Unknown", HyperCoreEffectDef::Unknown},
        {"CC_MotherShipAttackCost", HyperCoreEffectDef::CC_MotherShipAttackCost},
        {"CC_InspirationCost", HyperCoreEffectDef::CC_InspirationCost},
        {"CC_MineralDropCost", HyperCoreEffectDef::CC_MineralDropCost},
        {"CC_BlasterSafetyReleaseCost", HyperCoreEffectDef::CC_BlasterSafetyReleaseCost},
        {"CC_BusterCallCost", HyperCoreEffectDef::CC_BusterCallCost},
        {"CC_JammingCost", HyperCoreEffectDef::CC_JammingCost},
        {"TotalMineral", HyperCoreEffectDef::TotalMineral},
        {"CaptainDamage", HyperCoreEffectDef::CaptainDamage},
        {"CrewComboDamage", HyperCoreEffectDef::CrewComboDamage},
        {"CriticalChance", HyperCoreEffectDef::CriticalChance},
        {"HyperCoreDamage", HyperCoreEffectDef::HyperCoreDamage},
        {"CrewMeleeDamage", HyperCoreEffectDef::CrewMeleeDamage},
        {"CrewRangedDamage", HyperCoreEffectDef::CrewRangedDamage},
        {"CrewSpecialDamage", HyperCoreEffectDef::CrewSpecialDamage},
        {"BlasterBonus", HyperCoreEffectDef::BlasterBonus},
        {"HelmetBonus", HyperCoreEffectDef::HelmetBonus},
        {"PouchBonus", HyperCoreEffectDef::PouchBonus},
        {"SuitBonus", HyperCoreEffectDef::SuitBonus},
        {"BulletBonus", HyperCoreEffectDef::BulletBonus},
        {"UnkownCircuitBonus", HyperCoreEffectDef::UnkownCircuitBonus},
    }};
};

}  // namespace zuGame
