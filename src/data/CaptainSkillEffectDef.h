/*
 * Numbers the captain skills and pairs each with its text in an EnumMembers specialization. The
 * number leads to the skill's table row and the text serves lookups by name, so a change to either
 * affects whatever data uses it.
 */
#pragma once
// The eighteen captain skills; a skill table row sits at value - 1.
#include <array>
#include <string_view>
#include <utility>

#include "data/EnumMembers.h"

namespace zuGame {

// CS_StarStorm, 1, is row 0 and CS_PreciseShot, 18, is row 17. Unknown would give -1 and has no
// row.
enum class CaptainSkillEffectDef : int {
    Unknown = 0,
    CS_StarStorm = 1,
    CS_InnFighter = 2,
    // The three CS_StarFormation skills are not neighbours: they have the values 3, 5 and 7, so
    // the next one cannot be reached by adding 1.
    CS_StarFormation1 = 3,
    CS_Prediction = 4,
    CS_StarFormation2 = 5,
    CS_Sniping = 6,
    CS_StarFormation3 = 7,
    CS_TractorBeam = 8,
    CS_MineralCollect = 9,
    CS_OverTechnology = 10,
    CS_AcceleratingDevice = 11,
    CS_HyperJammer = 12,
    CS_CoolingUp = 13,
    CS_GreatCommander = 14,
    CS_UnlimitedEnergy = 15,
    CS_ThroughLeaser = 16,
    CS_EquipGenerator = 17,
    CS_PreciseShot = 18,
};

template <>
struct EnumMembers<CaptainSkillEffectDef> {
    static constexpr std::string_view typeName = "CaptainSkillEffectDef";
    // Eighteen skills and Unknown make 19 entries. Each text repeats its enumerator letter for
    // letter, prefix included, as in CS_ThroughLeaser; respelling only one side would make names
    // and code disagree.
    static constexpr std::array<std::pair<std::string_view, CaptainSkillEffectDef>, 19> list{{
        {"Unknown", CaptainSkillEffectDef::Unknown},
        {"CS_StarStorm", CaptainSkillEffectDef::CS_StarStorm},
        {"CS_InnFighter", CaptainSkillEffectDef::CS_InnFighter},
        {"CS_StarFormation1", CaptainSkillEffectDef::CS_StarFormation1},
        {"CS_Prediction", CaptainSkillEffectDef::CS_Prediction},
        {"CS_StarFormation2", CaptainSkillEffectDef::CS_StarFormation2},
        {"CS_Sniping", CaptainSkillEffectDef::CS_Sniping},
        {"CS_StarFormation3", CaptainSkillEffectDef::CS_StarFormation3},
        {"CS_TractorBeam", CaptainSkillEffectDef::CS_TractorBeam},
        {"CS_MineralCollect", CaptainSkillEffectDef::CS_MineralCollect},
        {"CS_OverTechnology", CaptainSkillEffectDef::CS_OverTechnology},
        {"CS_AcceleratingDevice", CaptainSkillEffectDef::CS_AcceleratingDevice},
        {"CS_HyperJammer", CaptainSkillEffectDef::CS_HyperJammer},
        {"CS_CoolingUp", CaptainSkillEffectDef::CS_CoolingUp},
        {"CS_GreatCommander", CaptainSkillEffectDef::CS_GreatCommander},
        {"CS_UnlimitedEnergy", CaptainSkillEffectDef::CS_UnlimitedEnergy},
        {"CS_ThroughLeaser", CaptainSkillEffectDef::CS_ThroughLeaser},
        {"CS_EquipGenerator", CaptainSkillEffectDef::CS_EquipGenerator},
        {"CS_PreciseShot", CaptainSkillEffectDef::CS_PreciseShot},
    }};
};

}  // namespace zuGame
