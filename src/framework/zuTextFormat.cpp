/*
 * Replaces the items of a format text with values in one pass from left to right. Both public
 * overloads run FormatWith, which hands an opening brace to ReadItem, turns the chosen value into
 * text with the Text overload for its type and has Pad append it. Inserted values are not scanned
 * again, so braces inside a value come out unchanged.
 */
#include "framework/zuTextFormat.h"

#include <cstddef>
#include <optional>

#include "engine/core/NumberFormat.h"

namespace zuSystem {
namespace {

// Indexes and alignments have at most six digits, as in the platform's own composite formatting.
constexpr std::size_t kMaxDigits = 6;

struct Item {
    std::size_t index = 0;
    int alignment = 0;
    std::string_view format;
    std::size_t end = 0;  // one past the closing brace
};

// Reads one to six digits and moves `pos` past them. No digit gives none, and so does a seventh:
// "1234567" stops after 123456, sees the 7 and fails. The limit keeps the value below a million,
// so the cast to int in ReadItem cannot overflow.
std::optional<std::size_t> ReadNumber(std::string_view s, std::size_t& pos) {
    const std::size_t start = pos;
    std::size_t value = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && pos - start < kMaxDigits)
        value = value * 10 + static_cast<std::size_t>(s[pos++] - '0');
    if (pos == start || (pos < s.size() && s[pos] >= '0' && s[pos] <= '9')) return std::nullopt;
    return value;
}

void SkipSpaces(std::string_view s, std::size_t& pos) {
    while (pos < s.size() && s[pos] == ' ') ++pos;
}

// The item whose opening brace is at `open`, or none when the text there is not a valid item.
std::optional<Item> ReadItem(std::string_view s, std::size_t open) {
    Item item;
    std::size_t pos = open + 1;
    const auto index = ReadNumber(s, pos);
    if (!index) return std::nullopt;
    item.index = *index;
    SkipSpaces(s, pos);
    if (pos < s.size() && s[pos] == ',') {
        ++pos;
        SkipSpaces(s, pos);
        const bool left = pos < s.size() && s[pos] == '-';
        if (left) ++pos;
        const auto width = ReadNumber(s, pos);
        if (!width) return std::nullopt;
        item.alignment = left ? -static_cast<int>(*width) : static_cast<int>(*width);
        SkipSpaces(s, pos);
    }
    if (pos < s.size() && s[pos] == ':') {
        // The format runs to the nearest brace of either kind, so it cannot hold one itself:
        // "{0:a{b}" is refused at the inner brace.
        const std::size_t close = s.find_first_of("{}", pos + 1);
        if (close == std::string_view::npos || s[close] == '{') return std::nullopt;
        item.format = s.substr(pos + 1, close - pos - 1);
        pos = close;
    }
    if (pos >= s.size() || s[pos] != '}') return std::nullopt;
    item.end = pos + 1;
    return item;
}

// The width counts the bytes of `value`, and a longer value is never cut. With "abc", 5 puts two
// spaces in front and -5 puts two behind.
void Pad(std::string& out, const std::string& value, int alignment) {
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    const std::size_t fill = value.size() < width ? width - value.size() : 0;
    if (alignment > 0) out.append(fill, ' ');
    out += value;
    if (alignment < 0) out.append(fill, ' ');
}

std::string Text(const std::string& value, std::string_view) {
    return value;
}

std::string Text(const zuTextFormat::Value& value, std::string_view format) {
    if (const auto* text = std::get_if<std::string_view>(&value)) return std::string(*text);
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return engine::FormatNumber(*whole, format);
    return engine::FormatNumber(std::get<double>(value), format);
}

template <class T>
std::string FormatWith(std::string_view s, std::span<const T> args) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        // Doubled braces are tested before items, so "{{0}}" gives "{0}" and, with "x" as the
        // value, "{{{0}}}" gives "{x}".
        if ((c == '{' || c == '}') && i + 1 < s.size() && s[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            const auto item = ReadItem(s, i);
            if (item && item->index < args.size()) {
                Pad(out, Text(args[item->index], item->format), item->alignment);
                i = item->end;
                continue;
            }
            if (item) {  // no value for the index: the whole item stands
                out.append(s.substr(i, item->end - i));
                i = item->end;
                continue;
            }
        }
        // Only this one character is passed over after a stray brace, so a valid item further on
        // is still found.
        out += c;
        ++i;
    }
    return out;
}

}  // namespace

std::string zuTextFormat::Format(std::string_view format, std::span<const std::string> args) {
    return FormatWith(format, args);
}

std::string zuTextFormat::Format(std::string_view format, std::span<const Value> args) {
    return FormatWith(format, args);
}

}  // namespace zuSystem
