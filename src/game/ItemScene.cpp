/*
 * Sets up the pick-ups of a stage: registers an object template for each kind and builds the item
 * manager that holds them. RegisterItemTemplates stores the builders under the names from the
 * header, and BuildItemManager loads the templates by those same names, so registration has to
 * come first. A pick-up's picture, collider and behaviour sit together on one object, while the
 * collision rules are set once for the whole layer.
 */
#include "game/ItemScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/zuIconDatabase.h"
#include "stage/Battery.h"
#include "stage/ItemManager.h"
#include "stage/Memory.h"
#include "stage/Mineral.h"
#include "stage/Module.h"
#include "stage/SkillPoint.h"

namespace zuGame {
namespace {

// Pick-ups draw in front of the enemy.
constexpr int kPickUpSortingOrder = 120;

// Each pick-up shows its currency's icon, the picture the HUD counter and the dialogs show.
template <class Item>
void RegisterPickUp(const std::string& name, const std::string& icon, engine::Vector2 size, float radius) {
    // Captured by value, as the builder can run after this call has returned. The icon is looked
    // up when it runs, not at registration.
    engine::Resources::RegisterTemplate(name, [=](engine::GameObject& root) {
        root.SetLayer(kPickUpLayer);
        auto* renderer = root.AddComponent<engine::SpriteRenderer>();
        renderer->sprite = zuSystem::zuIconDatabase::GetIcon(icon);
        renderer->size = size;
        renderer->sortingOrder = kPickUpSortingOrder;
        renderer->label = icon;
        root.AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
        root.AddComponent<Item>();
    });
}

engine::GameObject* Parent(const std::string& name, engine::GameObject& manager) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(manager.transform(), false);
    return go;
}

}  // namespace

void RegisterItemTemplates() {
    // The mineral's radius, 0.12, is less than half its picture's side (0.15), while the other
    // colliders reach past theirs, as the battery's 0.3 against 0.21.
    RegisterPickUp<Mineral>(kMineralTemplate, "img_icon_mineral", {0.3f, 0.3f}, 0.12f);
    RegisterPickUp<Battery>(kBatteryTemplate, "img_icon_battery", {0.42f, 0.42f}, 0.3f);
    RegisterPickUp<SkillPoint>(kSkillPointTemplate, "img_icon_skillpoint", {0.5f, 0.5f}, 0.3f);
    RegisterPickUp<Memory>(kMemoryTemplate, "img_icon_memory", {0.5f, 0.5f}, 0.3f);
    RegisterPickUp<Module>(kModuleTemplate, "img_icon_module", {0.55f, 0.55f}, 0.32f);
}

ItemManager& BuildItemManager() {
    engine::Layers::Define(kPickUpLayer, "PickUp");
    engine::Layers::Define(kPickUpTargetLayer, "PickUpTarget");
    // The third argument says whether to ignore the pair. Only 13 with 14 gets false, and both
    // calls agree on it; the pick-up layer with itself gets true, so pick-ups pass through one
    // another.
    for (int layer = 0; layer < engine::Layers::kCount; ++layer) {
        engine::Physics2D::IgnoreLayerCollision(kPickUpLayer, layer, layer != kPickUpTargetLayer);
        engine::Physics2D::IgnoreLayerCollision(kPickUpTargetLayer, layer, layer != kPickUpLayer);
    }
    // At the origin with no turn or scale, so the reward drops' positions relative to the parents
    // are world positions.
    engine::GameObject* go = engine::GameObject::Create("ItemManager");
    auto* manager = go->AddComponent<ItemManager>();
    manager->m_prefabMineral = engine::Resources::Load<engine::ObjectTemplate>(kMineralTemplate);
    manager->m_prefabBattery = engine::Resources::Load<engine::ObjectTemplate>(kBatteryTemplate);
    manager->m_prefabSkillPoint = engine::Resources::Load<engine::ObjectTemplate>(kSkillPointTemplate);
    manager->m_prefabMemory = engine::Resources::Load<engine::ObjectTemplate>(kMemoryTemplate);
    manager->m_prefabModule = engine::Resources::Load<engine::ObjectTemplate>(kModuleTemplate);
    manager->m_mineralParent = Parent("MineralParent", *go);
    manager->m_batteryParent = Parent("BatteryParent", *go);
    manager->m_presentParent = Parent("PresentParent", *go);
    return *manager;
}

}  // namespace zuGame
