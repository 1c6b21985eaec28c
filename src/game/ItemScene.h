#pragma once
// The stage scene's pick-ups: the five pick-up templates, and the item manager with its parents
// and the two counters the coins and batteries fly into.
//
// The HUD's inventory counters are not built yet: until they are, two stand-in target objects of
// the stage scene ("MineralCounter", "BatteryCounter") sit where the counters go, at the top of the
// screen, each with the trigger collider the pick-ups touch on arrival. The counters' animations
// go through the HUD seam.
#include <string>

namespace zuGame {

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
void BuildItemManager();

}  // namespace zuGame
