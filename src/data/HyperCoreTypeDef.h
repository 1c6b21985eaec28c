/*
 * Defines the ids of the hyper cores and lists each member's name beside its value. Values run
 * without gaps from 1, which lets an id be turned into a row index by subtracting 1. A gap or a
 * changed order would point ids at the wrong rows.
 */
#pragma once
// The twenty hyper cores; `Max` is one past the last. Hyper-core table rows sit at value - 1.
#include <array>
#include <string_view>
#include <utility>

#include "data/EnumMembers.h"

namespace zuGame {

enum class HyperCoreTypeDef : int {
    // Zero is no core and has no row: value - 1 would be -1.
    Unknown = 0,
    HyperCore_001 = 1,
    HyperCore_002 = 2,
    HyperCore_003 = 3,
    HyperCore_004 = 4,
    HyperCore_005 = 5,
    HyperCore_006 = 6,
    // For example, this core is value 7, so its table row is 6, while its entry in the name list
    // is 7 because Unknown comes first there.
    HyperCore_007 = 7,
    HyperCore_008 = 8,
    HyperCore_009 = 9,
    HyperCore_010 = 10,
    HyperCore_011 = 11,
    HyperCore_012 = 12,
    HyperCore_013 = 13,
    HyperCore_014 = 14,
    HyperCore_015 = 15,
    HyperCore_016 = 16,
    HyperCore_017 = 17,
    HyperCore_018 = 18,
    HyperCore_019 = 19,
    HyperCore_020 = 20,
    // Max - 1 is the number of cores, 20. A new core would take value 21 and move Max to 22.
    Max = 21,
};

template <>
struct EnumMembers<HyperCoreTypeDef> {
    static constexpr std::string_view typeName = "HyperCoreTypeDef";
    // Holds 22 entries: the 20 cores plus Unknown and Max. Code that walks this list to visit real
    // cores has to skip the first and the last.
    static constexpr std::array<std::pair<std::string_view, HyperCoreTypeDef>, 22> list{{
        {"Unknown", HyperCoreTypeDef::Unknown},
        {"HyperCore_001", HyperCoreTypeDef::HyperCore_001},
        {"HyperCore_002", HyperCoreTypeDef::HyperCore_002},
        {"HyperCore_003", HyperCoreTypeDef::HyperCore_003},
        {"HyperCore_004", HyperCoreTypeDef::HyperCore_004},
        {"HyperCore_005", HyperCoreTypeDef::HyperCore_005},
        {"HyperCore_006", HyperCoreTypeDef::HyperCore_006},
        {"HyperCore_007", HyperCoreTypeDef::HyperCore_007},
        {"HyperCore_008", HyperCoreTypeDef::HyperCore_008},
        {"HyperCore_009", HyperCoreTypeDef::HyperCore_009},
        {"HyperCore_010", HyperCoreTypeDef::HyperCore_010},
        {"HyperCore_011", HyperCoreTypeDef::HyperCore_011},
        {"HyperCore_012", HyperCoreTypeDef::HyperCore_012},
        {"HyperCore_013", HyperCoreTypeDef::HyperCore_013},
        {"HyperCore_014", HyperCoreTypeDef::HyperCore_014},
        {"HyperCore_015", HyperCoreTypeDef::HyperCore_015},
        {"HyperCore_016", HyperCoreTypeDef::HyperCore_016},
        {"HyperCore_017", HyperCoreTypeDef::HyperCore_017},
        {"HyperCore_018", HyperCoreTypeDef::HyperCore_018},
        {"HyperCore_019", HyperCoreTypeDef::HyperCore_019},
        {"HyperCore_020", HyperCoreTypeDef::HyperCore_020},
        {"Max", HyperCoreTypeDef::Max},
    }};
};

}  // namespace zuGame
