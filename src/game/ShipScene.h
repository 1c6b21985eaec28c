#pragma once
// The stage scene's characters: the character manager with its parents and bullet root, the
// captain's ship (body and blaster skeletons, gun, collider, mother ship), and the gun bullet
// template, pooled in the factory.
#include "engine/core/Math.h"

namespace zuSystem {
class zuPrefabFactory;
}

namespace zuGame {

inline constexpr const char* kGunBulletTemplate = "bullet_gun";
// Where the scene puts the ship: low in the middle, in front of the stage's tap area.
inline constexpr engine::Vector3 kCaptainStartPos{0, -2.6f, -1};

void RegisterShipTemplates();
// Lists the gun bullet in the factory's templates, pooled.
void AddShipPrefabs(zuSystem::zuPrefabFactory& _factory);
// Into the scene being built, after its camera and its safe-area panel.
void BuildCharacters();

}  // namespace zuGame
