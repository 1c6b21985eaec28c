#pragma once
// Installs the real implementations behind the rules' service seams, for the subsystems that exist
// so far; the others keep their stand-in forms.
namespace zuGame {

void InstallGameServices();

}  // namespace zuGame
