#pragma once
// The battle screen's boost indicators and their manager: a row of small icons, one per kind of
// boost, on a HUD canvas of their own that takes no taps.
#include "engine/core/GameObject.h"

namespace zuGame {

class GameBuffManager;

// Builds the indicators and the manager; the indicators' root is returned for the HUD's fades.
engine::GameObject& BuildBuffIndicators();

}  // namespace zuGame
