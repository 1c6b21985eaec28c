#pragma once
// The HUD's bar of the seven captain command buttons, just above the main tab panel's footer.
namespace engine {
class GameObject;
}

namespace zuGame {

// Into the stage scene being built; returns its canvas.
engine::GameObject& BuildCaptainCommandPanel();

}  // namespace zuGame
