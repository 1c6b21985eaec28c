#pragma once
// The four crew and combo projectiles on their own: pooled templates in the factory, a camera at
// the reference view, and targets with trigger boxes that record the hits they are dealt. The
// stage's captain-side hit box (the beams' and missiles' aim point) is a target placed by the test.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "characters/projectiles/BulletBeam.h"
#include "characters/projectiles/BulletCrew.h"
#include "characters/projectiles/BulletFunnel.h"
#include "characters/projectiles/BulletMissile.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/fx/SpriteTrail.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/zuPrefabFactory.h"
#include "rules/GRStage.h"
#include "rules/RulesFixture.h"
#include "stage/IDamageable.h"

namespace projectiletest {

// Takes or refuses every hit, and remembers them.
class RecordingTarget final : public engine::Behaviour, public zuGame::IDamageable {
public:
    bool accept = true;
    std::vector<std::pair<double, zuGame::AttackCharacterType>> hits;
    bool OnDamage(double _damage, zuGame::AttackCharacterType _type) override {
        hits.emplace_back(_damage, _type);
        return accept;
    }
};

class ProjectileFixture : public rulestest::RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        engine::Resources::RegisterTemplate("bullet_crew", [](engine::GameObject& root) {
            root.AddComponent<engine::SpriteRenderer>();
            Trigger(root, 0.1f);
            root.AddComponent<zuGame::BulletCrew>()->vfxPrefab = "vfx_test";
        });
        engine::Resources::RegisterTemplate("bullet_beam", [](engine::GameObject& root) {
            root.AddComponent<engine::SpriteRenderer>()->sortingOrder = 150;
            root.AddComponent<engine::SpriteTrail>();
            Trigger(root, 0.1f);
            root.AddComponent<zuGame::BulletBeam>();
        });
        engine::Resources::RegisterTemplate("bullet_missile", [](engine::GameObject& root) {
            root.AddComponent<engine::SpriteRenderer>()->sortingOrder = 150;
            root.AddComponent<engine::SpriteTrail>();
            Trigger(root, 0.1f);
            root.AddComponent<zuGame::BulletMissile>();
        });
        engine::Resources::RegisterTemplate("bullet_funnel", [](engine::GameObject& root) {
            root.AddComponent<engine::SpriteRenderer>()->sortingOrder = 150;
            root.AddComponent<engine::SpriteTrail>();
            Trigger(root, 0.1f);
            root.AddComponent<zuGame::BulletFunnel>();
        });
        // The factory joins the global root the rules fixture made; its list is read when it wakes.
        engine::GameObject* root = zuGame::GamedataManager::Instance()->gameObject();
        root->SetActive(false);
        auto* factory = root->AddComponent<zuSystem::zuPrefabFactory>();
        auto load = [](const char* n) { return engine::Resources::Load<engine::ObjectTemplate>(n); };
        factory->prefabDataList = {
            {load("bullet_crew"), true, 0},
            {load("bullet_beam"), true, 0},
            {load("bullet_missile"), true, 0},
            {load("bullet_funnel"), true, 0},
        };
        root->SetActive(true);
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>();
    }

    static void Trigger(engine::GameObject& root, float half) {
        auto* box = root.AddComponent<engine::BoxCollider2D>();
        box->SetSize({half * 2, half * 2});
        box->SetIsTrigger(true);
        box->SetContinuous(true);
    }

    // A box at `at`; with `damageable` it records hits, else it is a plain trigger.
    engine::GameObject* Target(engine::Vector3 at, bool damageable = true, engine::Vector2 size = {1, 1}) {
        engine::GameObject* go = engine::GameObject::Create("Target");
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        if (damageable) go->AddComponent<RecordingTarget>();
        return go;
    }
    // Makes the target the stage's captain-side hit box: the aim point of beams and missiles.
    void AimAt(engine::GameObject& target) {
        auto* box = target.GetComponent<engine::BoxCollider2D>();
        Step();
        const engine::Bounds b = box->bounds();
        stage.boxBounds[box] = {b.min(), b.max()};
        zuGame::GRStage::SetSpawnEnemy(nullptr, box, box);
    }
    template <class T>
    T* Make(const std::string& name) {
        engine::GameObject* go = zuSystem::zuPrefabFactory::Instance()->Instantiate(name, true);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Steps until `done` holds; false when it did not within `seconds`.
    template <class F>
    bool StepUntil(F done, float seconds, float dt = 1.0f / 60.0f) {
        for (float t = 0; t < seconds && !done(); t += dt) Step(1, dt);
        return done();
    }
    static bool Idle(const engine::Component* c) { return !c->gameObject()->activeSelf(); }
};

}  // namespace projectiletest
