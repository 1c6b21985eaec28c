#pragma once
// The HUD that follows the enemy: the life panel hanging under it with the boss time gauge, the
// stage progress ring with the boss button and the remaining boss time, and the floating damage
// numbers over it.
namespace zuGame {

// The damage number's object template.
inline constexpr const char* kDamageNumberTemplate = "UIDamage";

void RegisterDamageNumberTemplate();
// Into the stage scene being built.
void BuildEnemyInfoHud();

}  // namespace zuGame
