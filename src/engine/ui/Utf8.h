#pragma once
// UTF-8 reading shared by text measuring, drawing and the text-table import.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The code point at `pos`, advancing `pos` past it. A malformed sequence (bad lead or continuation
// byte, overlong form, surrogate, beyond U+10FFFF, cut short) reads as U+FFFD and skips one byte.
inline char32_t Next(std::string_view s, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    if (pos + length > s.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char c = byte(pos + i);
        if ((c & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += length;
    return cp;
}

// Whether the whole text is well-formed UTF-8. A U+FFFD written out in the text is valid.
inline bool IsValid(std::string_view s) {
    for (std::size_t pos = 0; pos < s.size();) {
        // Eight bytes of plain ASCII at a time, most of every text table.
        if (std::uint64_t word = 0; pos + sizeof word <= s.size()) {
            std::memcpy(&word, s.data() + pos, sizeof word);
            if ((word & 0x8080808080808080u) == 0) {
                pos += sizeof word;
                continue;
            }
        }
        const std::size_t start = pos;
        if (Next(s, pos) == kReplacement && s.substr(start, pos - start) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

}  // namespace engine::utf8
