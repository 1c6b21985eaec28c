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
};

}  // namespace zuGame
