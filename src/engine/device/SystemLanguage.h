#pragma once
// The device's system language: the setting systemLanguage when it is not empty, else the locale
// of the environment (LC_ALL, then LC_MESSAGES, then LANG). Both are locale texts such as "ja",
// "ja_JP.UTF-8" or "zh_TW"; a language the game has no text for is Unknown.
#include <string_view>

namespace engine {

class SystemLanguage {
public:
    enum class Language {
        Unknown,
        Japanese,
        English,
        French,
        Italian,
        Spanish,
        German,
        Korean,
        Chinese,  // no script or region given
        ChineseSimplified,
        ChineseTraditional,
    };

    static Language Current();
    static Language FromLocale(std::string_view locale);
    // The member's name as spelled here ("Japanese", "ChineseSimplified").
    static std::string_view Name(Language language);
};

}  // namespace engine
