/*
 * Builds a working item manager for each test and gives the tests ways to find its pick-ups, run
 * frames and tap the screen. SetUp registers the templates first, then fills in the manager while
 * its object is inactive, and activates it last. Pick-ups are found through the children of the
 * manager's parents, where idle ones stay too, so a helper filters them by state. Taps go from
 * world to screen through the main camera and are followed by a frame, so a test can check the
 * result at once.
 */
#pragma once
// The stage's item manager on its own, shaped as the stage scene holds it: a camera at the
// reference view, the five pick-up templates on the pick-up layer, the three parents at the origin
// and the two counters with trigger colliders at the top of the screen, with recording seams.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/PointerInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "rules/GRInventory.h"
#include "rules/GameEvents.h"
#include "rules/RulesFixture.h"
#include "stage/Battery.h"
#include "stage/ItemManager.h"
#include "stage/Memory.h"
#include "stage/Mineral.h"
#include "stage/Module.h"
#include "stage/SkillPoint.h"

namespace itemtest {

constexpr int kPickUpLayer = 13;
constexpr int kTargetLayer = 14;
// Tests compare a pick-up's target with these constants, and SetUp puts the counters at the same
// points, so the two must stay in step.
const engine::Vector3 kMineralCounter{-2.0f, 5.9f, 0};
const engine::Vector3 kBatteryCounter{0.9f, 5.9f, 0};

class ItemFixture : public rulestest::RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>();
        // Leaves one pair of layers able to touch: pick-ups with counters. Pick-ups therefore
        // don't collide with each other, however closely a drop packs them. Both calls give the
        // same answer for that pair, so neither undoes the other.
        for (int layer = 0; layer < engine::Layers::kCount; ++layer) {
            engine::Physics2D::IgnoreLayerCollision(kPickUpLayer, layer, layer != kTargetLayer);
            engine::Physics2D::IgnoreLayerCollision(kTargetLayer, layer, layer != kPickUpLayer);
        }
        Template<zuGame::Mineral>("coin", 0.12f);
        Template<zuGame::Battery>("battery", 0.3f);
        Template<zuGame::SkillPoint>("skillpoint", 0.3f);
        Template<zuGame::Memory>("memory", 0.3f);
        Template<zuGame::Module>("module", 0.3f);

        engine::GameObject* go = engine::GameObject::Create("ItemManager");
        // Kept inactive until every template, parent and counter is set, so that the manager
        // starts up with all its fields in place.
        go->SetActive(false);
        manager = go->AddComponent<zuGame::ItemManager>();
        // Looks templates up by the names registered above, so the Template calls have to come
        // first.
        auto load = [](const char* name) { return engine::Resources::Load<engine::ObjectTemplate>(name); };
        manager->m_prefabMineral = load("coin");
        manager->m_prefabBattery = load("battery");
        manager->m_prefabSkillPoint = load("skillpoint");
        manager->m_prefabMemory = load("memory");
        manager->m_prefabModule = load("module");
        manager->m_mineralParent = engine::GameObject::Create("MineralParent");
        manager->m_batteryParent = engine::GameObject::Create("BatteryParent");
        manager->m_presentParent = engine::GameObject::Create("PresentParent");
        manager->m_mineralTargetObject = Counter("MineralCounter", kMineralCounter);
        manager->m_batteryTargetObject = Counter("BatteryCounter", kBatteryCounter);
        go->SetActive(true);
        Step();
    }

    template <class Item>
    static void Template(const std::string& name, float radius) {
        // The radius is captured by value because the builder runs later, when an object is made
        // from the template, and by then this call has returned.
        engine::Resources::RegisterTemplate(name, [radius](engine::GameObject& root) {
            root.SetLayer(kPickUpLayer);
            root.AddComponent<engine::SpriteRenderer>();
            root.AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
            root.AddComponent<Item>();
        });
    }
    static engine::GameObject* Counter(const std::string& name, engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(kTargetLayer);
        go->transform()->SetPosition(at);
        auto* trigger = go->AddComponent<engine::BoxCollider2D>();
        // Around the coin counter at (-2, 5.9) this covers x from -2.6 to -1.4 and y from 5.65 to
        // 6.15, clear of the battery counter's box, which begins at x = 0.3.
        trigger->SetSize({1.2f, 0.5f});
        trigger->SetIsTrigger(true);
        return go;
    }

    // The pick-ups of a kind under a parent, in creation order.
    template <class Item>
    static std::vector<Item*> Under(const engine::Ref<engine::GameObject>& parent) {
        std::vector<Item*> found;
        // Children without the wanted component are skipped, since skill points, memories and
        // modules share one parent.
        for (engine::Transform* child : parent->transform()->children())
            if (auto* item = child->gameObject()->GetComponent<Item>()) found.push_back(item);
        return found;
    }
    // Those of them now in play (not idle).
    template <class Item>
    static std::vector<Item*> InPlay(const engine::Ref<engine::GameObject>& parent) {
        std::vector<Item*> found;
        for (Item* item : Under<Item>(parent))
            if (item->state() != Item::State::Invalid) found.push_back(item);
        return found;
    }
    std::vector<zuGame::Mineral*> Coins() const { return InPlay<zuGame::Mineral>(manager->m_mineralParent); }
    std::vector<zuGame::Battery*> Batteries() const {
        return InPlay<zuGame::Battery>(manager->m_batteryParent);
    }

    // Steps 1/60 s frames until `done` holds, at most `limit` frames; the frames taken, or -1.
    template <class F>
    int StepUntil(F&& done, int limit = 600) {
        // The condition is tested after each step, never before the first, so one that already
        // holds still takes a frame and returns 1. Success is therefore a result above 0. The
        // default limit is ten seconds of frames.
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (done()) return i;
        }
        return -1;
    }

    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        return engine::Camera::main()->WorldToScreenPoint(world).xy();
    }
    void TapWorld(engine::Vector3 world) {
        engine->pointerInput().Tap(ScreenOf(world));
        Step();
    }

    // A test that destroys the manager must not use this pointer afterwards.
    zuGame::ItemManager* manager = nullptr;
};

}  // namespace itemtest
