/*
 * Numbers the module slots and lists their names for generic enum code, with Unknown standing for
 * no slot.
 */
#pragma once
// The captain's five module slots.
#include <array>
#include <string_view>
#include <utility>

#include "data/EnumMembers.h"

namespace zuGame {

enum class CaptainModuleCategoryDef : int {
    Unknown = 0,
    Blaster = 1,
    Bullet = 2,
    Head = 3,
    Body = 4,
    Pouch = 5,
};

template <>
struct EnumMembers<CaptainModuleCategoryDef> {
    static constexpr std::string_view typeName = "CaptainModuleCategoryDef";
    // Five slots and Unknown make 6 entries, in value order without gaps, so an entry's position
    // equals its value: Pouch is at 5.
    static constexpr std::array<std::pair<std::string_view, CaptainModuleCategoryDef>, 6> list{{
        {"Unknown", CaptainModuleCategoryDef::Unknown},
        {"Blaster", CaptainModuleCategoryDef::Blaster},
        {"Bullet", CaptainModuleCategoryDef::Bullet},
        {"Head", CaptainModuleCategoryDef::Head},
        {"Body", CaptainModuleCategoryDef::Body},
        {"Pouch", CaptainModuleCategoryDef::Pouch},
    }};
};

}  // namespace zuGame
