/*
 * Builds the ship's beam, missile and funnel launchers, and the drone template that the funnel
 * launcher refers to by name. Two helpers turn a pair count into a level record whose per-bullet
 * lists run in parallel, and AddComboWeapons fills one such record per combo level. The drone
 * template is registered by name first, and the factory's prefab list then loads it by that name.
 */
#include "game/ComboWeapons.h"

#include "characters/ship/Captain.h"
#include "characters/weapons/FunnelLaunch.h"
#include "characters/weapons/WeaponBeam.h"
#include "characters/weapons/WeaponFunnel.h"
#include "characters/weapons/WeaponMissile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/ColliderRaycaster.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/zuPrefabFactory.h"
#include "game/CrewScene.h"
#include "game/SceneParts.h"

namespace zuGame {
namespace {

constexpr int kDroneCopies = 6;
// One above the projectiles (120) and below the combo bubbles (130).
constexpr int kDroneSortingOrder = 121;

using Beam = WeaponBeam::CoefData;

// Every level fires more and steers a little later and wider; the last beams of the high levels
// fan out first (a negative start blend flies straight until it has grown).
WeaponBeam::LevelData BeamLevel(int _pairs) {
    // Two beams are pushed per pair, mirrored by the sign of the turn, so each list ends up
    // bulletNum long. With _pairs = 3 that gives 6 beams with turns 0, 10 and 20 to either side,
    // from muzzles 0, 1, 2, 3, 0, 1.
    WeaponBeam::LevelData level;
    level.bulletNum = _pairs * 2;
    for (int i = 0; i < _pairs; ++i) {
        // The first two pairs start at 0.05; after them the value falls by 0.1 a pair: -0.1, -0.2
        // and -0.3 for i = 2, 3 and 4.
        const float coef = i < 2 ? 0.05f : -0.1f * static_cast<float>(i - 1);
        const float delay = 0.1f + 0.05f * static_cast<float>(i);
        const float turn = 10.0f * static_cast<float>(i);
        level.coefData.push_back(Beam{coef, delay, {0, 0, turn}});
        level.coefData.push_back(Beam{coef, delay, {0, 0, -turn}});
        level.muzzleIndexs.push_back((2 * i) % 4);
        level.muzzleIndexs.push_back((2 * i + 1) % 4);
        level.needIntervals.push_back(0);
        level.needIntervals.push_back(1);
    }
    return level;
}

WeaponMissile::LevelData MissileLevel(int _pairs, float _maxSpeed) {
    WeaponMissile::LevelData level;
    level.bulletNum = _pairs * 2;
    level.speed = 0.5f;
    level.accelSpeed = 1.5f;
    level.maxSpeed = _maxSpeed;
    for (int i = 0; i < level.bulletNum; ++i) {
        // Muzzles alternate, so the two missiles of a pair leave from different ones: bullets 0 to
        // 3 use 0, 1, 0, 1.
        level.muzzleIndexs.push_back(i % 2);
        level.needIntervals.push_back(i % 2 == 0 ? 0 : 1);
    }
    return level;
}

}  // namespace

void RegisterComboWeaponTemplates() {
    engine::Resources::RegisterTemplate(kFunnelDroneTemplate, [](engine::GameObject& root) {
        // Out of the pointer's way, as the projectiles are.
        root.SetLayer(engine::ColliderRaycaster::kIgnoreRaycastLayer);
        auto* sprite = root.AddComponent<engine::SpriteRenderer>();
        sprite->size = {0.26f, 0.3f};
        sprite->color = {0.8f, 0.55f, 1, 1};
        sprite->sortingOrder = kDroneSortingOrder;
        engine::GameObject* muzzle = Child("MuzzlePoint", root);
        muzzle->transform()->SetLocalPosition({0, 0.18f, 0});
        auto* drone = root.AddComponent<WeaponFunnel>();
        drone->muzzlePoint = muzzle;
        drone->bulletPrefab = kFunnelBulletTemplate;
    });
}

// The template is looked up by name, so RegisterComboWeaponTemplates has to run before this.
void AddComboWeaponPrefabs(zuSystem::zuPrefabFactory& _factory) {
    _factory.prefabDataList.push_back(
        {engine::Resources::Load<engine::ObjectTemplate>(kFunnelDroneTemplate), true, kDroneCopies});
}

void AddComboWeapons(engine::GameObject& _ship, Captain& _captain) {
    auto* beam = _ship.AddComponent<WeaponBeam>();
    beam->bulletPrefab = kBeamTemplate;
    beam->m_captain = &_captain;
    for (int i = 0; i < combo::kLevelCount; ++i)
        beam->m_levelDatas[static_cast<std::size_t>(i)] = BeamLevel(i + 1);

    auto* missile = _ship.AddComponent<WeaponMissile>();
    missile->bulletPrefab = kMissileTemplate;
    missile->m_captain = &_captain;
    // One entry per level. A larger kLevelCount would still compile and leave the added entries at
    // zero, so extend the list with it.
    const float maxSpeeds[combo::kLevelCount] = {5, 5.5f, 6, 6.5f, 7};
    for (int i = 0; i < combo::kLevelCount; ++i)
        missile->m_levelDatas[static_cast<std::size_t>(i)] = MissileLevel(i + 1, maxSpeeds[i]);

    auto* funnel = _ship.AddComponent<FunnelLaunch>();
    funnel->m_captain = &_captain;
    funnel->funnelPrefab = kFunnelDroneTemplate;
    // The first number of each record equals the length of its index list. The last two levels
    // keep three entries and raise only the second number, from 3 to 4 and then 6.
    funnel->m_levelDatas = {
        {{1, 3, {0}}, {2, 3, {1, 2}}, {3, 3, {0, 1, 2}}, {3, 4, {0, 1, 2}}, {3, 6, {0, 1, 2}}}};
    // Four boxes around the enemy, in turn round it.
    funnel->m_moveViewPortRange = {{{0.08f, 0.55f, 0}, {0.35f, 0.68f, 0}},
                                   {{0.65f, 0.55f, 0}, {0.92f, 0.68f, 0}},
                                   {{0.65f, 0.72f, 0}, {0.92f, 0.82f, 0}},
                                   {{0.08f, 0.72f, 0}, {0.35f, 0.82f, 0}}};
}

}  // namespace zuGame
