#pragma once
// The whole game for a benchmark: set up in a fresh engine, through the program's own set-up, from a
// save in a scratch folder that `prepare` changes (a new game's save past the opening), and played
// until the stage is in play; drawn off-screen every frame when asked. On failure the benchmark is
// skipped with the reason and `ready()` is false. The engine, the resources and the folder go with it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "engine/device/DataFolder.h"
#include "game/CommandLine.h"
#include "game/GameContent.h"
#include "game/GameRun.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/save/SaveDataManager.h"
#include "stage/Enemy.h"
#include "stage/GameMain.h"

class PlayingGame {
public:
    static constexpr float kStep = 1.0f / 60;

    PlayingGame(benchmark::State& state, const std::function<void()>& prepare, bool drawn) {
        char folderName[] = "/tmp/halvora-game-bench-XXXXXX";
        if (!mkdtemp(folderName)) {
            state.SkipWithError("no scratch folder");
            return;
        }
        m_folder = folderName;
        Fresh();
        if (!zuGame::RegisterGameContent(HALVORA_SOURCE_DIR "/assets")) {
            state.SkipWithError("the game's assets do not load");
            return;
        }
        zuGame::SaveDataManager* saves = zuGame::SaveDataManager::Instance();
        saves->Load();
        zuGame::GRPlaylog::doneIntro(true);
        prepare();
        if (!saves->Save()) {
            state.SkipWithError("the save could not be written");
            return;
        }
        Fresh();
        zuGame::CommandLine options;
        options.headless = true;
        options.assetsDir = HALVORA_SOURCE_DIR "/assets";
        // Asking for a screenshot makes the run draw every frame off-screen; none is written.
        if (drawn) options.screenshot = m_folder + "/unused.png";
        std::string error;
        if (!zuGame::SetUpGame(*m_world, options, false, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int i = 0; i < 1200 && !Playing(); ++i) Step();
        if (!Playing()) {
            state.SkipWithError("play did not start");
            return;
        }
        m_ready = true;
    }
    ~PlayingGame() {
        m_world.reset();
        engine::Resources::Clear();
        engine::ResetStaticState();
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
    }
    PlayingGame(const PlayingGame&) = delete;
    PlayingGame& operator=(const PlayingGame&) = delete;

    bool ready() const { return m_ready; }
    engine::Engine& world() { return *m_world; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) m_world->Step(kStep);
    }

private:
    void Fresh() {
        m_world.reset();
        engine::Resources::Clear();
        engine::ResetStaticState();
        m_world = std::make_unique<engine::Engine>();
        engine::DataFolder::SetOverride(m_folder);
    }
    static bool Playing() {
        const auto* main = engine::FindObjectOfType<zuGame::GameMain>();
        const zuGame::Enemy* enemy = zuGame::GRStage::spawnEnemy().get();
        return main && main->loaded() && !main->loadingScreen() && enemy && enemy->life() > 0;
    }

    std::string m_folder;
    std::unique_ptr<engine::Engine> m_world;
    bool m_ready = false;
};
