#pragma once
// The presents menu's templates: "PresentMenu" and its day rows, one per present kind. The close
// button is "PresentMenuClose"; the day rows are named "PresentDay<n>" by their day, so taps,
// scripts and tests can find them.
namespace zuGame {

void RegisterPresentMenuTemplates();

}  // namespace zuGame
