#pragma once
// Everything the editor made in the original, registered in code: object templates, assets and
// scenes. Called once at start-up, before the first scene loads.
#include <string>

namespace zuGame {

inline constexpr const char* kBootSceneName = "Boot";
inline constexpr const char* kStageSceneName = "Stage";

// Registers every template, asset and scene, every asset read from `assetsDir` (settings, tables,
// texts, sounds, skeletons, particle effects); false (with the reason logged) when an asset file is
// broken, a setting is refused or a skeleton lacks what the game plays on it, in which case the game
// must not start.
bool RegisterGameContent(const std::string& assetsDir);

}  // namespace zuGame
