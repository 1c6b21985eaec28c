#pragma once
// Owned-item slots of the costumes. The last four slots have no costume yet.
#include <cstdint>

namespace zuGame {

enum class PurchaseItemType : std::int32_t {
    None = -1,
    Captain_TypeA = 0,
    Captain_TypeB = 1,
    Captain_TypeC = 2,
    Captain_TypeD = 3,
    Crew_TypeA = 4,
    Crew_TypeB = 5,
    Ship_TypeA = 6,
    Ship_TypeB = 7,
    Reserved_TypeA = 8,
    Reserved_TypeB = 9,
    Reserved_TypeC = 10,
    Reserved_TypeD = 11,
    MAX_NUM = 12,
};

}  // namespace zuGame
