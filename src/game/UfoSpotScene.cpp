#include "game/UfoSpotScene.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/device/Settings.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Canvas.h"
#include "framework/zuAdService.h"
#include "framework/zuPrefabFactory.h"
#include "framework/zuReviewManager.h"
#include "stage/Spot.h"
#include "stage/SpotManager.h"
#include "stage/UFO.h"
#include "stage/UFOManager.h"
#include "ui/kit/Theme.h"

namespace zuGame {
namespace {

constexpr int kSpotObjectNum = 2;
constexpr float kSpotRadius = 0.6f;
// In front of the stage's tap area, so a tap on the UFO reaches the UFO.
constexpr float kUfoZ = -1;
// The UFO's body as its skeleton draws it around its origin (hull and dome): the tap area covers
// it, a thumb wide and high at the least.
constexpr engine::Vector2 kUfoBodySize{1.6f, 0.84f};
// The spawn areas, as fractions of the safe area: left, middle and right of the lower field, above
// the command bar.
const std::array<MoveRange, SpotManager::s_spawnRangeNum> kSpotAreas{{
    {{0.15f, 0.22f, 0}, {0.35f, 0.40f, 0}},
    {{0.40f, 0.22f, 0}, {0.60f, 0.40f, 0}},
    {{0.65f, 0.22f, 0}, {0.85f, 0.40f, 0}},
}};

engine::SkeletonAnimation* AddSkeleton(engine::GameObject& go, const std::string& name) {
    auto* animation = go.AddComponent<engine::SkeletonAnimation>();
    if (!animation->SetSkeleton(name)) engine::Log::Error("'", go.name(), "': no skeleton '", name, "'");
    return animation;
}

}  // namespace

void RegisterUfoTemplate() {
    engine::Resources::RegisterTemplate(UFOManager::s_prefabNameUFO, [](engine::GameObject& root) {
        root.transform()->SetPosition({0, 0, kUfoZ});
        AddSkeleton(root, UFOManager::s_prefabNameUFO);
        const float thumb = kit::Theme::Default().touchTarget / engine::Canvas::kPixelsPerUnit;
        auto* area = root.AddComponent<engine::BoxCollider2D>();
        area->SetSize({std::max(kUfoBodySize.x, thumb), std::max(kUfoBodySize.y, thumb)});
        auto* ufo = root.AddComponent<UFO>();
        ufo->m_viewportMoveRangeMin = {0.1f, 0.6f, 0};
        // The band's top keeps the UFO below the buttons under the top counters.
        ufo->m_viewportMoveRangeMax = {0.9f, 0.72f, 0};
    });
}

void AddUfoPrefab(zuSystem::zuPrefabFactory& _factory) {
    _factory.prefabDataList.push_back(
        {engine::Resources::Load<engine::ObjectTemplate>(UFOManager::s_prefabNameUFO), true, 1});
}

void BuildUfoAndSpotManagers() {
    engine::GameObject* ufos = engine::GameObject::Create("UFOManager");
    engine::GameObject* ship = engine::GameObject::Create("MotherShip");
    ship->transform()->SetParent(ufos->transform(), false);
    ufos->AddComponent<UFOManager>()->m_aniMotherShip = AddSkeleton(*ship, "mother_ship");

    engine::GameObject* spots = engine::GameObject::Create("SpotManager");
    auto* manager = spots->AddComponent<SpotManager>();
    manager->m_spawnViewPortRange.assign(kSpotAreas.begin(), kSpotAreas.end());
    for (int i = 0; i < kSpotObjectNum; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Spot" + std::to_string(i + 1));
        go->transform()->SetParent(spots->transform(), false);
        AddSkeleton(*go, "spot");
        auto* circle = go->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(kSpotRadius);
        circle->SetIsTrigger(true);
        manager->m_spotObjects.push_back(go->AddComponent<Spot>());
    }
}

void BuildRewardServices() {
    engine::GameObject* go = engine::GameObject::Create("RewardServices");
    go->AddComponent<zuSystem::zuAdService>()->m_androidGameID = engine::Settings::GetString("adGameId", "");
    go->AddComponent<zuSystem::zuReviewManager>();
}

}  // namespace zuGame
