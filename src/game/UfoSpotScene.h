#pragma once
// The stage scene's UFO and spot parts: the "ufo_main" template (pooled in the factory), the UFO
// manager with its mothership strike, the spot manager with its spot objects and spawn areas, and
// the rewarded-video and store-review services the UFO and the menus use.
namespace zuSystem {
class zuPrefabFactory;
}

namespace zuGame {

void RegisterUfoTemplate();
// Lists "ufo_main" in the factory's templates, pooled with one copy made ahead.
void AddUfoPrefab(zuSystem::zuPrefabFactory& _factory);
// Into the scene being built, after its camera and its safe-area panel.
void BuildUfoAndSpotManagers();
void BuildRewardServices();

}  // namespace zuGame
