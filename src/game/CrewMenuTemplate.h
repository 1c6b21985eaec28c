#pragma once
// The menu template "CrewMenu" (one crew member's details, unlock steps and colour selector) and
// its unlock-step row "CrewMenuStepRow".
namespace zuGame {

inline constexpr const char* kCrewMenuStepRowTemplate = "CrewMenuStepRow";

void RegisterCrewMenuTemplates();

}  // namespace zuGame
