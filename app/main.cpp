// halvora: the game. With a window by default; --headless runs the same frames without one.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/DataFolder.h"
#include "engine/device/DataFolderLock.h"
#include "engine/device/QuitSignals.h"
#include "engine/device/Settings.h"
#include "engine/render/SdlWindow.h"
#include "game/CommandLine.h"
#include "game/FrameLoop.h"
#ifdef HALVORA_DEBUG_TOOLS
#include "debug/zuDebugMenu.h"
#endif
#include "game/GameRun.h"
#include "game/InputScript.h"
#include "game/ScriptPlayer.h"
#include "rules/GameUtility.h"
#include "rules/save/SaveDataManager.h"

namespace {

void InstallQuitSignals(int, char**, char**) {
    engine::QuitSignals::Install();
}
// A quit signal from the first moment ends the run as the window's close: the loader runs this
// before the libraries' and the program's own initialisers, which take milliseconds before main.
[[gnu::used, gnu::section(".preinit_array")]] void (*installQuitSignals)(int, char**,
                                                                         char**) = &InstallQuitSignals;

}  // namespace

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
    if (engine::DataFolder::InCurrentFolder()) {
        std::error_code ec;
        engine::Log::Warning(
            "neither HALVORA_DATA_DIR, XDG_DATA_HOME nor HOME is set: the game is saved in '",
            std::filesystem::absolute(engine::DataFolder::Path(), ec).string(), "'");
    }
    // One game per data folder, held until the process ends.
    engine::DataFolderLock lock;
    switch (lock.Take(engine::DataFolder::Path(), error)) {
        case engine::DataFolderLock::Outcome::locked:
            // Everything saved goes into the folder locked, wherever its path leads later.
            engine::DataFolder::Hold(lock.folder());
            // No other game writes here now: what killed ones left half-written goes.
            engine::AtomicFile::RemoveTemporaries(engine::DataFolder::Path() + "/" +
                                                  zuGame::SaveDataManager::kFileName);
            break;
        case engine::DataFolderLock::Outcome::inUse:
        case engine::DataFolderLock::Outcome::notLocked:
            std::fprintf(stderr, "halvora: %s\n", error.c_str());
            return 2;
    }
    if (!zuGame::CheckOutputFiles(options, *lock.folder(), error)) {
        std::fprintf(stderr, "halvora: %s\n", error.c_str());
        return 2;
    }
    // A quit asked before the game begins to load: nothing to play, nothing to save.
    if (const int signal = engine::QuitSignals::received()) {
        engine::Log::Info("signal ", signal, " received before the game started: quitting");
        return 0;
    }
    if (options.seed) engine::Random::InitState(*options.seed);
    zuGame::GameUtility::FixStartSeed(options.seed);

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
    if (!zuGame::SetUpGame(engine, options, window != nullptr, error)) {
        std::fprintf(stderr, "halvora: %s\n", error.c_str());
        // A refused setting is a wrong input, as a refused option is.
        return engine::Settings::valueRefused() ? 2 : 1;
    }

#ifdef HALVORA_DEBUG_TOOLS
    zuDebug::InstallDebugMenu();
#endif
    std::optional<zuGame::ScriptPlayer> player;
    if (script) player.emplace(engine, std::move(*script));
    const bool played =
        zuGame::FrameLoop(engine, options, window.get(), player ? &*player : nullptr).Run(error);
    if (!played) std::fprintf(stderr, "halvora: %s\n", error.c_str());
    return zuGame::EndGame(engine, options, played);
}
