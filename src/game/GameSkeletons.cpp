#include "game/GameSkeletons.h"

#include <algorithm>

#include "engine/anim/SkeletonCache.h"
#include "game/ComboScene.h"
#include "game/CrewScene.h"
#include "game/SectorBadgeHud.h"
#include "game/ShopMenuTemplate.h"
#include "game/StageScene.h"
#include "stage/UFOManager.h"

namespace zuGame {
namespace {

std::vector<std::string> EnemySkeletons() {
    std::vector<std::string> names = StageEnemyTemplates();
    names.push_back("mineorite");
    return names;
}

std::vector<std::string> CrewSkeletons() {
    std::vector<std::string> names;
    for (int id = 1; id <= kCrewCount; ++id) names.push_back(CrewTemplateName(static_cast<CrewNameDef>(id)));
    return names;
}

bool HasEvent(const engine::AnimationData& animation, const std::string& name) {
    return std::any_of(animation.events.begin(), animation.events.end(),
                       [&](const engine::EventData& event) { return event.name == name; });
}

}  // namespace

const std::vector<SkeletonUse>& GameSkeletonUses() {
    static const std::vector<SkeletonUse> uses = {
        // Enemy: idle, tapped, killed; the kill's effect and fade-out come from its events.
        {EnemySkeletons(), {{"idle", {}}, {"tap", {}}, {"dead", {"ev_dead_vfx", "ev_dead_alpha"}}}},
        {{"vfx_enemy_dead"}, {{"dead", {}}}},
        // Crew: joining (its effect and fade-in), idle, attacking (the shot), tapped.
        {CrewSkeletons(),
         {{"in", {"ev_in_vfx", "ev_in_alpha"}}, {"idle", {}}, {"attack", {"ev_attack_vfx"}}, {"tap", {}}}},
        {{"vfx_crew_in"}, {{"in", {}}}},
        // The crew combo's tap bubble.
        {{kComboBubbleSkeleton},
         {{"in", {}}, {"loop", {}}, {"out_crew", {}}, {"out_captain", {}}, {"out_none", {}}, {"reset", {}}}},
        // Captain: the blaster carries the shot's events; the body plays the same animations.
        {{"captain_blaster"},
         {{"op", {}},
          {"idle", {}},
          {"idle_side", {}},
          {"attack", {"ev_attack_se", "ev_attack_vfx"}},
          {"attack_side", {"ev_attack_se", "ev_attack_vfx"}},
          {"tap", {}},
          {"tap_side", {}}}},
        // The body also plays "change" as the module page's preview when its costume changes.
        {{"captain_body"},
         {{"op", {}},
          {"change", {}},
          {"idle", {}},
          {"idle_side", {}},
          {"attack", {}},
          {"attack_side", {}},
          {"tap", {}},
          {"tap_side", {}}}},
        // The mother ship's strike (the captain's command and the UFO's end).
        {{"mother_ship"}, {{"fire", {"ev_impact_damage", "ev_impact_flash", "ev_shot_shake"}}}},
        {{UFOManager::s_prefabNameUFO},
         {{"start", {}}, {"move", {}}, {"stop", {}}, {"idle", {}}, {"out", {}}}},
        {{"spot"}, {{"in", {}}, {"loop_empty", {}}, {"loop_full", {}}, {"out", {}}}},
        {{"friend_icon"}, {{"in", {}}, {"loop", {}}, {"reset", {}}}},
        // The HUD's sector badge: resting at each of the sector's five stages, and the moves between.
        {{kSectorBadgeSkeleton},
         {{"idle_stage001", {}},
          {"idle_stage002", {}},
          {"idle_stage003", {}},
          {"idle_stage004", {}},
          {"idle_stage005", {}},
          {"move_1to2", {}},
          {"move_2to3", {}},
          {"move_3to4", {}},
          {"move_4to5", {}}}},
        // The shop figure only stands and waits for a tap.
        {{kShopStuffSkeleton}, {{"idle", {}}}},
    };
    return uses;
}

std::vector<std::string> SkeletonNames(const std::vector<SkeletonUse>& uses) {
    std::vector<std::string> names;
    for (const SkeletonUse& use : uses)
        for (const std::string& skeleton : use.skeletons)
            if (std::find(names.begin(), names.end(), skeleton) == names.end()) names.push_back(skeleton);
    return names;
}

bool CheckSkeletons(const std::vector<SkeletonUse>& uses, std::string& error) {
    for (const SkeletonUse& use : uses) {
        for (const std::string& skeleton : use.skeletons) {
            const std::string file = engine::SkeletonCache::Path(skeleton);
            const auto data = engine::SkeletonCache::Load(skeleton, error);
            if (!data) return false;
            for (const SkeletonUse::Animation& animation : use.animations) {
                const engine::AnimationData* found = data->FindAnimation(animation.name);
                if (!found) {
                    error =
                        file + ": skeleton \"" + skeleton + "\" has no animation \"" + animation.name + "\"";
                    return false;
                }
                for (const std::string& event : animation.events) {
                    if (HasEvent(*found, event)) continue;
                    error = file + ": skeleton \"" + skeleton + "\", animation \"" + animation.name +
                            "\" has no event \"" + event + "\"";
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace zuGame
