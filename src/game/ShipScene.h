#pragma once
// The stage scene's characters: the character manager with its parents and bullet root, the
// captain's ship (body and blaster skeletons, gun, combo launchers, collider, mother ship), and the
// gun bullet template, pooled in the factory; the friend icon template.
#include "engine/core/Math.h"

namespace zuSystem {
class zuPrefabFactory;
}

namespace zuGame {

class Captain;

inline constexpr const char* kGunBulletTemplate = "bullet_gun";
inline constexpr const char* kFriendIconTemplate = "friend_icon";
// Where the scene puts the ship: low in the middle. At the pick-ups' z, so that taps meet, front to
// back, a pick-up (which joins the world when it appears), then the ship, then the stage's tap area
// (which joined with the scene, before the ship).
inline constexpr engine::Vector3 kCaptainStartPos{0, -2.6f, 0};

void RegisterShipTemplates();
// Lists the gun bullet in the factory's templates, pooled, and the friend icon.
void AddShipPrefabs(zuSystem::zuPrefabFactory& _factory);
// Into the scene being built, after its camera and its safe-area panel; gives the captain, for the
// parts of the scene that reach the ship.
Captain* BuildCharacters();

}  // namespace zuGame
