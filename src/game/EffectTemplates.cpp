/*
 * One table of effects drives both functions here: registration turns each row into a template,
 * and the prefab list takes the same rows with their pooling settings. A template's build step
 * puts a particle system on the root, a skeleton beside it where the row asks for one, and a child
 * object for each further effect. AddEffectPrefabs looks the templates up by name, so they have to
 * be registered before it runs.
 */
#include "game/EffectTemplates.h"

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/fx/ParticleSystem.h"
#include "framework/zuPrefabFactory.h"

namespace zuGame {
namespace {

// In front of the enemy and the crew (110), behind the pick-ups (120), so coins fly out of the blast.
constexpr int kSkeletonSortingOrder = 115;

// The name does triple duty: it is the template's name, the particle effect on the root and, with
// hasSkeleton set, the skeleton's name too.
struct EffectTemplate {
    std::string name;
    // Pooled, with this many copies made up front.
    bool pooled;
    int initialCopies;
    bool hasSkeleton;
    // Further particle effects played with it, each on a child of the root.
    std::vector<std::string> children;
};

const std::vector<EffectTemplate>& Effects() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid and both callers see the same rows.
    static const std::vector<EffectTemplate> effects = {
        {"vfx_enemy_dead", false, 0, true, {"vfx_enemy_dead_debris"}},
        {"vfx_ship_hinoko", false, 0, false, {}},
        {"vfx_hit001", true, 8, false, {}},
        {"vfx_hit003", true, 8, false, {}},
        {"vfx_hit_melee", true, 4, false, {}},
        {"vfx_hit_ranged", true, 4, false, {}},
        {"vfx_hit_special", true, 4, false, {}},
        {"vfx_buff_in", false, 0, false, {}},
        {"vfx_crew_in", false, 0, true, {}},
        {"vfx_hit_crew_ranged", true, 8, false, {}},
        {"vfx_hit_crew_special", true, 8, false, {}},
    };
    return effects;
}

void AddParticles(engine::GameObject& go, const std::string& templateName, const std::string& effect) {
    // A failed lookup is only logged: the object keeps its particle component and the rest of the
    // template is still built.
    if (!go.AddComponent<engine::ParticleSystem>()->SetEffect(effect))
        engine::Log::Error("effect template '", templateName, "': no particle effect '", effect, "'");
}

}  // namespace

void RegisterEffectTemplates() {
    for (const EffectTemplate& effect : Effects()) {
        // The row is captured by value, so a later build works from its own copy.
        engine::Resources::RegisterTemplate(effect.name, [effect](engine::GameObject& root) {
            if (effect.hasSkeleton) {
                auto* skeleton = root.AddComponent<engine::SkeletonAnimation>();
                if (!skeleton->SetSkeleton(effect.name))
                    engine::Log::Error("effect template '", effect.name, "': no skeleton");
                skeleton->SetSortingOrder(kSkeletonSortingOrder);
            }
            AddParticles(root, effect.name, effect.name);
            for (const std::string& child : effect.children) {
                engine::GameObject* go = engine::GameObject::Create(child);
                go->transform()->SetParent(root.transform(), false);
                AddParticles(*go, effect.name, child);
            }
        });
    }
}

void AddEffectPrefabs(zuSystem::zuPrefabFactory& _factory) {
    for (const EffectTemplate& effect : Effects())
        _factory.prefabDataList.push_back({engine::Resources::Load<engine::ObjectTemplate>(effect.name),
                                           effect.pooled, effect.initialCopies});
}

}  // namespace zuGame
