#pragma once
// A skill point dropped in the battle world: a tap grants one and shows the item-get dialog.
#include "stage/TapItem.h"

namespace zuGame {

class SkillPoint final : public TapItem {
protected:
    void OnTap() override;
};

}  // namespace zuGame
