// Trigger detection per frame with many moving colliders (bullets and pick-ups crossing a field of
// triggers), beside the same frame with the movers but no colliders, and the empty frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/StaticState.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ITriggerHandler.h"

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

}  // namespace
