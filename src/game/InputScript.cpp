/*
 * Turns the text of an input script into a list of timed commands, or refuses it whole at the
 * first bad line. Load reads the file and hands its text to Parse, which cuts it into lines, drops
 * comments and empty lines and gives the rest to ParseCommand. That pulls words off the line
 * through a LineReader and checks them against ScriptState, which carries what earlier lines did.
 * A failed check stores its reason, and Parse puts the file and line number in front.
 */
#include "game/InputScript.h"

#include <charconv>
#include <cmath>

#include "engine/core/AssetFile.h"
#include "engine/ui/Canvas.h"

namespace zuGame {
namespace {

constexpr std::string_view kBlanks = " \t";

// An all-blank or empty view gives an empty one; without that early return substr would throw on
// npos.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// Splits off the first word of `rest`.
std::string_view NextWord(std::string_view& rest) {
    rest = Trim(rest);
    const auto end = rest.find_first_of(kBlanks);
    const std::string_view word = rest.substr(0, end);
    // Chosen by case, since substr(npos) throws. From ' ui 5 6' the word is 'ui' and rest becomes
    // ' 5 6'; with nothing left the word is empty.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return word;
}

// Takes the text only as a whole: '12x' stops at the x, short of the end, and a number too big for
// 64 bits sets ec. out changes only on success.
bool ParseWhole(std::string_view text, std::int64_t min, std::int64_t& out) {
    // from_chars takes no '+' or blanks; a '-' gives a value below min.
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min) return false;
    out = value;
    return true;
}

bool ParseReal(std::string_view text, double min, double max, float& out) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reads 'inf' and 'nan' too. NaN compares false with both bounds, so isfinite is
    // what stops it. The range is tested before narrowing to float.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < min ||
        value > max)
        return false;
    out = static_cast<float>(value);
    return true;
}

// Eats one line from the left, word by word. It keeps a view of the line and a reference to the
// caller's error string, so both must outlive it.
class LineReader {
public:
    LineReader(std::string_view rest, std::string& error) : m_rest(rest), m_error(error) {}

    // Returns false in every case, so a check can end in 'return Fail(...)' or '|| Fail(...)' and
    // store its reason in the same step.
    bool Fail(const std::string& reason) {
        m_error = reason;
        return false;
    }
    bool Word(std::string_view& word, std::string_view what) {
        word = NextWord(m_rest);
        return !word.empty() || Fail("needs " + std::string(what));
    }
    bool Frame(std::int64_t min, std::int64_t& out, std::string_view what) {
        std::string_view word;
        if (!Word(word, what)) return false;
        return ParseWhole(word, min, out) || Fail(std::string(what) + " must be a whole number from " +
                                                  std::to_string(min) + ", not '" + std::string(word) + "'");
    }
    // A world position, or a UI position on the reference screen.
    bool Position(bool ui, engine::Vector2& out) {
        const engine::Vector2 size = engine::Canvas::kReferenceSize;
        const double big = 1e9;
        // Both ends of a range are allowed, so UI X may be 0 or 750 and Y 0 or 1334. When Y fails,
        // out.x is already written; Parse then drops the whole command.
        float* axes[] = {&out.x, &out.y};
        for (int i = 0; i < 2; ++i) {
            std::string_view word;
            if (!Word(word, ui ? "a UI position X Y" : "a world position X Y")) return false;
            const double max = ui ? (i == 0 ? size.x : size.y) : big;
            if (!ParseReal(word, ui ? 0 : -big, max, *axes[i]))
                return Fail(
                    ui ? "UI positions lie on the 750 x 1334 reference screen (0 to " +
                             std::to_string(static_cast<int>(max)) + "), not '" + std::string(word) + "'"
                       : "a world position needs numbers from -1e9 to 1e9, not '" + std::string(word) + "'");
        }
        return true;
    }
    bool Space(bool& ui) {
        std::string_view word;
        if (!Word(word, "'world' or 'ui'")) return false;
        ui = word == "ui";
        return ui || word == "world" || Fail("needs 'world' or 'ui', not '" + std::string(word) + "'");
    }
    bool End() {
        const std::string_view extra = Trim(m_rest);
        return extra.empty() || Fail("has more than it needs: '" + std::string(extra) + "'");
    }
    // Keeps blanks inside the text, so an object's name may be several words.
    std::string_view Rest() const { return Trim(m_rest); }

private:
    std::string_view m_rest;
    std::string& m_error;
};

// What a line may do given the lines before it.
struct ScriptState {
    std::int64_t lastFrame = 1;
    // The pointer is held by a drag until this frame (inclusive); 0 when free.
    std::int64_t pointerBusyUntil = 0;
    // Line numbers count from 1, so 0 stands for none. pauseLine is both the paused flag and the
    // line to name in the message.
    int dragLine = 0;
    int pauseLine = 0;
    int quitLine = 0;
};

// Fills c from one trimmed line. c.line must be set before the call, as state keeps it for later
// messages. state changes only after the last check, so a refused line leaves it as it was.
bool ParseCommand(std::string_view text, ScriptState& state, InputScript::Command& c, std::string& error) {
    LineReader line(text, error);
    if (!line.Frame(1, c.frame, "a frame")) return false;
    if (c.frame < state.lastFrame)
        return line.Fail("frame " + std::to_string(c.frame) + " comes after frame " +
                         std::to_string(state.lastFrame) + ": lines go in frame order");
    if (state.quitLine) return line.Fail("comes after the quit of line " + std::to_string(state.quitLine));
    std::string_view verb;
    if (!line.Word(verb, "a command after the frame")) return false;
    bool pointer = false;
    if (verb == "tap") {
        pointer = true;
        std::string_view space;
        if (!line.Word(space, "'world', 'ui' or 'object'")) return false;
        if (space == "object") {
            c.kind = InputScript::Kind::TapObject;
            c.name = line.Rest();
            if (c.name.empty()) return line.Fail("'tap object' needs the object's name");
        } else if (space == "world" || space == "ui") {
            const bool ui = space == "ui";
            c.kind = ui ? InputScript::Kind::TapUi : InputScript::Kind::TapWorld;
            if (!line.Position(ui, c.from) || !line.End()) return false;
            c.to = c.from;
        } else {
            return line.Fail("'tap' needs 'world', 'ui' or 'object', not '" + std::string(space) + "'");
        }
    } else if (verb == "drag") {
        pointer = true;
        bool ui = false;
        if (!line.Space(ui) || !line.Position(ui, c.from) || !line.Position(ui, c.to)) return false;
        if (!line.Frame(1, c.frames, "the drag's frame count") || !line.End()) return false;
        // Keeps c.frame + c.frames below from overflowing; c.frame is at least 1, so the
        // subtraction itself cannot overflow.
        if (c.frames > INT64_MAX - c.frame) return line.Fail("the drag ends after the last frame there is");
        c.kind = ui ? InputScript::Kind::DragUi : InputScript::Kind::DragWorld;
    } else if (verb == "back" || verb == "pause" || verb == "resume" || verb == "quit") {
        if (!line.End()) return false;
        c.kind = verb == "back"    ? InputScript::Kind::Back
                 : verb == "pause" ? InputScript::Kind::Pause
                 : verb == "quit"  ? InputScript::Kind::Quit
                                   : InputScript::Kind::Resume;
    } else {
        return line.Fail("unknown command '" + std::string(verb) +
                         "' (tap, drag, back, pause, resume or quit)");
    }
    // Taps and drags only; back, pause, resume and quit pass during a drag. A drag at frame 10
    // over 5 frames holds the pointer through 15, so the next tap or drag can come at 16.
    if (pointer && c.frame <= state.pointerBusyUntil)
        return line.Fail("the pointer is still held by the drag of line " + std::to_string(state.dragLine) +
                         " until frame " + std::to_string(state.pointerBusyUntil));
    if (c.kind == InputScript::Kind::Pause && state.pauseLine)
        return line.Fail("the game is already paused by line " + std::to_string(state.pauseLine));
    if (c.kind == InputScript::Kind::Resume && !state.pauseLine) return line.Fail("resume without a pause");
    state.lastFrame = c.frame;
    if (c.kind == InputScript::Kind::DragUi || c.kind == InputScript::Kind::DragWorld) {
        state.pointerBusyUntil = c.frame + c.frames;
        state.dragLine = c.line;
    }
    if (c.kind == InputScript::Kind::Pause) state.pauseLine = c.line;
    if (c.kind == InputScript::Kind::Resume) state.pauseLine = 0;
    if (c.kind == InputScript::Kind::Quit) state.quitLine = c.line;
    return true;
}

}  // namespace

// Text with no commands in it gives an empty script, not an error. error is written only on
// failure.
std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& fileName,
                                              std::string& error) {
    InputScript script;
    script.m_fileName = fileName;
    ScriptState state;
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        // kBlanks has no carriage return, so one left by a CRLF line end would stick to the last
        // word.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        // A comment starts at a '#' that begins the line or follows a blank, so a name may hold one.
        for (std::size_t hash = raw.find('#'); hash != std::string_view::npos; hash = raw.find('#', hash + 1))
            if (hash == 0 || kBlanks.find(raw[hash - 1]) != std::string_view::npos) {
                // 'tap object Gun#2' stays whole, while 'tap ui 5 6 # fire' loses everything from
                // the '#'.
                raw = raw.substr(0, hash);
                break;
            }
        const std::string_view line = Trim(raw);
        if (line.empty()) continue;
        Command command;
        command.line = number;
        std::string reason;
        if (line.find('\0') != std::string_view::npos) reason = "holds a NUL byte";
        if (!reason.empty() || !ParseCommand(line, state, command, reason)) {
            error = fileName + ":" + std::to_string(number) + ": " + reason;
            return std::nullopt;
        }
        script.m_commands.push_back(std::move(command));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    // Bounded as every file the game reads: a FIFO, a device or a huge file is refused unread.
    std::string text, why;
    if (!engine::ReadAssetFile(path, engine::AssetKind::Script, text, why)) {
        error = path + ": " + why;
        return std::nullopt;
    }
    // The commands hold copies of their names, not views, so text may go when this returns.
    return Parse(text, path, error);
}

}  // namespace zuGame
