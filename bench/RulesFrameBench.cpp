// The rule updates that run every frame (the captain's energy and command timers, with every timed
// command running) against an empty engine frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/CaptainCommandDef.h"
#include "data/GDCaptainCommand.h"
#include "data/GDCaptainGrow.h"
#include "data/GDCaptainSkill.h"
#include "data/GDCommon.h"
#include "data/GDHyperCore.h"
#include "data/GDPerk.h"
#include "data/GamedataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "framework/zuGameTime.h"
#include "rules/GRCaptain.h"
#include "rules/GRPlaylog.h"
#include "rules/save/SDCaptain.h"

namespace {

constexpr float kFrame = 1.0f / 60;

template <class T>
std::shared_ptr<T> SampleTable(const char* name) {
    auto table = std::make_shared<T>();
    table->Load(std::string(HALVORA_SOURCE_DIR) + "/assets/tables/" + name + ".json");
    return table;
}

// A fresh engine whose global root carries the sample tables the captain reads.
std::unique_ptr<engine::Engine> MakeWorld() {
    engine::ResetStaticState();
    engine::Resources::Clear();
    auto world = std::make_unique<engine::Engine>();
    engine::Resources::RegisterTemplate("zuGlobalReferences", [](engine::GameObject& root) {
        auto* tables = root.AddComponent<zuGame::GamedataManager>();
        tables->m_gdCommon = SampleTable<zuGame::GDCommon>("GDCommon");
        tables->m_gdCaptainCommand = SampleTable<zuGame::GDCaptainCommand>("GDCaptainCommand");
        tables->m_gdCaptainGrow = SampleTable<zuGame::GDCaptainGrow>("GDCaptainGrow");
        tables->m_gdCaptainSkill = SampleTable<zuGame::GDCaptainSkill>("GDCaptainSkill");
        tables->m_gdHyperCore = SampleTable<zuGame::GDHyperCore>("GDHyperCore");
        tables->m_gdPerk = SampleTable<zuGame::GDPerk>("GDPerk");
    });
    zuGame::GamedataManager::Instance();
    return world;
}

void TearDownWorld(std::unique_ptr<engine::Engine>& world) {
    world.reset();
    engine::Resources::Clear();
    engine::ResetStaticState();
}

void BM_EmptyFrame(benchmark::State& state) {
    auto world = MakeWorld();
    world->Step(kFrame);
    for (auto _ : state) world->Step(kFrame);
    TearDownWorld(world);
}
BENCHMARK(BM_EmptyFrame);

void BM_RulesFrame(benchmark::State& state) {
    auto world = MakeWorld();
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
    TearDownWorld(world);
}
BENCHMARK(BM_RulesFrame);

}  // namespace
