/*
 * Turns marked-up label text into a flat list of runs, each holding text in one size and colour or
 * one inline sprite. Parse walks the text once and offers each bracketed stretch to the Parser,
 * which either consumes it as a tag or refuses it, in which case its characters go through as
 * ordinary text. The small readers above the Parser return nothing on a malformed value, and that
 * refusal travels up unchanged, so a bad tag leaves the current style as it was.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace engine {
namespace {

// Text larger than this is no text a screen shows; a larger tag is taken as this.
constexpr float kLargestSize = 1024;

// The number must use up the whole value, so "28px" is refused. from_chars also accepts "inf" and
// "nan", hence the finite test.
std::optional<float> ReadSize(std::string_view value) {
    float size = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
    if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(size) || size < 0)
        return std::nullopt;
    return std::min(size, kLargestSize);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes "#RRGGBB" or "#RRGGBBAA". With a label alpha of 0.5, "#FF000080" gives red 1 and alpha 128
// / 255 * 0.5, about 0.25.
std::optional<Color> ReadColor(std::string_view value, float labelAlpha) {
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    if (value[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Both accepted lengths are odd, so after the '#' the digits pair up and value[i + 1] stays in
    // range.
    for (std::size_t i = 1, c = 0; i < value.size(); i += 2, ++c) {
        const int hi = HexDigit(value[i]);
        const int lo = HexDigit(value[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3] * labelAlpha};
}

// A number too large for int is refused like any other bad value.
std::optional<int> ReadIndex(std::string_view value) {
    int index = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
    if (ec != std::errc() || end != value.data() + value.size() || index < 0) return std::nullopt;
    return index;
}

// Reads a value that is either quoted or runs to the next space; advances `pos` past it.
std::optional<std::string_view> ReadValue(std::string_view body, std::size_t& pos, bool& quoted) {
    // A quoted value may hold spaces or be empty; an unquoted one must have at least one
    // character.
    quoted = pos < body.size() && body[pos] == '"';
    if (quoted) {
        const std::size_t close = body.find('"', pos + 1);
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view value = body.substr(pos + 1, close - pos - 1);
        pos = close + 1;
        return value;
    }
    // Without a further space find returns npos, which min turns into the end of the body.
    const std::size_t end = std::min(body.find(' ', pos), body.size());
    const std::string_view value = body.substr(pos, end - pos);
    pos = end;
    if (value.empty()) return std::nullopt;
    return value;
}

// The body of a sprite tag after "sprite": [="Sheet" | =index] then attributes index=N, name=..
std::optional<RichText::Run> ReadSprite(std::string_view body) {
    RichText::Run run;
    run.sprite = true;
    std::size_t pos = 0;
    bool quoted = false;
    if (pos < body.size() && body[pos] == '=') {
        ++pos;
        const auto value = ReadValue(body, pos, quoted);
        if (!value) return std::nullopt;
        // The quotes decide the meaning: ="2" names a sheet, while =2 is an index.
        if (quoted) {
            run.spriteSheet = std::string(*value);
        } else if (const auto index = ReadIndex(*value)) {
            run.spriteIndex = *index;
        } else {
            return std::nullopt;
        }
    }
    while (pos < body.size()) {
        if (body[pos] == ' ') {
            ++pos;
            continue;
        }
        const std::size_t eq = body.find('=', pos);
        if (eq == std::string_view::npos) return std::nullopt;
        // The key is everything up to the next '=', so a stray word joins it and spoils the tag:
        // in "big index=1" the key is "big index". Repeated attributes overwrite, so "=1 index=2"
        // gives index 2.
        const std::string_view key = body.substr(pos, eq - pos);
        pos = eq + 1;
        const auto value = ReadValue(body, pos, quoted);
        if (!value) return std::nullopt;
        if (key == "index") {
            const auto index = ReadIndex(*value);
            if (!index) return std::nullopt;
            run.spriteIndex = *index;
        } else if (key == "name") {
            run.spriteName = std::string(*value);
        } else {
            return std::nullopt;
        }
    }
    // A sheet alone does not pick an image: an index or a non-empty name must have been given.
    if (run.spriteIndex < 0 && run.spriteName.empty()) return std::nullopt;
    return run;
}

// Builds the runs under a current style. Sizes and colours have separate stacks, so their tags may
// overlap without nesting: in <size=20><color=#FF0000></size></color> each closing tag ends its
// own kind.
class Parser {
    using Run = RichText::Run;

public:
    Parser(float size, Color color) : m_baseSize(size), m_baseColor(color) {}

    void Char(char c) {
        // A new run starts just when the style really differs or a sprite came last, so a tag that
        // changes nothing does not split the text. The text arrives byte by byte, and the bytes of
        // a UTF-8 character follow each other into the same run.
        if (m_runs.empty() || m_runs.back().sprite || m_runs.back().size != CurrentSize() ||
            m_runs.back().color != CurrentColor()) {
            Run run;
            run.size = CurrentSize();
            run.color = CurrentColor();
            m_runs.push_back(std::move(run));
        }
        m_runs.back().text += c;
    }

    // Applies the tag whose body lies between the angle brackets; false when it is not a tag.
    bool Tag(std::string_view body) {
        if (body == "/size") return Pop(m_sizes);
        if (body == "/color") return Pop(m_colors);
        if (body.starts_with("size=")) {
            const auto size = ReadSize(body.substr(5));
            if (size) m_sizes.push_back(*size);
            return size.has_value();
        }
        if (body.starts_with("color=")) {
            // The alpha is multiplied by the label's own, not the enclosing tag's, so nested
            // colours do not fade each other.
            const auto color = ReadColor(body.substr(6), m_baseColor.a);
            if (color) m_colors.push_back(*color);
            return color.has_value();
        }
        if (body.starts_with("sprite")) {
            auto sprite = ReadSprite(body.substr(6));
            if (!sprite) return false;
            // A sprite takes the style in force at its place: the size becomes its side and the
            // colour its tint.
            sprite->size = CurrentSize();
            sprite->color = CurrentColor();
            m_runs.push_back(std::move(*sprite));
            return true;
        }
        return false;
    }

    // Empties the parser, so it comes last.
    std::vector<Run> Take() { return std::move(m_runs); }

private:
    template <class T>
    static bool Pop(std::vector<T>& stack) {
        // An unmatched closing tag still counts as a tag and vanishes from the text; the base
        // style lies outside the stacks and cannot be popped.
        if (!stack.empty()) stack.pop_back();
        return true;
    }
    float CurrentSize() const { return m_sizes.empty() ? m_baseSize : m_sizes.back(); }
    Color CurrentColor() const { return m_colors.empty() ? m_baseColor : m_colors.back(); }

    float m_baseSize;
    Color m_baseColor;
    std::vector<float> m_sizes;
    std::vector<Color> m_colors;
    std::vector<Run> m_runs;
};

}  // namespace

std::vector<RichText::Run> RichText::Parse(std::string_view text, float size, Color color,
                                           bool parseCtrlCharacters) {
    // With a base size of 10, "a<size=20>b</size>c" yields three runs of sizes 10, 20 and 10.
    Parser parser(size, color);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<') {
            const std::size_t close = text.find('>', i + 1);
            const std::size_t nextOpen = text.find('<', i + 1);
            // A '<' opens a tag when a '>' comes before the next '<'. In "a < b <size=20>" the
            // first '<' is therefore text and the second still works. When no '<' follows,
            // nextOpen is npos, larger than any position.
            if (close != std::string_view::npos && close < nextOpen &&
                parser.Tag(text.substr(i + 1, close - i - 1))) {
                // The loop's own increment steps past the '>'.
                i = close;
                continue;
            }
        } else if (c == '\\' && parseCtrlCharacters && i + 1 < text.size() && text[i + 1] == 'n') {
            parser.Char('\n');
            ++i;
            continue;
        }
        parser.Char(c);
    }
    return parser.Take();
}

}  // namespace engine
