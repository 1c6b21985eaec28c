// A late-game frame of the whole game in play: 25 crew joined, the combo skill at its last level,
// without and with a combo fever forced on whose bubbles are all answered at once, so its volleys
// of beams, missiles and drones stay in flight; headless, and drawn off-screen with the full HUD.
// The peer is the same frame without the fever (fever/0); the difference is the fever's own cost.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "characters/combo/CrewComboAttack.h"
#include "characters/projectiles/BulletBeam.h"
#include "characters/projectiles/BulletFunnel.h"
#include "characters/projectiles/BulletMissile.h"
#include "data/CaptainSkillEffectDef.h"
#include "data/CrewNameDef.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "engine/device/DataFolder.h"
#include "game/CommandLine.h"
#include "game/GameContent.h"
#include "game/GameRun.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/save/SaveDataManager.h"
#include "stage/Enemy.h"
#include "stage/GameMain.h"

namespace {

constexpr float kStep = 1.0f / 60;

void FreshEngine(std::unique_ptr<engine::Engine>& world) {
    world.reset();
    engine::Resources::Clear();
    engine::ResetStaticState();
    world = std::make_unique<engine::Engine>();
}

bool Playing() {
    const auto* main = engine::FindObjectOfType<zuGame::GameMain>();
    const zuGame::Enemy* enemy = zuGame::GRStage::spawnEnemy().get();
    return main && main->loaded() && !main->loadingScreen() && enemy && enemy->life() > 0;
}

// Every waiting bubble takes its tap.
void AnswerBubbles() {
    const zuGame::CrewComboAttack* combo = zuGame::CrewComboAttack::instance();
    for (const auto& slot : combo->workVfxData())
        if (slot.busy && !slot.endCheck && slot.waitTap == 1) zuGame::CrewComboAttack::OnTouch(slot.idTarget);
}

template <class T>
int InFlight() {
    int n = 0;
    for (const T* t : engine::FindObjectsOfType<T>()) n += t->gameObject()->activeInHierarchy();
    return n;
}

void BM_ComboFeverFrame(benchmark::State& state) {
    char folderName[] = "/tmp/halvora-combo-bench-XXXXXX";
    if (!mkdtemp(folderName)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::string folder = folderName;
    std::unique_ptr<engine::Engine> world;
    {
        FreshEngine(world);
        engine::DataFolder::SetOverride(folder);
        if (!zuGame::RegisterGameContent(HALVORA_SOURCE_DIR "/assets")) {
            state.SkipWithError("the game's assets do not load");
            return;
        }
        zuGame::SaveDataManager* saves = zuGame::SaveDataManager::Instance();
        saves->Load();
        zuGame::GRPlaylog::doneIntro(true);
        zuGame::GRInventory::SetMineral(1e300);
        for (int i = 0; i < 25; ++i) zuGame::GRCrew::BuildCrew();
        zuGame::GRCaptainSkill::GetSkillData(zuGame::CaptainSkillEffectDef::CS_StarStorm)->level = 5;
        zuGame::GRStage::stageNo(1500);
        zuGame::GRPlaylog::maxStageNo(1500);
        if (!saves->Save()) {
            state.SkipWithError("the save could not be written");
            return;
        }
    }
    FreshEngine(world);
    engine::DataFolder::SetOverride(folder);
    zuGame::CommandLine options;
    options.headless = true;
    options.assetsDir = HALVORA_SOURCE_DIR "/assets";
    // Drawn: asking for a screenshot makes the run draw every frame off-screen; none is written.
    if (state.range(1) == 1) options.screenshot = folder + "/unused.png";
    std::string error;
    if (!zuGame::SetUpGame(*world, options, false, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 1200 && !Playing(); ++i) world->Step(kStep);
    if (!Playing()) {
        state.SkipWithError("play did not start");
        return;
    }
    // Past the members' first 3 s.
    for (int i = 0; i < 240; ++i) world->Step(kStep);
    zuGame::CrewComboAttack* combo = zuGame::CrewComboAttack::instance();
    const bool fever = state.range(0) == 1;
    if (fever) combo->OnDebugCrewComboFever(true);
    for (int i = 0; i < 180; ++i) {
        if (fever) AnswerBubbles();
        world->Step(kStep);
    }
    // Projectiles in flight, sampled every 64th frame.
    double projectiles = 0;
    int samples = 0;
    std::int64_t frame = 0;
    for (auto _ : state) {
        if (fever) AnswerBubbles();
        world->Step(kStep);
        if ((++frame & 63) == 0) {
            state.PauseTiming();
            projectiles += InFlight<zuGame::BulletBeam>() + InFlight<zuGame::BulletMissile>() +
                           InFlight<zuGame::BulletFunnel>();
            ++samples;
            state.ResumeTiming();
        }
    }
    state.counters["projectiles"] = samples > 0 ? projectiles / samples : 0;
    world.reset();
    engine::Resources::Clear();
    engine::ResetStaticState();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ComboFeverFrame)
    ->ArgNames({"fever", "drawn"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
