#pragma once
// A memory dropped in the battle world: a tap grants one and shows the item-get dialog.
#include "stage/TapItem.h"

namespace zuGame {

class Memory final : public TapItem {
protected:
    void OnTap() override;
};

}  // namespace zuGame
