// The rule updates that run every frame (the captain's energy and command timers, with every timed
// command running) against an empty engine frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "SampleWorld.h"
#include "data/CaptainCommandDef.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "framework/zuGameTime.h"
#include "rules/GRCaptain.h"
#include "rules/GRPlaylog.h"
#include "rules/save/SDCaptain.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void BM_EmptyFrame(benchmark::State& state) {
    benchworld::SampleWorld sample;
    engine::Engine* world = &sample.engine();
    world->Step(kFrame);
    for (auto _ : state) world->Step(kFrame);
}
BENCHMARK(BM_EmptyFrame);

void BM_RulesFrame(benchmark::State& state) {
    benchworld::SampleWorld sample;
    engine::Engine* world = &sample.engine();
    zuGame::SDCaptain record;
    for (auto& command : *record.m_captainCommandDatas) command.m_level = 1;
    zuGame::GRPlaylog::lastGameTime(zuSystem::zuGameTime::GameTime());
    record.Load();
    record.PostLoad();
    for (int type = 1; type < zuGame::GRCaptain::COMMAND_NUM; ++type) {
        const auto command = static_cast<zuGame::CaptainCommandDef>(type);
        zuGame::GRCaptain::ExecuteCaptainCommand(command);
        // Long enough that no effect ends while the benchmark runs.
        zuGame::GRCaptain::GetCaptainCommandData(command)->remainEffectTime = 1e9f;
        if (!zuGame::GRCaptain::IsExecuteCaptainCommand(command))
            state.SkipWithError("a command is not running");
    }
    world->Step(kFrame);
    for (auto _ : state) {
        world->Step(kFrame);
        zuGame::GRCaptain::Update(engine::Time::deltaTime());
    }
    benchmark::DoNotOptimize(zuGame::GRCaptain::drawEnergy());
}
BENCHMARK(BM_RulesFrame);

}  // namespace
