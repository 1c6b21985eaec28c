#pragma once
// The `halvora` program's options. Every value is checked in full: counts are whole numbers, each
// option has a range, and anything else (an option given twice too) is refused with a message
// instead of being cut to fit or dropped.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zuGame {

class CommandLine {
public:
    // Ranges of the values; seconds and steps are bounded so that a bounded run always ends.
    static constexpr std::int64_t kMaxFrames = INT64_MAX;
    static constexpr double kMaxSeconds = 1e9;
    static constexpr double kMinDt = 0.0001;
    static constexpr double kMaxDt = 1.0;
    static constexpr std::uint32_t kMaxSeed = UINT32_MAX;

    bool help = false;
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    float dt = 1.0f / 60.0f;
    bool fixedDt = false;
    std::optional<std::uint32_t> seed;
    std::string dataDir;
    // Where the rule state goes as JSON at exit; empty for none.
    std::string dumpState;
    // Where the last frame is written as PNG at exit; empty for none.
    std::string screenshot;
    // The input script played into the run; empty for none.
    std::string script;
    // The folder of every asset the game reads; engine::AssetFolder::Default() unless given.
    std::string assetsDir;

    // Reads the arguments after the program name. None, with `error` saying which argument is wrong
    // and why, when one is not understood. `--help` stops the reading: what follows it is ignored.
    static std::optional<CommandLine> Parse(std::span<const char* const> args, std::string& error);
    static const char* Usage();
};

}  // namespace zuGame
