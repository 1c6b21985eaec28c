#pragma once
// The lessons that lead the player through the main tab panel: to a footer button, then, once its
// page has slid open, to a button on the page and for some into the menu it opens. They follow the
// player and never press anything; each ends when the play log shows the lesson learned, and then
// shows its tutorial dialog.
#include <span>

#include "ui/guide/GameGuideManager.h"

namespace zuGame {

// The captain level-up, crew unlock, hyper core, skill, memory, module, missions and warp lessons,
// each under its guide type; installed with the game's content.
std::span<const GameGuideManager::TypedLesson> TabGuideLessons();

}  // namespace zuGame
