// halvora: the game. With a window by default; --headless runs the same frames without one.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/device/DataFolder.h"
#include "engine/render/SdlWindow.h"
#include "game/GameContent.h"

namespace {

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    float dt = 1.0f / 60.0f;
    bool fixedDt = false;
    std::optional<unsigned> seed;
    std::string dataDir;
    std::string assetsDir = HALVORA_SOURCE_DIR "/assets";
};

void PrintUsage() {
    std::puts(
        "usage: halvora [--headless] [--frames N] [--seconds S] [--dt SECONDS] [--seed N]\n"
        "               [--data-dir DIR] [--assets DIR]\n"
        "  --headless    run without a window (no display or audio device needed)\n"
        "  --frames N    stop after N frames; --seconds S after S seconds of game time\n"
        "  --dt SECONDS  fixed step of every frame (headless default 1/60)\n"
        "  --seed N      seed of the shared random generator\n"
        "  --data-dir    the persistent data folder (save file)\n"
        "  --assets DIR  the folder of tables, texts and settings");
}

bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text;
}

// Returns false (after printing why) when the command line is not understood.
bool ParseOptions(int argc, char** argv, Options& o, bool& helpOnly) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](double& out) {
            if (i + 1 >= argc || !ParseNumber(argv[i + 1], out)) {
                std::fprintf(stderr, "halvora: %s needs a number\n", arg.c_str());
                return false;
            }
            ++i;
            return true;
        };
        double n = 0;
        if (arg == "--help" || arg == "-h") {
            helpOnly = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            if (!value(n) || n < 0) return false;
            o.frames = static_cast<long>(n);
        } else if (arg == "--seconds") {
            if (!value(n) || n < 0) return false;
            o.seconds = n;
        } else if (arg == "--dt") {
            if (!value(n) || !(n > 0) || n > 1) {
                std::fprintf(stderr, "halvora: --dt needs a step in (0, 1] seconds\n");
                return false;
            }
            o.dt = static_cast<float>(n);
            o.fixedDt = true;
        } else if (arg == "--seed") {
            if (!value(n) || n < 0 || n > 4294967295.0) return false;
            o.seed = static_cast<unsigned>(n);
        } else if (arg == "--data-dir" || arg == "--assets") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "halvora: %s needs a folder\n", arg.c_str());
                return false;
            }
            (arg == "--data-dir" ? o.dataDir : o.assetsDir) = argv[++i];
        } else {
            std::fprintf(stderr, "halvora: unknown option '%s' (see --help)\n", arg.c_str());
            return false;
        }
    }
    return true;
}

bool RunOver(const Options& o) {
    if (o.frames && engine::Time::frameCount() >= *o.frames) return true;
    return o.seconds && engine::Time::unscaledTime() >= *o.seconds;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    bool helpOnly = false;
    if (!ParseOptions(argc, argv, options, helpOnly)) return 2;
    if (helpOnly) {
        PrintUsage();
        return 0;
    }
    if (!options.dataDir.empty()) engine::DataFolder::SetOverride(options.dataDir);
    if (options.seed) engine::Random::InitState(*options.seed);

    engine::Engine engine;
    std::unique_ptr<engine::SdlWindow> window;
    if (!options.headless) {
        std::string error;
        window = engine::SdlWindow::Open(engine, "Halvora", error);
        if (!window) {
            std::fprintf(stderr, "halvora: no display to open a window on (%s); run with --headless\n", error.c_str());
            return 2;
        }
    }
    if (!zuGame::RegisterGameContent(options.assetsDir)) return 1;
    if (window) engine::Audio::OpenDevice();
    // The boot scene makes the global root; the stage scene holds the battle and its managers.
    if (!engine::SceneManager::LoadScene(zuGame::kBootSceneName)) return 1;
    if (!engine::SceneManager::LoadScene(zuGame::kStageSceneName, engine::LoadSceneMode::Additive)) return 1;

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!RunOver(options)) {
        float dt = options.dt;
        if (window) {
            if (!window->PumpEvents()) break;
            const auto now = Clock::now();
            if (!options.fixedDt) dt = std::min(std::chrono::duration<float>(now - last).count(), 1.0f / 3.0f);
            last = now;
        }
        engine.Step(dt);
        if (window) {
            // Keep to the target frame rate when the display does not pace us.
            const auto frame = std::chrono::duration<double>(1.0 / std::max(1, engine::Time::targetFrameRate()));
            std::this_thread::sleep_until(last + std::chrono::duration_cast<Clock::duration>(frame));
        }
    }
    engine.Quit();
    return 0;
}
