#include "game/EffectTemplates.h"

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/fx/ParticleSystem.h"
#include "framework/zuPrefabFactory.h"

namespace zuGame {
namespace {

struct EffectTemplate {
    std::string name;
    // Pooled, with this many copies made up front.
    bool pooled;
    int initialCopies;
    bool hasSkeleton;
};

const std::vector<EffectTemplate>& Effects() {
    static const std::vector<EffectTemplate> effects = {
        {"vfx_enemy_dead", false, 0, true},       {"vfx_ship_hinoko", false, 0, false},
        {"vfx_hit001", true, 8, false},           {"vfx_hit003", true, 8, false},
        {"vfx_hit_melee", true, 4, false},        {"vfx_hit_ranged", true, 4, false},
        {"vfx_hit_special", true, 4, false},      {"vfx_buff_in", false, 0, false},
        {"vfx_crew_in", false, 0, true},          {"vfx_hit_crew_ranged", true, 8, false},
        {"vfx_hit_crew_special", true, 8, false},
    };
    return effects;
}

}  // namespace

void RegisterEffectTemplates() {
    for (const EffectTemplate& effect : Effects()) {
        engine::Resources::RegisterTemplate(effect.name, [effect](engine::GameObject& root) {
            if (effect.hasSkeleton &&
                !root.AddComponent<engine::SkeletonAnimation>()->SetSkeleton(effect.name))
                engine::Log::Error("effect template '", effect.name, "': no skeleton");
            if (!root.AddComponent<engine::ParticleSystem>()->SetEffect(effect.name))
                engine::Log::Error("effect template '", effect.name, "': no particle effect of that name");
        });
    }
}

void AddEffectPrefabs(zuSystem::zuPrefabFactory& _factory) {
    for (const EffectTemplate& effect : Effects())
        _factory.prefabDataList.push_back({engine::Resources::Load<engine::ObjectTemplate>(effect.name),
                                           effect.pooled, effect.initialCopies});
}

}  // namespace zuGame
