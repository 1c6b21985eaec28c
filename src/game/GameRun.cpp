#include "game/GameRun.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/DataFolderLock.h"
#include "engine/device/OpenFolder.h"
#include "engine/device/Settings.h"
#include "engine/render/Font.h"
#include "engine/render/SdlRenderer.h"
#include "framework/zuGameTime.h"
#include "game/GameContent.h"
#include "game/TextAssets.h"
#include "rules/Stopwatch.h"
#include "rules/save/SaveDataJson.h"
#include "rules/save/SaveDataManager.h"
#include "stage/GameMain.h"

namespace zuGame {
namespace {

// Where a file is: its folder and name, and the file itself when there is one.
struct Place {
    std::optional<std::pair<dev_t, ino_t>> folder;
    std::string name;
    std::optional<std::pair<dev_t, ino_t>> file;

    bool SameAs(const Place& other) const {
        return (folder && folder == other.folder && name == other.name) || (file && file == other.file);
    }
};

std::optional<std::pair<dev_t, ino_t>> Identity(int statResult, const struct stat& info) {
    if (statResult != 0) return std::nullopt;
    return std::pair{info.st_dev, info.st_ino};
}

// Where a write to `path` lands.
Place PlaceOf(const std::string& path) {
    const std::filesystem::path destination(engine::AtomicFile::Destination(path));
    const std::string parent = destination.has_parent_path() ? destination.parent_path().string() : ".";
    struct stat folder {};
    struct stat file {};
    return {Identity(::stat(parent.c_str(), &folder), folder), destination.filename().string(),
            Identity(::stat(path.c_str(), &file), file)};
}

Place PlaceOf(const engine::OpenFolder& folder, const std::string& name) {
    struct stat info {};
    struct stat file {};
    return {Identity(::fstat(folder.fd(), &info), info), name,
            Identity(::fstatat(folder.fd(), name.c_str(), &file, AT_SYMLINK_NOFOLLOW), file)};
}

}  // namespace

bool CheckOutputFiles(const CommandLine& options, const engine::OpenFolder& folder, std::string& error) {
    const std::string save = SaveDataManager::kFileName;
    const std::pair<const char*, std::string> kept[] = {{"save", save},
                                                        {"backup", engine::AtomicFile::BackupPath(save)},
                                                        {"lock file", engine::DataFolderLock::kFileName}};
    const std::pair<const char*, const std::string*> outputs[] = {{"--dump-state", &options.dumpState},
                                                                  {"--screenshot", &options.screenshot}};
    std::optional<Place> first;
    for (const auto& [option, path] : outputs) {
        if (path->empty()) continue;
        const Place output = PlaceOf(*path);
        for (const auto& [what, name] : kept) {
            if (!output.SameAs(PlaceOf(folder, name))) continue;
            error = std::string(option) + " '" + *path + "' is the data folder's " + what + " '" +
                    folder.PathOf(name) + "': name another file";
            return false;
        }
        if (first && output.SameAs(*first)) {
            error = "--dump-state and --screenshot name the same file '" + *path + "': give each its own";
            return false;
        }
        first = output;
    }
    return true;
}

bool SetUpGame(engine::Engine& engine, const CommandLine& options, bool windowed, std::string& error) {
    // A run at a fixed step follows the step alone, however fast the machine runs it: the play time
    // and the time away count the game's own seconds, and the clock's network request is answered in
    // the frame that makes it. At a real frame rate they keep the wall clock, as the step does.
    if (!windowed || options.fixedDt) {
        Stopwatch::FollowTheStep(true);
        zuSystem::zuGameTime::AnswerWithinTheFrame(true);
    }
    if (!RegisterGameContent(options.assetsDir)) {
        error = engine::Settings::valueRefused()
                    ? "a setting was refused (see above)"
                    : "the game's content could not be loaded from '" + options.assetsDir + "'";
        return false;
    }
    // Headless runs have no one to read their text; a window does.
    if (windowed && !AFontIsOpen(error)) return false;
    // Headless, frames are drawn only when one is to be saved: into an off-screen surface.
    if (!windowed && !options.screenshot.empty()) {
        auto offscreen = engine::SdlRenderer::CreateOffscreen(engine.screenWidth(), engine.screenHeight());
        if (!offscreen) {
            error = "no off-screen surface to draw the screenshot into";
            return false;
        }
        engine.SetRenderer(std::move(offscreen));
        // Only the last frame is saved: the frame loop asks for it (or the quit that ends the run).
        engine.SetRenderEveryFrame(false);
    }
    // Nothing reads the frames of a headless run that saves none.
    if (!windowed && options.screenshot.empty()) engine.SetDrawListWithoutRenderer(false);
    if (auto* renderer = dynamic_cast<engine::SdlRenderer*>(engine.renderer())) {
        renderer->SetLabelFont(engine::Resources::Load<engine::Font>("DejaVuSans"));
        // A window's frame is read back before it is shown, or it cannot be saved.
        if (!options.screenshot.empty()) renderer->SetKeepLastFrame(true);
    }
    if (windowed) engine::Audio::OpenDevice();
    // The boot scene's GameMain makes the global root, loads the save and then the stage scene.
    if (!engine::SceneManager::LoadScene(kBootSceneName)) {
        error = "the boot scene could not be loaded";
        return false;
    }
    if (!SaveDataManager::Instance()) {
        error = "the global root carries no save manager";
        return false;
    }
    return true;
}

int EndGame(engine::Engine& engine, const CommandLine& options, bool played) {
    SaveDataManager* saves = SaveDataManager::Instance();
    const bool loadFailed = SaveDataManager::loadFailed();
    const std::string loadError = saves ? saves->lastError() : std::string();
    bool dumped = true;
    if (!options.dumpState.empty() && !loadFailed && saves) {
        std::string error;
        saves->SaveToGraph();
        dumped = SaveDataJson::WriteFile(saves->saveDatas(), options.dumpState, error);
        if (!dumped) std::fprintf(stderr, "halvora: %s\n", error.c_str());
    }
    if (!options.screenshot.empty()) {
        // A run that ended without asking for its last frame (a quit signal during a step, a tool's
        // own loop) keeps the world as it stands.
        if (engine::Time::frameCount() > 0 && !engine.renderedLastStep()) engine.RenderCurrentState();
        auto* renderer = dynamic_cast<engine::SdlRenderer*>(engine.renderer());
        // Encoded whole before the file is touched, then written whole or not at all.
        std::vector<std::uint8_t> png;
        std::string error = "nothing draws the frames";
        if (!renderer || !renderer->EncodePng(png, error) ||
            !engine::AtomicFile::WriteOutput(options.screenshot, png, error)) {
            std::fprintf(stderr, "halvora: the screenshot '%s' could not be written: %s\n",
                         options.screenshot.c_str(), error.c_str());
            engine.Quit();
            return 1;
        }
    }
    // The quit hooks save the game (never after a failed load) and wait for the writer.
    engine.Quit();
    if (loadFailed) {
        std::fprintf(stderr, "halvora: %s\n", loadError.c_str());
        return 1;
    }
    if (GameMain::stageSceneFailed()) {
        std::fprintf(stderr, "halvora: the stage scene could not be loaded\n");
        return 1;
    }
    if (!SaveDataManager::saveError().empty()) {
        std::fprintf(stderr, "halvora: %s\n", SaveDataManager::saveError().c_str());
        return 1;
    }
    return dumped && played ? 0 : 1;
}

}  // namespace zuGame
