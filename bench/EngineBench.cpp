// The frame loop's cost per behaviour against the physical floor (a plain loop of virtual calls),
// event delivery, and a pool round trip.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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

void BM_PoolRoundTrip(benchmark::State& state) {
    engine::ResetStaticState();
    engine::Resources::Clear();
    engine::Engine world;
    engine::Resources::RegisterTemplate("Bullet",
                                        [](engine::GameObject& root) { root.AddComponent<Idle>(); });
    engine::Resources::RegisterTemplate("zuGlobalReferences", [](engine::GameObject& root) {
        root.AddComponent<zuSystem::zuPrefabFactory>()->prefabDataList = {
            {engine::Resources::Load<engine::ObjectTemplate>("Bullet"), true, 16}};
    });
    auto* factory = zuSystem::zuPrefabFactory::Instance();
    for (auto _ : state) {
        engine::GameObject* go = factory->Instantiate("Bullet");
        factory->Destroy(go);
    }
    engine::Resources::Clear();
}
BENCHMARK(BM_PoolRoundTrip);

}  // namespace
