#pragma once
// The menu template "MissionMenu" (the achievements' list) and its row "MissionMenuRow".
namespace zuGame {

inline constexpr const char* kMissionMenuRowTemplate = "MissionMenuRow";

void RegisterMissionMenuTemplates();

}  // namespace zuGame
