#pragma once
// The small buttons of the battle screen and their receiver: the shop, the presents, the comeback
// minerals, the battery generator, the options and the share, in a row under the counters, clear of
// the HUD's counters and gauges, the UFOs' hovering places, the drops and the crew.
namespace engine {
class GameObject;
}

namespace zuGame {

// Into the stage scene being built; returns the buttons' canvas.
engine::GameObject& BuildTopButtons();

}  // namespace zuGame
