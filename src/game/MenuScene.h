#pragma once
// The stage scene's menu registry: the canvas every menu and dialog is made under (in front of the
// HUD and of the pause blur), the menu camera, and the menu templates made on request by name.
#include <string>
#include <vector>

namespace zuGame {

// The menu templates the stage scene offers, each registered in the resources by that name.
const std::vector<std::string>& StageMenuTemplates();
// Into the scene being built.
void BuildMenuDatabase();

}  // namespace zuGame
