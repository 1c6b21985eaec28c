/*
 * Numbers the attack kinds and lists their names for generic enum code. Unknown is also what a
 * fresh CrewDataAccessor holds.
 */
#pragma once
// A crew member's attack kind.
#include <array>
#include <string_view>
#include <utility>

#include "data/EnumMembers.h"

namespace zuGame {

enum class CrewAttackDef : int {
    Unknown = 0,
    Special = 1,
    Melee = 2,
    Ranged = 3,
};

template <>
struct EnumMembers<CrewAttackDef> {
    static constexpr std::string_view typeName = "CrewAttackDef";
    // Three kinds and Unknown make 4 entries, each at the position of its value.
    static constexpr std::array<std::pair<std::string_view, CrewAttackDef>, 4> list{{
        {"Unknown", CrewAttackDef::Unknown},
        {"Special", CrewAttackDef::Special},
        {"Melee", CrewAttackDef::Melee},
        {"Ranged", CrewAttackDef::Ranged},
    }};
};

}  // namespace zuGame
