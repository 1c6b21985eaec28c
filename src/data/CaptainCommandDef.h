/*
 * Numbers the captain commands and gives each its text through an EnumMembers specialization. The
 * enum and its name list must stay in step.
 */
#pragma once
// The seven captain commands; a command table row sits at value - 1.
#include <array>
#include <string_view>
#include <utility>

#include "data/EnumMembers.h"

namespace zuGame {

// CaptainCmd_MotherShipAttack, 1, takes row 0 and CaptainCmd_FTL, 7, takes row 6. Unknown would
// give row -1, so it must be ruled out before a table is indexed.
enum class CaptainCommandDef : int {
    Unknown = 0,
    CaptainCmd_MotherShipAttack = 1,
    CaptainCmd_Inspiration = 2,
    CaptainCmd_MineralDrop = 3,
    CaptainCmd_BlasterSafetyRelease = 4,
    CaptainCmd_BusterCall = 5,
    CaptainCmd_Jamming = 6,
    CaptainCmd_FTL = 7,
};

template <>
struct EnumMembers<CaptainCommandDef> {
    static constexpr std::string_view typeName = "CaptainCommandDef";
    // Seven commands and Unknown make 8 entries. The texts keep the CaptainCmd_ prefix, so a
    // lookup by name needs the full spelling.
    static constexpr std::array<std::pair<std::string_view, CaptainCommandDef>, 8> list{{
        {"Unknown", CaptainCommandDef::Unknown},
        {"CaptainCmd_MotherShipAttack", CaptainCommandDef::CaptainCmd_MotherShipAttack},
        {"CaptainCmd_Inspiration", CaptainCommandDef::CaptainCmd_Inspiration},
        {"CaptainCmd_MineralDrop", CaptainCommandDef::CaptainCmd_MineralDrop},
        {"CaptainCmd_BlasterSafetyRelease", CaptainCommandDef::CaptainCmd_BlasterSafetyRelease},
        {"CaptainCmd_BusterCall", CaptainCommandDef::CaptainCmd_BusterCall},
        {"CaptainCmd_Jamming", CaptainCommandDef::CaptainCmd_Jamming},
        {"CaptainCmd_FTL", CaptainCommandDef::CaptainCmd_FTL},
    }};
};

}  // namespace zuGame
