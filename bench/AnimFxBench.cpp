// The frame with 100 skeletons advancing (each looping with events and a listener) and 50 particle
// effects running, beside the empty frame of the same engine; the same frame drawn to a renderer
// that draws nothing (the cost of submitting, placeholders included); the pause screen's blur of a
// full reference screen beside a plain copy of it; one animation track's frame step.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonCache.h"
#include "engine/core/Engine.h"
#include "engine/core/Renderer.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "engine/fx/GaussianBlur.h"
#include "engine/fx/ParticleSystem.h"

namespace {

class EventCounter : public engine::Behaviour {
public:
    int heard = 0;
    void OnEvent(const engine::TrackEntry&, const engine::EventData&) { ++heard; }
    void OnComplete(const engine::TrackEntry&) { ++heard; }
};

void Populate(int skeletons, int effects) {
    engine::SkeletonCache::SetFolder(HALVORA_SOURCE_DIR "/assets/skeletons");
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

class NullRenderer final : public engine::Renderer {
public:
    void Render(const engine::DrawList& list, const engine::RenderView&) override {
        benchmark::DoNotOptimize(&list);
    }
};

void BM_SubmittedFrameWithSkeletonsAndEffects(benchmark::State& state) {
    engine::ResetStaticState();
    engine::Resources::Clear();
    {
        engine::Engine world;
        world.SetRenderer(std::make_unique<NullRenderer>());
        Populate(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
        for (auto _ : state) world.Step(1.0f / 60);
    }
    engine::ResetStaticState();
}
BENCHMARK(BM_SubmittedFrameWithSkeletonsAndEffects)->Args({0, 0})->Args({100, 0})->Args({100, 50});

// One track's frame step of a 1 s loop with range(0) events spread over it, heard by a listener:
// most steps pass no event, which the step answers without looking at the events.
void BM_AnimationTrackStep(benchmark::State& state) {
    engine::ResetStaticState();
    {
        engine::Engine world;
        nlohmann::json events = nlohmann::json::array();
        const int count = static_cast<int>(state.range(0));
        for (int i = 0; i < count; ++i)
            events.push_back({{"name", "ev_" + std::to_string(i)}, {"time", (i + 0.5) / count}});
        const nlohmann::json file = {
            {"animations", {{"spin", {{"duration", 1.0}, {"loop", true}, {"events", events}}}}}};
        std::string error;
        const auto data = engine::SkeletonData::Parse("bench", file, "bench.json", error);
        engine::AnimationState track(data.get());
        auto* counter = engine::GameObject::Create("counter")->AddComponent<EventCounter>();
        track.events().Add<&EventCounter::OnEvent>(counter);
        track.completions().Add<&EventCounter::OnComplete>(counter);
        track.SetAnimation(0, "spin", true);
        for (auto _ : state) track.Update(1.0f / 60);
        benchmark::DoNotOptimize(counter->heard);
    }
    engine::ResetStaticState();
}
BENCHMARK(BM_AnimationTrackStep)->Arg(0)->Arg(2)->Arg(30);

constexpr int kScreenWidth = 750;
constexpr int kScreenHeight = 1334;

std::vector<std::uint8_t> ScreenPicture() {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 31 % 251);
    return rgba;
}

void BM_ScreenBlur(benchmark::State& state) {
    const std::vector<std::uint8_t> source = ScreenPicture();
    std::vector<std::uint8_t> picture;
    for (auto _ : state) {
        picture = source;
        engine::GaussianBlur::Apply(picture, kScreenWidth, kScreenHeight, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(picture.data());
    }
}
BENCHMARK(BM_ScreenBlur)->Arg(0)->Arg(2)->Arg(8);

// The reduced picture alone, for a renderer that scales it back with linear filtering.
void BM_ScreenBlurReduced(benchmark::State& state) {
    const std::vector<std::uint8_t> source = ScreenPicture();
    int w = 0, h = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::GaussianBlur::Reduced(source, kScreenWidth, kScreenHeight,
                                                               static_cast<int>(state.range(0)), w, h));
}
BENCHMARK(BM_ScreenBlurReduced)->Arg(2)->Arg(8);

}  // namespace
