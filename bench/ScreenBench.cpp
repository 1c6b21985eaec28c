// A drawn frame of the whole game in play, on the software renderer into an off-screen surface of
// the reference size (750 x 1334), as a returning player sees it: the stage alone, with the captain
// tab open, and with the captain tab and a dialog over it. The drawn frame of the empty engine is
// BM_DrawFrame/0.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "engine/device/DataFolder.h"
#include "game/CommandLine.h"
#include "game/GameContent.h"
#include "game/GameRun.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/save/SaveDataManager.h"
#include "stage/Enemy.h"
#include "stage/GameMain.h"
#include "ui/kit/Taps.h"
#include "ui/menus/DialogMenuController.h"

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

// screens: 0 the stage, 1 with the captain tab open, 2 with a dialog over the tab as well.
void BM_DrawnGameFrame(benchmark::State& state) {
    char folderName[] = "/tmp/halvora-screen-bench-XXXXXX";
    if (!mkdtemp(folderName)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::string folder = folderName;
    std::unique_ptr<engine::Engine> world;
    {
        // A returning player's save (one who has seen the opening), with minerals to spend.
        FreshEngine(world);
        engine::DataFolder::SetOverride(folder);
        if (!zuGame::RegisterGameContent(HALVORA_SOURCE_DIR "/assets")) {
            state.SkipWithError("the game's assets do not load");
            return;
        }
        zuGame::SaveDataManager* saves = zuGame::SaveDataManager::Instance();
        saves->Load();
        zuGame::GRPlaylog::doneIntro(true);
        zuGame::GRInventory::SetMineral(1e6);
        zuGame::GRStage::stageNo(12);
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
    // Asking for a screenshot makes the run draw every frame off-screen; none is written.
    options.screenshot = folder + "/unused.png";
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
    if (state.range(0) >= 1 && !zuGame::kit::Taps::TapAndStep(*world, "FooterCaptain", 1.0f, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (state.range(0) >= 2) {
        auto dialog = zuGame::DialogMenuController::ShowDefaultDialog(
            nullptr, zuGame::DialogMenuController::PasuType::None, false);
        if (!dialog.tlMain) {
            state.SkipWithError("no dialog");
            return;
        }
        dialog.tlMain->SetLabel("TL_SYSTEM_ERROR_001");
    }
    for (int i = 0; i < 60; ++i) world->Step(kStep);
    for (auto _ : state) world->Step(kStep);
    world.reset();
    engine::Resources::Clear();
    engine::ResetStaticState();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DrawnGameFrame)->ArgName("screens")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
