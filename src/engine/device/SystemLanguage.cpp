/*
 * Works out which language to use from a locale text. Current picks the text, from the setting or
 * the environment, and FromLocale maps it to a Language. FromLocale reads no settings itself,
 * which lets the check of the settings call it while they are being loaded.
 */
#include "engine/device/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "engine/device/Settings.h"

namespace engine {
namespace {
std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: tolower is undefined for a negative char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}
}  // namespace

SystemLanguage::Language SystemLanguage::Current() {
    const std::string forced = Settings::GetString("systemLanguage", "");
    // A forced text that is not recognised gives Unknown; the environment is not tried after it.
    if (!forced.empty()) return FromLocale(forced);
    // POSIX precedence for the language of messages; the first one set wins.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable with a text decides, even if its language is unknown: LC_ALL=C gives
        // Unknown although LANG may be "ja_JP.UTF-8".
        if (value && *value) return FromLocale(value);
    }
    return Language::Unknown;
}

SystemLanguage::Language SystemLanguage::FromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; "-" is accepted in place of "_".
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t split = locale.find_first_of("_-");
    const std::string language = Lower(locale.substr(0, split));
    // Without a separator `split + 1` would wrap to 0 and make "zh" its own region, hence the
    // test.
    const std::string rest = split == std::string_view::npos ? "" : Lower(locale.substr(split + 1));
    if (language == "ja") return Language::Japanese;
    if (language == "en") return Language::English;
    if (language == "fr") return Language::French;
    if (language == "it") return Language::Italian;
    if (language == "es") return Language::Spanish;
    if (language == "de") return Language::German;
    if (language == "ko") return Language::Korean;
    if (language != "zh") return Language::Unknown;
    if (rest.empty()) return Language::Chinese;
    // "zh_TW.UTF-8" leaves "tw" and "zh-Hant-HK" leaves "hant-hk": both are traditional. Whatever
    // else follows "zh", such as "cn" or "hans", counts as simplified.
    if (rest.starts_with("hant") || rest == "tw" || rest == "hk" || rest == "mo")
        return Language::ChineseTraditional;
    return Language::ChineseSimplified;
}

std::string_view SystemLanguage::Name(Language language) {
    // There is no default case, so a compiler can warn when a new language has no name here.
    switch (language) {
        case Language::Japanese:
            return "Japanese";
        case Language::English:
            return "English";
        case Language::French:
            return "French";
        case Language::Italian:
            return "Italian";
        case Language::Spanish:
            return "Spanish";
        case Language::German:
            return "German";
        case Language::Korean:
            return "Korean";
        case Language::Chinese:
            return "Chinese";
        case Language::ChineseSimplified:
            return "ChineseSimplified";
        case Language::ChineseTraditional:
            return "ChineseTraditional";
        case Language::Unknown:
            break;
    }
    return "Unknown";
}

}  // namespace engine
