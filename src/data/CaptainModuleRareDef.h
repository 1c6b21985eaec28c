/*
 * Numbers the rarities and lists their names for generic enum code.
 */
#pragma once
// Module rarity; decides the random pool a module is drawn from.
#include <array>
#include <string_view>
#include <utility>

#include "data/EnumMembers.h"

namespace zuGame {

enum class CaptainModuleRareDef : int {
    Unknown = 0,
    // None is a listed rarity with its own value, distinct from Unknown at 0, so a test for one
    // does not cover the other.
    None = 1,
    Common = 2,
    Rare = 3,
    Legend = 4,
};

template <>
struct EnumMembers<CaptainModuleRareDef> {
    static constexpr std::string_view typeName = "CaptainModuleRareDef";
    // Four rarities and Unknown make 5 entries.
    static constexpr std::array<std::pair<std::string_view, CaptainModuleRareDef>, 5> list{{
        {"Unknown", CaptainModuleRareDef::Unknown},
        {"None", CaptainModuleRareDef::None},
        {"Common", CaptainModuleRareDef::Common},
        {"Rare", CaptainModuleRareDef::Rare},
        {"Legend", CaptainModuleRareDef::Legend},
    }};
};

}  // namespace zuGame
