#pragma once
// The stage scene's pick-ups: the five pick-up templates, and the item manager with its parents.
// The coins and batteries fly to the HUD's counters, which set the manager's targets.
#include <string>

namespace zuGame {

class ItemManager;

inline const std::string kMineralTemplate = "item_mineral";
inline const std::string kBatteryTemplate = "item_battery";
inline const std::string kSkillPointTemplate = "item_skillpoint";
inline const std::string kMemoryTemplate = "item_memory";
inline const std::string kModuleTemplate = "item_module";

// Pick-ups are on their own layer and touch only the counters' layer.
inline constexpr int kPickUpLayer = 13;
inline constexpr int kPickUpTargetLayer = 14;

void RegisterItemTemplates();
// Builds the item manager's objects into the scene being built.
ItemManager& BuildItemManager();

}  // namespace zuGame
