#include "game/CrewScene.h"

#include <algorithm>
#include <array>

#include "characters/crew/Crew.h"
#include "characters/projectiles/BulletBeam.h"
#include "characters/projectiles/BulletCrew.h"
#include "characters/projectiles/BulletFunnel.h"
#include "characters/projectiles/BulletMissile.h"
#include "data/GDCrew.h"
#include "data/GamedataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/fx/SpriteTrail.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ColliderRaycaster.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/zuPrefabFactory.h"
#include "game/ShipScene.h"

namespace zuGame {
namespace {

constexpr int kBulletSortingOrder = 120;
constexpr int kCrewBulletCopies = 16;
constexpr int kComboProjectileCopies = 8;

// Members stand smaller than the ship, so a full team of 25 fits below the enemy.
constexpr float kCrewScale = 0.7f;
// Every member's home, by crew id: the first ones beside the ship, then outwards and backwards, one
// under the ship last. The homes stand in rows like a crowd, all below the enemy so that each can
// lean to aim at it (up to 70 degrees inwards): a row further back stands higher and is drawn
// behind, so a member in front may hide the legs of one behind but, leaning at any enemy's box, no
// member hides the ship, the enemy, its life bar or another's head and upper body. Every home lies
// in the move range and in the field the battle camera keeps in view (BattleView).
constexpr std::array<engine::Vector2, kCrewCount> kHomes{{
    {-1.35f, -4.2f}, {1.35f, -4.2f},  {-1.3f, -3.65f},  {1.3f, -3.65f},   {-2.3f, -4.2f},
    {2.3f, -4.2f},   {-2.3f, -3.4f},  {2.3f, -3.4f},    {-1.55f, -3.0f},  {1.55f, -3.0f},
    {-3.3f, -4.2f},  {3.3f, -4.2f},   {-3.15f, -3.65f}, {3.15f, -3.65f},  {-1.55f, -2.4f},
    {1.55f, -2.4f},  {-2.5f, -2.65f}, {2.5f, -2.65f},   {-3.15f, -2.95f}, {3.15f, -2.95f},
    {-2.5f, -1.9f},  {2.5f, -1.9f},   {-3.3f, -2.05f},  {3.3f, -2.05f},   {0.0f, -4.2f},
}};
// How far a row stands in front of the one behind it, for the pointer: the member drawn in front is
// the one a tap takes where two overlap. The back row stands at the ship's depth, in front of the
// stage's tap area as every member did before.
constexpr float kRowDepth = 0.01f;

// The rows in front of a home (`lower`) or behind it: how many rows' feet stand lower or higher.
int RowsBeside(std::size_t slot, bool lower) {
    std::array<float, kCrewCount> seen{};
    std::size_t n = 0;
    const float y = kHomes[slot].y;
    for (const engine::Vector2& home : kHomes)
        if ((lower ? home.y < y : home.y > y) &&
            std::find(seen.begin(), seen.begin() + n, home.y) == seen.begin() + n)
            seen[n++] = home.y;
    return static_cast<int>(n);
}

// Projectiles are out of the pointer's way: one passing under a finger must not take the tap meant
// for a character, a pick-up or the enemy behind it.
engine::SpriteRenderer* Sprite(engine::GameObject& root, engine::Vector2 size, engine::Color color) {
    root.SetLayer(engine::ColliderRaycaster::kIgnoreRaycastLayer);
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->size = size;
    sprite->color = color;
    sprite->sortingOrder = kBulletSortingOrder;
    return sprite;
}

void Trail(engine::GameObject& root, engine::Vector2 size, float seconds) {
    auto* trail = root.AddComponent<engine::SpriteTrail>();
    trail->SetSize(size);
    trail->SetTrailTime(seconds);
    trail->SetEmitting(true);
}

template <class Collider>
Collider* Trigger(engine::GameObject& root) {
    auto* collider = root.AddComponent<Collider>();
    collider->SetIsTrigger(true);
    collider->SetContinuous(true);
    return collider;
}

void RegisterCrewBullet(const char* _name, const char* _vfx, engine::Color _color) {
    engine::Resources::RegisterTemplate(_name, [_vfx, _color](engine::GameObject& root) {
        Sprite(root, {0.1f, 0.22f}, _color);
        Trigger<engine::CircleCollider2D>(root)->SetRadius(0.08f);
        root.AddComponent<BulletCrew>()->vfxPrefab = _vfx;
    });
}

void RegisterComboProjectiles() {
    engine::Resources::RegisterTemplate(kBeamTemplate, [](engine::GameObject& root) {
        Sprite(root, {0.12f, 0.5f}, {0.5f, 1, 1, 1});
        Trail(root, {0.1f, 0.4f}, 0.3f);
        Trigger<engine::CircleCollider2D>(root)->SetRadius(0.1f);
        root.AddComponent<BulletBeam>();
    });
    engine::Resources::RegisterTemplate(kMissileTemplate, [](engine::GameObject& root) {
        Sprite(root, {0.16f, 0.32f}, {1, 0.6f, 0.3f, 1});
        Trail(root, {0.12f, 0.12f}, 0.4f);
        Trigger<engine::CircleCollider2D>(root)->SetRadius(0.1f);
        root.AddComponent<BulletMissile>();
    });
    engine::Resources::RegisterTemplate(kFunnelBulletTemplate, [](engine::GameObject& root) {
        Sprite(root, {0.08f, 0.2f}, {0.9f, 0.5f, 1, 1});
        Trail(root, {0.06f, 0.16f}, 0.15f);
        Trigger<engine::CircleCollider2D>(root)->SetRadius(0.06f);
        root.AddComponent<BulletFunnel>();
    });
}

// Melee members hit directly; the others shoot the bullet of their kind.
const char* BulletOf(CrewAttackDef _attack) {
    switch (_attack) {
        case CrewAttackDef::Ranged:
            return kCrewBulletRangedTemplate;
        case CrewAttackDef::Special:
            return kCrewBulletSpecialTemplate;
        default:
            return "";
    }
}

}  // namespace

std::string CrewTemplateName(CrewNameDef _nameType) {
    const std::string number = std::to_string(static_cast<int>(_nameType));
    return "crew_" + std::string(number.size() < 3 ? 3 - number.size() : 0, '0') + number;
}

engine::Vector3 CrewHomePosition(CrewNameDef _nameType) {
    const int slot = static_cast<int>(_nameType) - 1;
    if (slot < 0 || slot >= kCrewCount) return {0, kHomes.back().y, kCaptainStartPos.z};
    const engine::Vector2 home = kHomes[static_cast<std::size_t>(slot)];
    const int behind = RowsBeside(static_cast<std::size_t>(slot), false);
    return {home.x, home.y, kCaptainStartPos.z - kRowDepth * static_cast<float>(behind)};
}

int CrewHomeOrderInLayer(CrewNameDef _nameType) {
    const int slot = static_cast<int>(_nameType) - 1;
    if (slot < 0 || slot >= kCrewCount) return Crew::kOrderInLayer;
    return Crew::kOrderInLayer - RowsBeside(static_cast<std::size_t>(slot), true);
}

void RegisterCrewTemplates() {
    RegisterCrewBullet(kCrewBulletRangedTemplate, "vfx_hit_crew_ranged", {1, 0.9f, 0.4f, 1});
    RegisterCrewBullet(kCrewBulletSpecialTemplate, "vfx_hit_crew_special", {0.8f, 0.5f, 1, 1});
    RegisterComboProjectiles();
    for (int id = 1; id <= kCrewCount; ++id) {
        const auto nameType = static_cast<CrewNameDef>(id);
        const std::string name = CrewTemplateName(nameType);
        engine::Resources::RegisterTemplate(name, [nameType, name](engine::GameObject& root) {
            root.SetLayer(kCrewLayer);
            root.transform()->SetPosition(CrewHomePosition(nameType));
            root.transform()->SetLocalScale({kCrewScale, kCrewScale, 1});
            auto* animation = root.AddComponent<engine::SkeletonAnimation>();
            if (!animation->SetSkeleton(name)) engine::Log::Error("crew template '", name, "': no skeleton");
            animation->SetSortingOrder(CrewHomeOrderInLayer(nameType));
            // The skeleton stands on its origin: the box covers it from there up.
            const engine::Vector2 size =
                animation->valid() ? animation->data()->size() : engine::Vector2{1, 1.5f};
            auto* box = root.AddComponent<engine::BoxCollider2D>();
            box->SetSize(size);
            box->SetOffset({0, size.y * 0.5f});
            auto* crew = root.AddComponent<Crew>();
            crew->m_skeAnimation = animation;
            crew->m_nameType = nameType;
            crew->m_homeOrderInLayer = CrewHomeOrderInLayer(nameType);
            const GDCrew* table = GamedataManager::GDCrew();
            crew->m_bulletPrefab = BulletOf(table ? table->GetAttackType(nameType) : CrewAttackDef::Unknown);
        });
    }
}

void AddCrewPrefabs(zuSystem::zuPrefabFactory& _factory) {
    auto add = [&_factory](const std::string& name, bool pooled, int copies) {
        _factory.prefabDataList.push_back(
            {engine::Resources::Load<engine::ObjectTemplate>(name), pooled, copies});
    };
    add(kCrewBulletRangedTemplate, true, kCrewBulletCopies);
    add(kCrewBulletSpecialTemplate, true, kCrewBulletCopies);
    add(kBeamTemplate, true, kComboProjectileCopies);
    add(kMissileTemplate, true, kComboProjectileCopies);
    add(kFunnelBulletTemplate, true, kComboProjectileCopies);
    for (int id = 1; id <= kCrewCount; ++id) add(CrewTemplateName(static_cast<CrewNameDef>(id)), false, 0);
}

}  // namespace zuGame
