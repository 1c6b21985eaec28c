// The frame with 100 skeletons advancing (each looping with events and a listener) and 50 particle
// effects running, beside the empty frame of the same engine.
#include <benchmark/benchmark.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "engine/fx/ParticleSystem.h"

namespace {

class EventCounter : public engine::Behaviour {
public:
    int heard = 0;
    void OnEvent(const engine::TrackEntry&, const engine::EventData&) { ++heard; }
    void OnComplete(const engine::TrackEntry&) { ++heard; }
};

void Populate(int skeletons, int effects) {
    auto* counter = engine::GameObject::Create("counter")->AddComponent<EventCounter>();
    for (int i = 0; i < skeletons; ++i) {
        auto* anim = engine::GameObject::Create("enemy")->AddComponent<engine::SkeletonAnimation>();
        anim->SetSkeleton(i % 2 ? "enemy_001" : "captain_blaster");
        anim->state().SetAnimation(0, i % 2 ? "idle" : "attack", true);
        anim->state().events().Add<&EventCounter::OnEvent>(counter);
        anim->state().completions().Add<&EventCounter::OnComplete>(counter);
    }
    engine::ParticleEffectData looping;
    looping.loop = true;
    looping.rate = 60;
    looping.bursts = {{0, 10}};
    looping.lifetimeMin = 0.3f;
    looping.lifetimeMax = 0.6f;
    looping.gravity = -2;
    looping.playOnAwake = true;
    for (int i = 0; i < effects; ++i) {
        auto* fx = engine::GameObject::Create("fx")->AddComponent<engine::ParticleSystem>();
        fx->SetSettings(looping);
        fx->Play();
    }
}

void BM_FrameWithSkeletonsAndEffects(benchmark::State& state) {
    engine::ResetStaticState();
    engine::Resources::Clear();
    {
        engine::Engine world;
        Populate(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);  // particle counts reach their steady level
        for (auto _ : state) world.Step(1.0f / 60);
    }
    engine::ResetStaticState();
}
BENCHMARK(BM_FrameWithSkeletonsAndEffects)->Args({0, 0})->Args({100, 0})->Args({0, 50})->Args({100, 50});

}  // namespace
