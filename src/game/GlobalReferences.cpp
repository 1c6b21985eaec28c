#include "game/GlobalReferences.h"

#include "engine/core/Resources.h"
#include "framework/zuEventManager.h"
#include "framework/zuGameTime.h"
#include "framework/zuPrefabFactory.h"

namespace zuGame {

void RegisterGlobalReferencesTemplate() {
    engine::Resources::RegisterTemplate("zuGlobalReferences", [](engine::GameObject& root) {
        root.AddComponent<zuSystem::zuEventManager>();
        root.AddComponent<zuSystem::zuPrefabFactory>();
        root.AddComponent<zuSystem::zuGameTime>();
    });
}

}  // namespace zuGame
