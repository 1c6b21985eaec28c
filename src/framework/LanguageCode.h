#pragma once
// The game's text languages. A language's text table file is named after its member ("zh_cn.tsv").
#include <cstdint>
#include <string_view>

namespace zuSystem {

enum class LanguageCode : std::int32_t {
    unknown = -1,
    ja = 0,
    en = 1,
    fr = 2,
    it = 3,
    es = 4,
    de = 5,
    ko = 6,
    zh_cn = 7,
    zh_tw = 8,
    max_num = 9,
};

// The member's name; "unknown" for any value that is not a language.
constexpr std::string_view LanguageCodeName(LanguageCode code) {
    constexpr std::string_view names[] = {"ja", "en", "fr", "it", "es", "de", "ko", "zh_cn", "zh_tw"};
    const auto index = static_cast<std::int32_t>(code);
    return index >= 0 && index < static_cast<std::int32_t>(LanguageCode::max_num) ? names[index] : "unknown";
}

}  // namespace zuSystem
