#pragma once
// The module equipment menu's templates: "EquipMenu" (the grid, the selected module's information,
// the equip and sell buttons and the sell panel) and "EquipModuleButton" (one cell of the grid).
namespace zuGame {

inline constexpr const char* kEquipModuleButtonTemplate = "EquipModuleButton";

void RegisterEquipMenuTemplates();

}  // namespace zuGame
