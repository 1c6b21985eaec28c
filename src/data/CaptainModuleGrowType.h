/*
 * Numbers the growth curves and lists their names for generic enum code; the curves themselves are
 * not computed here.
 */
#pragma once
// Growth curve that scales a module's effect by its level.
#include <array>
#include <string_view>
#include <utility>

#include "data/EnumMembers.h"

namespace zuGame {

enum class CaptainModuleGrowType : int {
    Unknown = 0,
    TypeA = 1,
    TypeB = 2,
    // Default is 3, so a zero-initialized value is Unknown and has to be set to Default
    // explicitly.
    Default = 3,
};

template <>
struct EnumMembers<CaptainModuleGrowType> {
    static constexpr std::string_view typeName = "CaptainModuleGrowType";
    static constexpr std::array<std::pair<std::string_view, CaptainModuleGrowType>, 4> list{{
        {"Unknown", CaptainModuleGrowType::Unknown},
        {"TypeA", CaptainModuleGrowType::TypeA},
        {"TypeB", CaptainModuleGrowType::TypeB},
        {"Default", CaptainModuleGrowType::Default},
    }};
};

}  // namespace zuGame
