#include "game/ShipScene.h"

#include <string>

#include "characters/CharacterManager.h"
#include "characters/FriendIcon.h"
#include "characters/ship/Captain.h"
#include "characters/weapons/BulletGun.h"
#include "characters/weapons/WeaponGun.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/fx/SpriteTrail.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ColliderRaycaster.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/zuPrefabFactory.h"
#include "game/ComboWeapons.h"
#include "game/CrewScene.h"
#include "game/SceneParts.h"

namespace zuGame {
namespace {

// The layer of the ship's collider; the crew stand on the next one.
constexpr int kCaptainLayer = 11;
constexpr int kBulletCopies = 8;
constexpr int kBulletSortingOrder = 120;
// Over the pair it marks, also over a dragged member.
constexpr int kFriendIconSortingOrder = 112;
// The front pose holds in the middle band of the field, as fractions of the safe area.
constexpr engine::Vector3 kFrontPoseViewportMin{0.3f, 0.12f, 0};
constexpr engine::Vector3 kFrontPoseViewportMax{0.7f, 0.55f, 0};

engine::SkeletonAnimation* AddSkeleton(engine::GameObject& go, const std::string& name) {
    auto* animation = go.AddComponent<engine::SkeletonAnimation>();
    if (!animation->SetSkeleton(name)) engine::Log::Error("'", go.name(), "': no skeleton '", name, "'");
    return animation;
}

}  // namespace

void RegisterShipTemplates() {
    engine::Resources::RegisterTemplate(kGunBulletTemplate, [](engine::GameObject& root) {
        // Out of the pointer's way: a bullet passing under a finger must not take the tap meant for
        // a pick-up, a UFO or the enemy behind it.
        root.SetLayer(engine::ColliderRaycaster::kIgnoreRaycastLayer);
        auto* sprite = root.AddComponent<engine::SpriteRenderer>();
        sprite->size = {0.12f, 0.3f};
        sprite->sortingOrder = kBulletSortingOrder;
        auto* trail = root.AddComponent<engine::SpriteTrail>();
        trail->SetSize({0.1f, 0.25f});
        trail->SetTrailTime(0.25f);
        auto* collider = root.AddComponent<engine::CircleCollider2D>();
        collider->SetRadius(0.08f);
        collider->SetIsTrigger(true);
        // However long a frame, the bullet does not fly through the enemy unseen.
        collider->SetContinuous(true);
        root.AddComponent<BulletGun>()->m_spriteRenderer = sprite;
    });
    engine::Resources::RegisterTemplate(kFriendIconTemplate, [](engine::GameObject& root) {
        AddSkeleton(root, kFriendIconTemplate)->SetSortingOrder(kFriendIconSortingOrder);
        root.AddComponent<FriendIcon>();
    });
}

void AddShipPrefabs(zuSystem::zuPrefabFactory& _factory) {
    _factory.prefabDataList.push_back(
        {engine::Resources::Load<engine::ObjectTemplate>(kGunBulletTemplate), true, kBulletCopies});
    _factory.prefabDataList.push_back(
        {engine::Resources::Load<engine::ObjectTemplate>(kFriendIconTemplate), false, 0});
}

Captain* BuildCharacters() {
    // Made inactive so the editor-set values are in place before the manager's creation step.
    engine::GameObject* managerObject = engine::GameObject::Create("CharacterManager");
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<CharacterManager>();
    manager->m_parent = Child("CharacterParent", *managerObject);
    manager->m_effectParent = Child("EffectParent", *managerObject);
    manager->m_bulletRoot = Child("BulletRoot", *managerObject);
    manager->m_friendIconPrefab = kFriendIconTemplate;
    for (int id = 1; id <= kCrewCount; ++id) {
        const auto name = static_cast<CrewNameDef>(id);
        manager->m_crewHomes.push_back({CrewHomePosition(name), CrewHomeOrderInLayer(name)});
    }

    engine::GameObject* ship = Child("Captain", *managerObject);
    ship->transform()->SetPosition(kCaptainStartPos);
    ship->SetLayer(kCaptainLayer);
    // Projectiles (on the layer out of the pointer's way) never meet the ship, the crew or one
    // another: no hook acts on those contacts.
    for (const int layer : {kCaptainLayer, kCrewLayer, engine::ColliderRaycaster::kIgnoreRaycastLayer})
        engine::Physics2D::IgnoreLayerCollision(engine::ColliderRaycaster::kIgnoreRaycastLayer, layer);
    engine::SkeletonAnimation* body = AddSkeleton(*Child("Body", *ship), "captain_body");
    engine::SkeletonAnimation* blaster = AddSkeleton(*Child("Blaster", *ship), "captain_blaster");
    // The skeleton stands on its origin: the box covers it from there up.
    const engine::Vector2 size = body->valid() ? body->data()->size() : engine::Vector2{1, 1};
    auto* box = ship->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetOffset({0, size.y * 0.5f});
    // The editor's starting pose of both skeletons.
    for (engine::SkeletonAnimation* animation : {body, blaster})
        animation->state().SetAnimation(0, "idle", true);
    auto* gun = ship->AddComponent<WeaponGun>();
    gun->bulletPrefab = kGunBulletTemplate;
    auto* captain = ship->AddComponent<Captain>();
    captain->m_aniBody = body;
    captain->m_aniBlaster = blaster;
    captain->m_weaponGun = gun;
    captain->m_minDefaultAnimationViewPort = kFrontPoseViewportMin;
    captain->m_maxDefaultAnimationViewPort = kFrontPoseViewportMax;
    // Not under the ship: the strike stands over the enemy, whatever the ship's aim.
    captain->m_aniMotherShip = AddSkeleton(*Child("CaptainMotherShip", *managerObject), "mother_ship");
    AddComboWeapons(*ship, *captain);
    manager->m_captain = captain;
    managerObject->SetActive(true);
    return captain;
}

}  // namespace zuGame
