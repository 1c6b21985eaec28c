#pragma once
// The hyper core screens' templates: the core bar and the build bar of the hyper core page, and the
// "HyperCoreMenu" menu with its scrap panel. The bars' buttons are named after their core by the
// page, the build button "HyperCoreBuild", so taps and scripts can find them.
#include <string>

namespace zuGame {

inline const std::string kHyperCoreBarTemplate = "HyperCoreBarItem";
inline const std::string kHyperCoreBuildBarTemplate = "HyperCoreBuildBarItem";

void RegisterHyperCoreTemplates();

}  // namespace zuGame
