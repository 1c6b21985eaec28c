#pragma once
// Shop rank and gifts: whether the reward of a VIP rank has been taken, and what a shop container
// holds at the player's progress. Keeps no state: it reads the play log and the container table.
#include "data/ContainerData.h"
#include "data/ShopItemTypeDef.h"

namespace zuGame {

class GRShop {
public:
    GRShop() = delete;

    // The reward of VIP rank _rank (1 to 8) has been taken; false for ranks outside.
    static bool IsRecievedVIPItem(int _rank);
    // The band of the container for the highest stage reached; none when the type has no row or
    // its row no bands.
    static const ContainerData* GetContainerData(ShopItemTypeDef _type);
};

}  // namespace zuGame
