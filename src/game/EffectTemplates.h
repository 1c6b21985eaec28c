#pragma once
// The particle-effect templates the stage asks the object-template factory for by name (the death
// effect, the mother-ship impact, the hits, the buff): each a particle system playing the effect of
// the same name from assets/effects, the death effect with its skeleton too. The factory pools the
// ones made often.
namespace zuSystem {
class zuPrefabFactory;
}

namespace zuGame {

void RegisterEffectTemplates();
// Adds the effect templates to the factory's editor-set list (call while its root is being built).
void AddEffectPrefabs(zuSystem::zuPrefabFactory& _factory);

}  // namespace zuGame
