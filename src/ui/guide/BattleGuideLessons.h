#pragma once
// The lessons taught on the battlefield or by a dialog alone: tapping the enemy and a UFO, the crew
// combo, moving crew members, leaving a boss fight, captain commands, spots and the review prompt.
namespace zuGame {

// Installs them in the guide manager's lesson table; done with the game's content.
void InstallBattleGuideLessons();

}  // namespace zuGame
