/*
 * Turns the program's arguments into a CommandLine, or into an error text and no result at all.
 * Parse walks the arguments once: it checks that an option is known and not repeated, takes its
 * value from the next argument, and has ParseWhole or ParseReal check numbers against the limits
 * in the header. Results gather in a local object, so a failure never hands the caller a
 * half-filled one.
 */
#include "game/CommandLine.h"

#include <charconv>
#include <cmath>
#include <set>
#include <string_view>
#include <system_error>

#include "engine/device/AssetFolder.h"

namespace zuGame {
namespace {

// Unsigned from_chars takes no sign, spaces or trailing text: "-1", "+5", " 5", "5x" and "1e3" are
// refused, as is anything above max.
template <class Int>
bool ParseWhole(std::string_view text, Int max, Int& out) {
    // Parsed in 64 bits whatever Int is, so that a value too large for Int is still seen whole:
    // 4294967296 for a 32-bit seed reads correctly and then fails the comparison with max. Text
    // beyond 64 bits, and empty text, come back as an error from from_chars.
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value > static_cast<std::uint64_t>(max))
        return false;
    out = static_cast<Int>(value);
    return true;
}

// Both bounds are inclusive, and `out` is written only on success. from_chars also accepts "inf"
// and "nan"; the finite check is needed because a NaN would pass both range comparisons.
bool ParseReal(std::string_view text, double min, double max, double& out) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An underflow reports out of range too: 1e-400 is not a usable step.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < min ||
        value > max)
        return false;
    out = value;
    return true;
}

// Gives refused values one wording. The callers spell out the ranges by hand in `needs`, so a
// changed limit in the header needs its text changed too.
std::string Refused(std::string_view option, std::string_view needs, std::string_view given) {
    return std::string(option) + " needs " + std::string(needs) + ", not '" + std::string(given) + "'";
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(std::span<const char* const> args, std::string& error) {
    CommandLine line;
    // An option given twice would have one of its values silently dropped.
    std::set<std::string_view> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // The rest is still read: an unknown option is refused wherever it stands.
        if (arg == "--help" || arg == "-h") {
            line.help = true;
            continue;
        }
        // Checked before the value is looked for, so a mistyped option is reported as unknown even
        // when it stands last. An option added here also needs its own branch below: without one
        // it would fall into the final else and set the assets folder.
        const bool known = arg == "--headless" || arg == "--frames" || arg == "--seconds" || arg == "--dt" ||
                           arg == "--seed" || arg == "--data-dir" || arg == "--assets" ||
                           arg == "--dump-state" || arg == "--screenshot" || arg == "--script";
        if (!known) {
            error = "unknown option '" + std::string(arg) + "' (see --help)";
            return std::nullopt;
        }
        // insert reports false in `second` when the option is already in the set. The views point
        // into the arguments' own text, which outlives the set.
        if (!given.insert(arg).second) {
            error = std::string(arg) + " is given more than once (see --help)";
            return std::nullopt;
        }
        if (arg == "--headless") {
            line.headless = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = std::string(arg) + " needs a value (see --help)";
            return std::nullopt;
        }
        // The next argument is the value whatever it looks like: in "--frames --headless" the
        // second word is refused as a frame count, not read as an option. Advancing i keeps the
        // loop from reading the value again as an option.
        const std::string_view value = args[++i];
        if (arg == "--frames") {
            std::int64_t n = 0;
            if (!ParseWhole(value, kMaxFrames, n)) {
                error = Refused(arg, "a whole number of frames from 0 to 9223372036854775807", value);
                return std::nullopt;
            }
            line.frames = n;
        } else if (arg == "--seconds") {
            double s = 0;
            if (!ParseReal(value, 0, kMaxSeconds, s)) {
                error = Refused(arg, "a number of seconds from 0 to 1e9", value);
                return std::nullopt;
            }
            line.seconds = s;
        } else if (arg == "--dt") {
            double s = 0;
            if (!ParseReal(value, kMinDt, kMaxDt, s)) {
                error = Refused(arg, "a step from 0.0001 to 1 seconds", value);
                return std::nullopt;
            }
            line.dt = static_cast<float>(s);
            // Lets the caller tell a step that was asked for from the default 1/60, even when both
            // are equal.
            line.fixedDt = true;
        } else if (arg == "--seed") {
            std::uint32_t n = 0;
            if (!ParseWhole(value, kMaxSeed, n)) {
                error = Refused(arg, "a whole number from 0 to 4294967295", value);
                return std::nullopt;
            }
            line.seed = n;
        } else if (arg == "--dump-state") {
            if (value.empty()) {
                error = std::string(arg) + " needs a file, not an empty text";
                return std::nullopt;
            }
            line.dumpState = value;
        } else if (arg == "--screenshot") {
            if (value.empty()) {
                error = "--screenshot needs a file, not an empty text";
                return std::nullopt;
            }
            line.screenshot = value;
        } else if (arg == "--script") {
            if (value.empty()) {
                error = "--script needs a file, not an empty text";
                return std::nullopt;
            }
            line.script = value;
        } else {
            // Only --data-dir and --assets get this far.
            if (value.empty()) {
                error = std::string(arg) + " needs a folder, not an empty text";
                return std::nullopt;
            }
            (arg == "--data-dir" ? line.dataDir : line.assetsDir) = value;
        }
    }
    // An empty folder can only mean that --assets was not given, since an empty value is refused
    // above.
    if (line.assetsDir.empty()) line.assetsDir = engine::AssetFolder::Default();
    return line;
}

// The ranges and the default step are plain text here and must be kept in step with the header's
// constants and initial values.
const char* CommandLine::Usage() {
    return "usage: halvora [--headless] [--frames N] [--seconds S] [--dt SECONDS] [--seed N]\n"
           "               [--data-dir DIR] [--assets DIR] [--dump-state FILE] [--screenshot FILE]\n"
           "               [--script FILE]\n"
           "  --headless    run without a window (no display or audio device needed)\n"
           "  --frames N    stop after N frames (a whole number, 0 or more)\n"
           "  --seconds S   stop after S seconds of game time (0 to 1e9)\n"
           "  --dt SECONDS  fixed step of every frame, 0.0001 to 1 (headless default 1/60)\n"
           "  --seed N      seed of the shared random generator (0 to 4294967295)\n"
           "  --data-dir DIR  the persistent data folder (save file)\n"
           "  --assets DIR  the folder of every asset (default <program folder>/../share/halvora/assets)\n"
           "  --dump-state FILE  write every save record of the rule state as JSON at exit\n"
           "  --screenshot FILE  write the last frame as PNG at exit (headless too)\n"
           "  --script FILE      play timed taps, drags, back key, pause/resume and quit (see README)";
}

}  // namespace zuGame
