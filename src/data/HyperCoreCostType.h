/*
 * Defines the cost curve types and lists their names beside their values, for code that handles
 * the enum by name.
 */
#pragma once
// The level-up cost curve of a hyper core.
#include <array>
#include <string_view>
#include <utility>

#include "data/EnumMembers.h"

namespace zuGame {

enum class HyperCoreCostType : int {
    Unknown = 0,
    TypeA = 1,
    TypeB = 2,
    TypeC = 3,
    TypeD = 4,
    Max = 5,
};

template <>
struct EnumMembers<HyperCoreCostType> {
    static constexpr std::string_view typeName = "HyperCoreCostType";
    // All six members are listed, Unknown and Max included, so the names alone do not tell a real
    // curve from a marker.
    static constexpr std::array<std::pair<std::string_view, HyperCoreCostType>, 6> list{{
        {"Unknown", HyperCoreCostType::Unknown},
        {"TypeA", HyperCoreCostType::TypeA},
        {"TypeB", HyperCoreCostType::TypeB},
        {"TypeC", HyperCoreCostType::TypeC},
        {"TypeD", HyperCoreCostType::TypeD},
        {"Max", HyperCoreCostType::Max},
    }};
};

}  // namespace zuGame
