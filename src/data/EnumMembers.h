#pragma once
// Member names of the data enumerations. The table import gives enumeration fields by member name
// and matches them ignoring case.
#include <cstddef>
#include <string_view>

namespace zuGame {

// Specialised beside each data enumeration E with
//   static constexpr std::string_view typeName;
//   static constexpr std::array<std::pair<std::string_view, E>, N> list;
template <class E>
struct EnumMembers;

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The member named `text` (ignoring case); false when no member has that name.
template <class E>
bool TryParseEnumName(std::string_view text, E& out) {
    for (const auto& [name, value] : EnumMembers<E>::list) {
        if (EqualsIgnoreCase(name, text)) {
            out = value;
            return true;
        }
    }
    return false;
}

}  // namespace zuGame
