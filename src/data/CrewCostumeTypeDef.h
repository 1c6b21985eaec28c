/*
 * Numbers the costume sets and lists their names for generic enum code.
 */
#pragma once
// A crew member's costume set.
#include <array>
#include <string_view>
#include <utility>

#include "data/EnumMembers.h"

namespace zuGame {

enum class CrewCostumeTypeDef : int {
    Unknown = 0,
    TypeA = 1,
    TypeB = 2,
};

template <>
struct EnumMembers<CrewCostumeTypeDef> {
    static constexpr std::string_view typeName = "CrewCostumeTypeDef";
    // Two sets and Unknown make 3 entries; a further set needs an enumerator, a line here and a
    // size of 4.
    static constexpr std::array<std::pair<std::string_view, CrewCostumeTypeDef>, 3> list{{
        {"Unknown", CrewCostumeTypeDef::Unknown},
        {"TypeA", CrewCostumeTypeDef::TypeA},
        {"TypeB", CrewCostumeTypeDef::TypeB},
    }};
};

}  // namespace zuGame
