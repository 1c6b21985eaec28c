#pragma once
// The battle screen's sector badge: the stage number, the sector's planet and the five stage
// positions, on a HUD canvas of its own that takes no taps.
#include "engine/core/GameObject.h"

namespace zuGame {

inline constexpr const char* kSectorBadgeSkeleton = "sector_badge";

// Builds the badge; its root is returned for the HUD's fades.
engine::GameObject& BuildSectorBadge();

}  // namespace zuGame
