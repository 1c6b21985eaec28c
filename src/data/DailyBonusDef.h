/*
 * Numbers the kinds of login reward and supplies their names to TryParseEnumName, so that imported
 * text can be turned into a value.
 */
#pragma once
// What a login-bonus day gives.
#include <array>
#include <string_view>
#include <utility>

#include "data/EnumMembers.h"

namespace zuGame {

enum class DailyBonusDef : int {
    Unknown = 0,
    Mineral = 1,
    Battery = 2,
    Module = 3,
    Perk = 4,
    Memory = 5,
    SkillPoint = 6,
};

template <>
struct EnumMembers<DailyBonusDef> {
    static constexpr std::string_view typeName = "DailyBonusDef";
    // Unknown is listed too, so the text "Unknown" parses successfully to 0 and callers can't take
    // a true result as proof of a real reward.
    static constexpr std::array<std::pair<std::string_view, DailyBonusDef>, 7> list{{
        {"Unknown", DailyBonusDef::Unknown},
        {"Mineral", DailyBonusDef::Mineral},
        {"Battery", DailyBonusDef::Battery},
        {"Module", DailyBonusDef::Module},
        {"Perk", DailyBonusDef::Perk},
        {"Memory", DailyBonusDef::Memory},
        {"SkillPoint", DailyBonusDef::SkillPoint},
    }};
};

}  // namespace zuGame
