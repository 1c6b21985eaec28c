#pragma once
#include <array>

// The HUD that follows the enemy: the life panel hanging under it with the boss time gauge, the
// stage progress ring with the boss button and the remaining boss time, and the floating damage
// numbers over it.
namespace engine {
class GameObject;
}

namespace zuGame {

// The damage number's object template.
inline constexpr const char* kDamageNumberTemplate = "UIDamage";

void RegisterDamageNumberTemplate();
// Into the stage scene being built; returns the life panel's and the progress ring's canvases.
std::array<engine::GameObject*, 2> BuildEnemyInfoHud();

}  // namespace zuGame
