#pragma once
// The captain menu's templates: "CaptainMenu" (the Status and Skill pages under two tabs, and the
// reset panel over them) and "CaptainMemoryItem", one crew row of the Status page's bond list.
#include <string>

namespace zuGame {

inline const std::string kCaptainMemoryItemTemplate = "CaptainMemoryItem";

void RegisterCaptainMenuTemplates();

}  // namespace zuGame
