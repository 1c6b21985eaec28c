// Trigger detection per frame with many moving colliders (bullets and pick-ups crossing a field of
// triggers), beside the same frame with the movers but no colliders, and the empty frame. And the
// stage's own field (enemy hit boxes, 25 crew boxes, the ship, spots, counters, the tap area) with
// bullets in flight, beside its floor: the same bullets flying without colliders.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/StaticState.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/Physics2D.h"

namespace {

// Flies along x across a 20-unit field and wraps around, as a bullet stream does.
class Mover final : public engine::Behaviour {
public:
    float speed = 6;
    void Update() override {
        engine::Vector3 p = transform()->position();
        p.x += speed / 60;
        if (p.x > 10) p.x -= 20;
        transform()->SetPosition(p);
    }
};

class HitCounter final : public engine::Behaviour, public engine::ITriggerHandler {
public:
    long hits = 0;
    void OnTriggerEnter(engine::Collider2D&) override { ++hits; }
};

enum Setup { kEmpty, kMoversOnly, kDiscrete, kContinuous };

void BM_TriggerFrame(benchmark::State& state) {
    const auto setup = static_cast<Setup>(state.range(0));
    const int movers = setup == kEmpty ? 0 : static_cast<int>(state.range(1));
    engine::ResetStaticState();
    engine::Engine world;
    HitCounter* counter = nullptr;
    if (setup >= kDiscrete)
        for (int i = 0; i < 20; ++i) {
            auto* target = engine::GameObject::Create("target");
            target->transform()->SetPosition({-9.5f + i, (i % 5) * 2.0f - 4, 0});
            auto* box = target->AddComponent<engine::BoxCollider2D>();
            box->SetSize({0.6f, 0.6f});
            box->SetIsTrigger(true);
            counter = target->AddComponent<HitCounter>();
        }
    for (int i = 0; i < movers; ++i) {
        auto* bullet = engine::GameObject::Create("bullet");
        bullet->transform()->SetPosition({-10 + 20.0f * i / movers, std::fmod(i * 0.37f, 9.0f) - 4.5f, 0});
        bullet->AddComponent<Mover>()->speed = 3 + i % 7;
        if (setup < kDiscrete) continue;
        auto* circle = bullet->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(0.1f);
        circle->SetContinuous(setup == kContinuous);
    }
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
    if (counter) benchmark::DoNotOptimize(counter->hits);
    state.SetItemsProcessed(state.iterations() * (movers > 0 ? movers : 1));
}
BENCHMARK(BM_TriggerFrame)
    ->ArgNames({"setup", "movers"})
    ->Args({kEmpty, 0})
    ->Args({kMoversOnly, 500})
    ->Args({kDiscrete, 500})
    ->Args({kContinuous, 500})
    ->Args({kDiscrete, 2000});

// A stage bullet: flies up at 5 units a second and, once it has hit, goes back to its pool
// (inactive) until the launcher shoots it again from the crew's row.
class StageBullet final : public engine::Behaviour, public engine::ITriggerHandler {
public:
    float startX = 0;
    void Update() override {
        engine::Vector3 p = transform()->position();
        p.y += 5.0f / 60;
        if (p.y > 7) p.y = -5;
        transform()->SetPosition(p);
    }
    void OnTriggerEnter(engine::Collider2D&) override { gameObject()->SetActive(false); }
};

class Launcher final : public engine::Behaviour {
public:
    std::vector<StageBullet*> bullets;
    void Update() override {
        for (StageBullet* bullet : bullets)
            if (!bullet->gameObject()->activeSelf()) {
                bullet->transform()->SetPosition({bullet->startX, -5, 0});
                bullet->gameObject()->SetActive(true);
            }
    }
};

engine::BoxCollider2D* Box(const char* name, engine::Vector3 at, engine::Vector2 size, int layer,
                           bool trigger) {
    auto* go = engine::GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
}

// The stage's layers as the game sets them: 2 the projectiles, 11 the ship, 12 the crew, 13 and 14
// the pick-ups and their counters, 15 the tap area.
void StageMatrix() {
    for (const int layer : {2, 11, 12}) engine::Physics2D::IgnoreLayerCollision(2, layer);
    for (int layer = 0; layer < 32; ++layer) {
        engine::Physics2D::IgnoreLayerCollision(13, layer, layer != 14);
        engine::Physics2D::IgnoreLayerCollision(14, layer, layer != 13);
        engine::Physics2D::IgnoreLayerCollision(15, layer);
    }
}

void BM_StageBullets(benchmark::State& state) {
    const bool colliders = state.range(0) != 0;
    const int count = static_cast<int>(state.range(1));
    engine::ResetStaticState();
    engine::Engine world;
    StageMatrix();
    Box("EnemyCollisionToCaptain", {0, 2.5f, 0}, {3, 3}, 0, false)->gameObject()->AddComponent<HitCounter>();
    Box("EnemyCollisionToCrew", {0, 2.5f, 0}, {2.4f, 2.4f}, 0, false)
        ->gameObject()
        ->AddComponent<HitCounter>();
    for (int i = 0; i < 25; ++i)
        Box("crew", {-3.0f + (i % 6) * 1.2f, -1.4f - (i / 6) * 1.2f, 0}, {1, 1.5f}, 12, false);
    Box("Captain", {0, -3, 0}, {1, 1}, 11, false);
    for (int i = 0; i < 5; ++i) Box("Spot", {-2.0f + i, 0.5f, 0}, {0.8f, 0.8f}, 0, true);
    Box("MineralCounter", {-2, 5.9f, 0}, {1.2f, 0.5f}, 14, true);
    Box("BatteryCounter", {0.9f, 5.9f, 0}, {1.2f, 0.5f}, 14, true);
    Box("StageCollider", {0, 0, 0}, {7.5f, 13.3f}, 15, false);
    auto* launcher = engine::GameObject::Create("Launcher")->AddComponent<Launcher>();
    for (int i = 0; i < count; ++i) {
        auto* go = engine::GameObject::Create("bullet");
        go->SetLayer(2);
        const float x = -3.5f + 7.0f * static_cast<float>(i) / static_cast<float>(count);
        go->transform()->SetPosition({x, -5 + std::fmod(i * 0.61f, 12.0f), 0});
        if (colliders) {
            auto* circle = go->AddComponent<engine::CircleCollider2D>();
            circle->SetRadius(0.08f);
            circle->SetIsTrigger(true);
            circle->SetContinuous(true);
        }
        auto* bullet = go->AddComponent<StageBullet>();
        bullet->startX = x;
        launcher->bullets.push_back(bullet);
    }
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
}
// The physics' share of bullets in flight: each pair's first row (colliders) less its second (the
// same flight without colliders). Target: 200 bullets add at most 20 us a frame.
BENCHMARK(BM_StageBullets)
    ->ArgNames({"colliders", "bullets"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 200})
    ->Args({0, 200})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
