#pragma once
// The small buttons of the battle screen and their receiver: the comeback minerals, the battery
// generator and the presents down the left edge; the options and the share down the right edge;
// both columns below the UFOs' band, clear of the HUD's counters and gauges.
namespace engine {
class GameObject;
}

namespace zuGame {

// Into the stage scene being built; returns the buttons' canvas.
engine::GameObject& BuildTopButtons();

}  // namespace zuGame
