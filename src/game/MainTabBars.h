#pragma once
// The bar templates of the main tab pages: the captain's bar, one per captain command (the warp's
// has its own form) and the crew and build bars. Each bar's action button is named after its bar
// (a crew bar's by the crew page, which knows the member), so taps and scripts can find it.
#include <string>

namespace zuGame {

inline const std::string kCaptainBarTemplate = "CaptainBarItem";
inline const std::string kCaptainCommandBarTemplate = "CaptainCommandBarItem_";
inline const std::string kCrewBarTemplate = "CrewBarItem";
inline const std::string kCrewBuildBarTemplate = "CrewBuildBarItem";

// "CaptainCommandBarItem_<n>" for the command of CaptainCommandDef n.
std::string CaptainCommandBarTemplate(int _command);
void RegisterMainTabBarTemplates();

}  // namespace zuGame
