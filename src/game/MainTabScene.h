#pragma once
// The main tab panel of the stage scene, on its main-tab canvas: the footer of five page buttons
// and the mission button stay at the bottom; the pages, the counter of what the open page spends
// and its multiplier slide up above the footer when a page opens. The panel leaves the battle
// above it in view.
#include "engine/core/GameObject.h"

namespace zuGame {

class UITabMain;

// Builds the panel under `canvasBase` (a HUD canvas below the menus) and gives that canvas the
// raycaster the footer needs.
UITabMain* BuildMainTabPanel(engine::GameObject& canvasBase);

}  // namespace zuGame
