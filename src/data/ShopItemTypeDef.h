/*
 * Defines the shop items and lists each member's name beside its value; GDShopContainer keys its
 * rows by these values.
 */
#pragma once
// The shop's items: 1 to 4 are containers, 5 to 8 give skill points, memory and mineral packs.
#include <array>
#include <string_view>
#include <utility>

#include "data/EnumMembers.h"

namespace zuGame {

enum class ShopItemTypeDef : int {
    Unknown = 0,
    SI_Bronze = 1,
    SI_Silver = 2,
    SI_Gold = 3,
    SI_Platinum = 4,
    SI_SkillPoint = 5,
    SI_Memory = 6,
    SI_MineralPackA = 7,
    // GDShopContainer::Load names this member as the last key its table must have, so an item
    // added after it means a change there too.
    SI_MineralPackB = 8,
};

template <>
struct EnumMembers<ShopItemTypeDef> {
    static constexpr std::string_view typeName = "ShopItemTypeDef";
    // Nine entries, Unknown plus the eight items, with entry i holding value i.
    static constexpr std::array<std::pair<std::string_view, ShopItemTypeDef>, 9> list{{
        {"Unknown", ShopItemTypeDef::Unknown},
        {"SI_Bronze", ShopItemTypeDef::SI_Bronze},
        {"SI_Silver", ShopItemTypeDef::SI_Silver},
        {"SI_Gold", ShopItemTypeDef::SI_Gold},
        {"SI_Platinum", ShopItemTypeDef::SI_Platinum},
        {"SI_SkillPoint", ShopItemTypeDef::SI_SkillPoint},
        {"SI_Memory", ShopItemTypeDef::SI_Memory},
        {"SI_MineralPackA", ShopItemTypeDef::SI_MineralPackA},
        {"SI_MineralPackB", ShopItemTypeDef::SI_MineralPackB},
    }};
};

}  // namespace zuGame
