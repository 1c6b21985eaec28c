// halvora_soakrun: `halvora --headless` that reports its resident memory at fixed frames, for
// scripts/soak.
//   halvora_soakrun --sample-every FRAMES --headless --frames N [halvora options...]
// The game is set up, stepped and ended through the same calls as the program's (the options are the
// program's own), and after every FRAMES-th frame one line "frame F rss-kib R" goes to standard
// output, R being the process's resident memory (VmRSS) at that moment. Sampling inside the process
// puts each sample exactly on its frame, which a watcher outside could not.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/DataFolder.h"
#include "game/CommandLine.h"
#include "game/GameRun.h"
#include "game/InputScript.h"
#include "game/ScriptPlayer.h"
#include "rules/GameUtility.h"

namespace {

// VmRSS in KiB; -1 when /proc cannot tell.
long ResidentKib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

int Usage(const char* why) {
    std::fprintf(stderr,
                 "halvora_soakrun: %s\nusage: halvora_soakrun --sample-every FRAMES --headless --frames N "
                 "[halvora options...]\n",
                 why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::string_view(argv[1]) != "--sample-every") return Usage("--sample-every comes first");
    std::int64_t every = 0;
    try {
        std::size_t used = 0;
        every = std::stoll(argv[2], &used);
        if (used != std::string_view(argv[2]).size() || every < 1) every = 0;
    } catch (const std::exception&) {
        every = 0;
    }
    if (every == 0) return Usage("--sample-every takes a whole number of frames above 0");

    std::string error;
    const auto parsed = zuGame::CommandLine::Parse(
        std::span<const char* const>(argv + 3, static_cast<std::size_t>(argc - 3)), error);
    if (!parsed) return Usage(error.c_str());
    const zuGame::CommandLine& options = *parsed;
    if (!options.headless || !options.frames || options.seconds)
        return Usage("the run is headless and bounded by --frames");
    std::optional<zuGame::InputScript> script;
    if (!options.script.empty()) {
        script = zuGame::InputScript::Load(options.script, error);
        if (!script) return Usage(error.c_str());
    }
    if (!options.dataDir.empty()) engine::DataFolder::SetOverride(options.dataDir);
    // As the program does before its engine: a fixed seed also seeds the start of play.
    if (options.seed) engine::Random::InitState(*options.seed);
    zuGame::GameUtility::FixStartSeed(options.seed);

    engine::Engine engine;
    if (!zuGame::SetUpGame(engine, options, false, error)) {
        std::fprintf(stderr, "halvora_soakrun: %s\n", error.c_str());
        return 1;
    }
    std::optional<zuGame::ScriptPlayer> player;
    if (script) player.emplace(engine, std::move(*script));
    // The program's headless frame loop: the script's input for the frame, then one fixed step.
    bool played = true;
    while (engine::Time::frameCount() < *options.frames && !engine.quitRequested()) {
        if (player && !player->Play(engine::Time::frameCount() + 1, error)) {
            std::fprintf(stderr, "halvora_soakrun: %s\n", error.c_str());
            played = false;
            break;
        }
        // A screenshot is of the last frame, the one rendered.
        if (engine::Time::frameCount() + 1 >= *options.frames) engine.RenderNextFrame();
        engine.Step(options.dt);
        const std::int64_t frame = engine::Time::frameCount();
        if (frame % every == 0) {
            std::printf("frame %lld rss-kib %ld\n", static_cast<long long>(frame), ResidentKib());
            std::fflush(stdout);
        }
    }
    return zuGame::EndGame(engine, options, played);
}
