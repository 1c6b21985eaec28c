// halvora: the game. With a window by default; --headless runs the same frames without one.
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/device/DataFolder.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/ui/Font.h"
#include "game/CommandLine.h"
#include "game/FrameLoop.h"
#include "game/GameContent.h"
#include "game/InputScript.h"
#include "game/ScriptPlayer.h"
#include "rules/save/SaveDataJson.h"
#include "rules/save/SaveDataManager.h"

int main(int argc, char** argv) {
    std::string error;
    const std::size_t count = argc > 1 ? static_cast<std::size_t>(argc - 1) : 0;
    const auto parsed = zuGame::CommandLine::Parse(std::span<const char* const>(argv + 1, count), error);
    if (!parsed) {
        std::fprintf(stderr, "halvora: %s\n", error.c_str());
        return 2;
    }
    const zuGame::CommandLine& options = *parsed;
    if (options.help) {
        std::puts(zuGame::CommandLine::Usage());
        return 0;
    }
    // A broken script is refused before anything starts, as a broken option is.
    std::optional<zuGame::InputScript> script;
    if (!options.script.empty()) {
        script = zuGame::InputScript::Load(options.script, error);
        if (!script) {
            std::fprintf(stderr, "halvora: %s\n", error.c_str());
            return 2;
        }
    }
    if (!options.dataDir.empty()) engine::DataFolder::SetOverride(options.dataDir);
    if (options.seed) engine::Random::InitState(*options.seed);

    engine::Engine engine;
    std::unique_ptr<engine::SdlWindow> window;
    if (!options.headless) {
        window = engine::SdlWindow::Open(engine, "Halvora", error);
        if (!window) {
            std::fprintf(stderr, "halvora: no display to open a window on (%s); run with --headless\n",
                         error.c_str());
            return 2;
        }
    }
    if (!zuGame::RegisterGameContent(options.assetsDir)) return 1;
    // Headless, frames are drawn only when one is to be saved: into an off-screen surface.
    if (!window && !options.screenshot.empty()) {
        auto offscreen = engine::SdlRenderer::CreateOffscreen(engine.screenWidth(), engine.screenHeight());
        if (!offscreen) return 1;
        engine.SetRenderer(std::move(offscreen));
    }
    if (auto* renderer = dynamic_cast<engine::SdlRenderer*>(engine.renderer())) {
        renderer->SetLabelFont(engine::Resources::Load<engine::Font>("DejaVuSans"));
        // A window's frame is read back before it is shown, or it cannot be saved.
        if (!options.screenshot.empty()) renderer->SetKeepLastFrame(true);
    }
    if (window) engine::Audio::OpenDevice();
    // The boot scene's GameMain makes the global root, loads the save and then the stage scene.
    if (!engine::SceneManager::LoadScene(zuGame::kBootSceneName)) return 1;
    zuGame::SaveDataManager* saves = zuGame::SaveDataManager::Instance();
    if (!saves) {
        std::fprintf(stderr, "halvora: the global root carries no save manager\n");
        return 1;
    }

    std::optional<zuGame::ScriptPlayer> player;
    if (script) player.emplace(engine, std::move(*script));
    const bool played =
        zuGame::FrameLoop(engine, options, window.get(), player ? &*player : nullptr).Run(error);
    if (!played) std::fprintf(stderr, "halvora: %s\n", error.c_str());
    const bool loadFailed = zuGame::SaveDataManager::loadFailed();
    const std::string loadError = saves->lastError();
    bool dumped = true;
    if (!options.dumpState.empty() && !loadFailed) {
        saves->SaveToGraph();
        dumped = zuGame::SaveDataJson::WriteFile(saves->saveDatas(), options.dumpState, error);
        if (!dumped) std::fprintf(stderr, "halvora: %s\n", error.c_str());
    }
    if (!options.screenshot.empty()) {
        auto* renderer = dynamic_cast<engine::SdlRenderer*>(engine.renderer());
        if (!renderer || !renderer->SavePng(options.screenshot)) {
            std::fprintf(stderr, "halvora: the screenshot '%s' could not be written\n",
                         options.screenshot.c_str());
            engine.Quit();
            return 1;
        }
    }
    // The quit hooks save the game (never after a failed load).
    engine.Quit();
    if (loadFailed) {
        std::fprintf(stderr, "halvora: %s\n", loadError.c_str());
        return 1;
    }
    return dumped && played ? 0 : 1;
}
