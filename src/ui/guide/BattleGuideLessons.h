#pragma once
// The lessons taught on the battlefield or by a dialog alone: tapping the enemy and a UFO, the crew
// combo, moving crew members, leaving a boss fight, captain commands, spots and the review prompt.
#include <span>

#include "ui/guide/GameGuideManager.h"

namespace zuGame {

// Each under its guide type; installed with the game's content.
std::span<const GameGuideManager::TypedLesson> BattleGuideLessons();

}  // namespace zuGame
