/*
 * Gives the crew members fixed integer values and pairs each one with the text that stands for it
 * in imported tables. The EnumMembers specialisation hands those pairs to TryParseEnumName, which
 * walks them in order and yields the value of the first name that matches. A new member needs an
 * entry in the list as well as in the enumeration, because a name absent from the list fails to
 * parse.
 */
#pragma once
// The 25 crew members; `Max` has the value of the last one. Crew table rows sit at value - 1.
#include <array>
#include <string_view>
#include <utility>

#include "data/EnumMembers.h"

namespace zuGame {

enum class CrewNameDef : int {
    Unknown = 0,
    crew_001 = 1,
    crew_002 = 2,
    crew_003 = 3,
    crew_004 = 4,
    crew_005 = 5,
    crew_006 = 6,
    crew_007 = 7,
    crew_008 = 8,
    crew_009 = 9,
    crew_010 = 10,
    crew_011 = 11,
    crew_012 = 12,
    crew_013 = 13,
    crew_014 = 14,
    crew_015 = 15,
    crew_016 = 16,
    crew_017 = 17,
    crew_018 = 18,
    crew_019 = 19,
    crew_020 = 20,
    crew_021 = 21,
    crew_022 = 22,
    crew_023 = 23,
    crew_024 = 24,
    crew_025 = 25,
    // Equal to crew_025, so the two can't be separate case labels in one switch, and it has to be
    // raised when a member is added after crew_025.
    Max = 25,
};

template <>
struct EnumMembers<CrewNameDef> {
    static constexpr std::string_view typeName = "CrewNameDef";
    // The 27 pairs are Unknown, the 25 members and Max, so the texts "Max" and "crew_025" both
    // parse to 25.
    static constexpr std::array<std::pair<std::string_view, CrewNameDef>, 27> list{{
        {"Unknown", CrewNameDef::Unknown},   {"crew_001", CrewNameDef::crew_001},
        {"crew_002", CrewNameDef::crew_002}, {"crew_003", CrewNameDef::crew_003},
        {"crew_004", CrewNameDef::crew_004}, {"crew_005", CrewNameDef::crew_005},
        {"crew_006", CrewNameDef::crew_006}, {"crew_007", CrewNameDef::crew_007},
        {"crew_008", CrewNameDef::crew_008}, {"crew_009", CrewNameDef::crew_009},
        {"crew_010", CrewNameDef::crew_010}, {"crew_011", CrewNameDef::crew_011},
        {"crew_012", CrewNameDef::crew_012}, {"crew_013", CrewNameDef::crew_013},
        {"crew_014", CrewNameDef::crew_014}, {"crew_015", CrewNameDef::crew_015},
        {"crew_016", CrewNameDef::crew_016}, {"crew_017", CrewNameDef::crew_017},
        {"crew_018", CrewNameDef::crew_018}, {"crew_019", CrewNameDef::crew_019},
        {"crew_020", CrewNameDef::crew_020}, {"crew_021", CrewNameDef::crew_021},
        {"crew_022", CrewNameDef::crew_022}, {"crew_023", CrewNameDef::crew_023},
        {"crew_024", CrewNameDef::crew_024}, {"crew_025", CrewNameDef::crew_025},
        {"Max", CrewNameDef::Max},
    }};
};

}  // namespace zuGame
