#include "game/ComboScene.h"

#include <string>
#include <vector>

#include "characters/combo/CrewComboAttack.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/SceneParts.h"

namespace zuGame {
namespace {

// Enough for a full team (three members and the ship) of one kind, and for the fever's bubbles.
constexpr int kBubblesPerKind = 4;
// In front of the crew (110) and the projectiles (120).
constexpr int kBubbleSortingOrder = 130;

std::vector<engine::Ref<engine::SkeletonAnimation>> Bubbles(engine::GameObject& _parent,
                                                            const std::string& _kind, engine::Color _tint) {
    std::vector<engine::Ref<engine::SkeletonAnimation>> bubbles;
    for (int i = 0; i < kBubblesPerKind; ++i) {
        engine::GameObject* go = Child("ComboBubble" + _kind + std::to_string(i), _parent);
        auto* bubble = go->AddComponent<engine::SkeletonAnimation>();
        if (!bubble->SetSkeleton(kComboBubbleSkeleton))
            engine::Log::Error("crew combo: no skeleton '", kComboBubbleSkeleton, "'");
        bubble->SetColor(_tint);
        bubble->SetSortingOrder(kBubbleSortingOrder);
        go->SetActive(false);
        bubbles.push_back(bubble);
    }
    return bubbles;
}

}  // namespace

void BuildCrewCombo() {
    // Made inactive so the bubbles are in place before the manager's creation step.
    engine::GameObject* root = engine::GameObject::Create("CrewComboAttack");
    root->SetActive(false);
    auto* combo = root->AddComponent<CrewComboAttack>();
    combo->m_aniComboMelee = Bubbles(*root, "Melee", {1, 0.55f, 0.45f, 1});
    combo->m_aniComboRanged = Bubbles(*root, "Ranged", {1, 0.9f, 0.45f, 1});
    combo->m_aniComboSpecial = Bubbles(*root, "Special", {0.75f, 0.55f, 1, 1});
    root->SetActive(true);
}

}  // namespace zuGame
