// One frame of the battle world with 200 coins and batteries flying to their counters and 50 drops
// waiting on the ground (bobbing batteries and hovering tap items), kept at that level as pick-ups
// arrive; beside it the same motion as a plain loop over plain structs, and the empty frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "SampleWorld.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/ItemScene.h"
#include "stage/Battery.h"
#include "stage/ItemManager.h"
#include "stage/Mineral.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kInFlight = 200;
constexpr int kOnGround = 50;
// The stage scene's item manager with its counters and pick-up templates, built as the scene builds
// them, under a camera.
zuGame::ItemManager* BuildItems() {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>();
    zuGame::RegisterItemTemplates();
    zuGame::BuildItemManager();
    return zuGame::ItemManager::instance();
}

int Flying(const zuGame::ItemManager& manager) {
    int n = 0;
    for (engine::Transform* t : manager.m_mineralParent->transform()->children())
        n += t->gameObject()->GetComponent<zuGame::Mineral>()->state() != zuGame::Mineral::State::Invalid;
    for (engine::Transform* t : manager.m_batteryParent->transform()->children()) {
        const auto state = t->gameObject()->GetComponent<zuGame::Battery>()->state();
        n += state == zuGame::Battery::State::Out;
    }
    return n;
}

// Tops the flights up to kInFlight: three coins for every battery, from around the enemy.
void TopUp(const zuGame::ItemManager& manager) {
    const int missing = kInFlight - Flying(manager);
    if (missing <= 0) return;
    const int batteries = missing / 4;
    zuGame::ItemManager::CreateEnemyMineral({0, 2, 0}, missing - batteries, 1, missing - batteries, true);
    if (batteries > 0) zuGame::ItemManager::CreateBonusBatteryByWorldPos({0, 2, 0}, 1.5f, batteries, true);
}

void BM_PickUpFrame(benchmark::State& state) {
    benchworld::SampleWorld sample;
    engine::Engine& world = sample.engine();
    // Collections play their sound; this world has no sound manager to complain about it.
    const engine::LogLevel level = engine::Log::GetLevel();
    engine::Log::SetLevel(engine::LogLevel::Off);
    zuGame::ItemManager* manager = BuildItems();
    world.Step(kFrame);
    // On the ground: batteries bobbing for far longer than the run, and hovering tap items.
    for (int i = 0; i < kOnGround / 2; ++i) {
        zuGame::ItemManager::CreateBonusBatteryByWorldPos({-1.5f + 0.12f * i, -2, 0}, 0, 1, false);
        zuGame::ItemManager::CreateEnemyMemory({-1.5f + 0.12f * i, -3, 0});
    }
    for (engine::Transform* t : manager->m_batteryParent->transform()->children())
        t->gameObject()->GetComponent<zuGame::Battery>()->PlayLoop(1e9f, 1);
    TopUp(*manager);
    for (int i = 0; i < 120; ++i) {
        world.Step(kFrame);
        TopUp(*manager);
    }
    std::int64_t frames = 0;
    for (auto _ : state) {
        world.Step(kFrame);
        TopUp(*manager);
        ++frames;
    }
    engine::Log::SetLevel(level);
    state.SetItemsProcessed(frames * (kInFlight + kOnGround));
    state.counters["flying"] = Flying(*manager);
}
BENCHMARK(BM_PickUpFrame)->Unit(benchmark::kMicrosecond);

// The peer: the same per-frame homing and bobbing over plain structs, no engine.
struct PlainPickUp {
    engine::Vector3 pos, dir, target;
    float coef = 0.15f, elapsed = 0;
};

void BM_PlainPickUpLoop(benchmark::State& state) {
    std::vector<PlainPickUp> items(kInFlight + kOnGround);
    engine::Random::InitState(1);
    for (auto& p : items) {
        p.pos = {engine::Random::Range(-3, 3), engine::Random::Range(-5, 5), 0};
        p.dir = {1, 0, 0};
        p.target = {-2.0f, 5.9f, 0};
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            PlainPickUp& p = items[i];
            p.elapsed += kFrame;
            if (i < static_cast<std::size_t>(kInFlight)) {
                engine::Vector3 to = p.target - p.pos;
                to.z = 0;
                p.dir = (p.dir * (1 - p.coef) + to.Normalized() * p.coef).Normalized();
                p.pos += p.dir * (p.elapsed * p.elapsed * 0.15f + 0.01f);
                p.coef = std::min(1.0f, p.coef + 0.01f);
                // Back to the start on arrival, as the frame benchmark tops up.
                if (std::fabs(p.pos.y - p.target.y) < 0.25f) p = {{0, 2, 0}, {1, 0, 0}, p.target};
            } else {
                const float t = std::clamp(p.elapsed, 0.0f, 1.0f);
                p.pos.y += std::sin(t * 3.14159f) * 0.001f;
                if (t >= 1) p.elapsed = 0;
            }
        }
        benchmark::DoNotOptimize(items.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(items.size()));
}
BENCHMARK(BM_PlainPickUpLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
