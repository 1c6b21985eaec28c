// The frame loop's cost per behaviour against the physical floor (a plain loop of virtual calls),
// event delivery, object look-ups, and pool round trips against unpooled copies and new/delete.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/StaticState.h"
#include "framework/zuEvent.h"
#include "framework/zuPrefabFactory.h"

namespace {

class Idle : public engine::Behaviour {
public:
    void Update() override { benchmark::ClobberMemory(); }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainIdle final : PlainBase {
    void Update() override { benchmark::ClobberMemory(); }
};

void BM_FrameLoop(benchmark::State& state) {
    engine::ResetStaticState();
    engine::Engine world;
    for (int64_t i = 0; i < state.range(0); ++i) engine::GameObject::Create("idle")->AddComponent<Idle>();
    world.Step(1.0f / 60);  // start hooks
    for (auto _ : state) world.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameLoop)->Arg(0)->Arg(1000)->Arg(10000);

void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int64_t i = 0; i < state.range(0); ++i) objects.push_back(std::make_unique<PlainIdle>());
    for (auto _ : state)
        for (auto& o : objects) o->Update();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(1000)->Arg(10000);

struct Listener {
    int count = 0;
    void On(int v) { count += v; }
};

void BM_EventInvoke(benchmark::State& state) {
    zuSystem::zuEvent<int> event;
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    for (auto& l : listeners)
        event.AddListener(zuSystem::zuEvent<int>::Callback::Of<&Listener::On>(&l),
                          zuSystem::EventTime::Immediate);
    for (auto _ : state) {
        event.Invoke(1);
        // The queue of sets for flush listeners is emptied once a frame in the game.
        event.DoPendingPostFrameUpdateEvents();
    }
    benchmark::DoNotOptimize(listeners.front().count);
}
BENCHMARK(BM_EventInvoke)->Arg(1)->Arg(10);

class ListeningBehaviour : public engine::Behaviour {
public:
    int count = 0;
    void On(int v) { count += v; }
};

// Listeners that are engine objects are checked through their weak handle before each call.
void BM_EventInvokeEngineTargets(benchmark::State& state) {
    engine::ResetStaticState();
    engine::Engine world;
    zuSystem::zuEvent<int> event;
    std::vector<ListeningBehaviour*> listeners;
    for (int64_t i = 0; i < state.range(0); ++i) {
        listeners.push_back(engine::GameObject::Create("listener")->AddComponent<ListeningBehaviour>());
        event.AddListener(zuSystem::zuEvent<int>::Callback::Of<&ListeningBehaviour::On>(listeners.back()),
                          zuSystem::EventTime::Immediate);
    }
    for (auto _ : state) {
        event.Invoke(1);
        event.DoPendingPostFrameUpdateEvents();
    }
    benchmark::DoNotOptimize(listeners.front()->count);
}
BENCHMARK(BM_EventInvokeEngineTargets)->Arg(1)->Arg(10);

// Looking up the main camera and the first object of a name among N others.
void BM_CameraMain(benchmark::State& state) {
    engine::ResetStaticState();
    engine::Engine world;
    for (int64_t i = 0; i < state.range(0); ++i) engine::GameObject::Create("thing");
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Camera::main());
}
BENCHMARK(BM_CameraMain)->Arg(100)->Arg(10000);

void BM_FindFirstByName(benchmark::State& state) {
    engine::ResetStaticState();
    engine::Engine world;
    engine::GameObject::Create("wanted");
    for (int64_t i = 0; i < state.range(0); ++i) engine::GameObject::Create("thing");
    for (auto _ : state) benchmark::DoNotOptimize(engine::GameObject::Find("wanted"));
}
BENCHMARK(BM_FindFirstByName)->Arg(100)->Arg(10000);

// Pool round trips with 0, 100 or 1,000 copies already out, beside the same template made and
// destroyed without a pool (the destruction lands at the end of a frame, so each round steps one;
// BM_FrameLoop/0 is that frame's floor) and a plain new/delete of an object.
class Shot : public engine::Behaviour {
public:
    void OnEnable() override { benchmark::ClobberMemory(); }
};

class PoolWorld {
public:
    PoolWorld() {
        engine::ResetStaticState();
        engine::Resources::Clear();
        m_world = std::make_unique<engine::Engine>();
        engine::Resources::RegisterTemplate("Bullet",
                                            [](engine::GameObject& root) { root.AddComponent<Shot>(); });
        engine::Resources::RegisterTemplate("zuGlobalReferences", [](engine::GameObject& root) {
            auto bullet = engine::Resources::Load<engine::ObjectTemplate>("Bullet");
            root.AddComponent<zuSystem::zuPrefabFactory>()->prefabDataList = {{bullet, true, 16}};
        });
        factory = zuSystem::zuPrefabFactory::Instance();
    }
    ~PoolWorld() {
        m_world.reset();
        engine::Resources::Clear();
    }
    // Copies taken and kept out for the whole run.
    void TakeOut(std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) factory->Instantiate("Bullet");
    }
    engine::Engine& world() { return *m_world; }
    zuSystem::zuPrefabFactory* factory = nullptr;

private:
    std::unique_ptr<engine::Engine> m_world;
};

void BM_PoolRoundTrip(benchmark::State& state) {
    PoolWorld pool;
    pool.TakeOut(state.range(0));
    for (auto _ : state) {
        engine::GameObject* go = pool.factory->Instantiate("Bullet");
        pool.factory->Destroy(go);
    }
}
BENCHMARK(BM_PoolRoundTrip)->Arg(0)->Arg(100)->Arg(1000);

void BM_UnpooledRoundTrip(benchmark::State& state) {
    PoolWorld pool;
    auto bullet = engine::Resources::Load<engine::ObjectTemplate>("Bullet");
    for (std::int64_t i = 0; i < state.range(0); ++i) engine::Instantiate(*bullet);
    for (auto _ : state) {
        engine::Destroy(engine::Instantiate(*bullet));
        pool.world().Step(1.0f / 60);
    }
}
BENCHMARK(BM_UnpooledRoundTrip)->Arg(0)->Arg(100)->Arg(1000);

void BM_PlainNewDelete(benchmark::State& state) {
    for (auto _ : state) {
        auto* object = new PlainIdle();
        benchmark::DoNotOptimize(object);
        delete object;
    }
}
BENCHMARK(BM_PlainNewDelete);

}  // namespace
