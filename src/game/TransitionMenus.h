#pragma once
// The menu templates of the transitions: "StageChangeMenu" (the sector card and the warp scene)
// and "WarpMenu" (the warp confirmation).
namespace zuGame {

void RegisterTransitionMenuTemplates();

}  // namespace zuGame
