#pragma once
// One owned captain module.
#include "data/CaptainModuleNameDef.h"

namespace zuGame {

class CaptainModuleAccessor {
public:
    CaptainModuleNameDef typeName = CaptainModuleNameDef::Unknown;
    int level = 1;
    double effectValue = 0;
    // Equipped in its slot.
    bool equiping = false;
    // Locked by the player.
    bool locking = false;
    // Never sold or scrapped by the game.
    bool force_locking = false;
    // Its skin shows on the captain's ship when equipped.
    bool showing = true;
    // Not yet seen by the player.
    bool is_new = true;
    // Position in its category's list; -1 none.
    int listIndex = -1;
    // How the module was bought, -1 none. No module is ever bought (modules only drop or come from
    // containers), so every module answers none and none is stored in the save.
    static constexpr int purchaseType = -1;
};

}  // namespace zuGame
