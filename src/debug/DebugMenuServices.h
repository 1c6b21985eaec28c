#pragma once
// The game's view of the debug overlay (DebugServices): the values a tester chose there, and the
// back key while the overlay is open.
#include "debug/zuDebugMenu.h"

namespace zuDebug {

// Puts the overlay's answers in place of the stand-in; they read as the stand-in's once the overlay
// is gone.
void InstallDebugServices(zuDebugMenu& _menu);

}  // namespace zuDebug
