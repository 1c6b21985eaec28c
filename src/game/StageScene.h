#pragma once
// The stage scene's objects: its own copy of the global root, the camera with its blur and shakes,
// the scene managers (sound, fader, pause, effects), the stage loop with its two enemy hit boxes,
// its enemy templates (built on the enemy skeletons) and its art parent, the tap area, and the
// presentation (opening, ending) with the main tab panel's canvas.
#include <cstddef>
#include <string>
#include <vector>

namespace zuGame {

// The stage cycles through this many enemy types; fewer templates cannot fill a stage.
inline constexpr std::size_t kMinEnemyTemplates = 5;
// The stage's full-screen tap area is a pointer target only: its layer meets no other in contacts,
// or it would touch every character, bullet and pick-up on screen each frame.
inline constexpr int kStageTapLayer = 15;

// The enemy templates, one per enemy skeleton (and the mineral rock), under the skeletons' names.
void RegisterEnemyTemplates();
// The enemy templates the stage scene is built with.
const std::vector<std::string>& StageEnemyTemplates();
// Builds the stage scene's objects into the scene being built; with fewer than kMinEnemyTemplates
// enemy templates it builds nothing and logs why.
bool BuildStageScene(const std::vector<std::string>& _enemyPrefabs);

}  // namespace zuGame
