#pragma once
// The HUD's bar of the seven captain command buttons, just above the main tab panel's footer.
namespace zuGame {

// Into the stage scene being built.
void BuildCaptainCommandPanel();

}  // namespace zuGame
