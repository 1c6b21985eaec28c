#pragma once
// The loading screen's object template: a screen-wide cover in front of everything, with the
// loading icon hidden until the loading screen's controller shows it.
namespace zuGame {

inline constexpr const char* kLoadingScreenName = "LoadingMenu";

void RegisterLoadingScreenTemplate();

}  // namespace zuGame
