#pragma once
// The canvases screens are built on: menus and dialogs at sort order kMenuCanvasOrder (100) or
// above, so the pause blur stays behind them; the HUD below it.
#include <string>

#include "engine/core/GameObject.h"

namespace zuGame::kit {

class Canvases {
public:
    Canvases() = delete;
    // A screen canvas with its raycaster at the order given; an order below 100 is raised to 100
    // with an error logged.
    static engine::GameObject* Menu(const std::string& name, int order = 100);
    // The same below 100; an order of 100 or more is lowered to 99 with an error logged.
    static engine::GameObject* Hud(const std::string& name, int order = 0);
};

}  // namespace zuGame::kit
