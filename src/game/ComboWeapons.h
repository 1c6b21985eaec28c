#pragma once
// The ship's three combo launchers with their level records, and the funnel drone's template,
// pooled in the factory.
namespace engine {
class GameObject;
}

namespace zuSystem {
class zuPrefabFactory;
}

namespace zuGame {

class Captain;

inline constexpr const char* kFunnelDroneTemplate = "funnel_drone";

void RegisterComboWeaponTemplates();
void AddComboWeaponPrefabs(zuSystem::zuPrefabFactory& _factory);
// Onto the ship's object, aimed through its captain.
void AddComboWeapons(engine::GameObject& _ship, Captain& _captain);

}  // namespace zuGame
