/*
 * Loads the settings file into one shared JSON object and answers typed look-ups from it and from
 * the environment. Load clears the old state, reads and parses the file, and lets Check compare
 * its members and the environment with the SettingSpec table. Each getter goes through Find, which
 * tries the environment variable, then the file's member, and otherwise yields nothing so that the
 * getter can use its fallback. Find tests only the type of a value; bounds and choices are tested
 * in Check alone, so a caller that goes on after a failed Load can be given a value out of range.
 */
#include "engine/device/Settings.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <type_traits>
#include <vector>

#include "engine/core/AssetFile.h"
#include "engine/core/Log.h"
#include "engine/core/QuickJson.h"
#include "engine/core/StaticState.h"
#include "engine/device/SettingSpec.h"

// The process environment: a null-terminated array of "NAME=value" texts, which POSIX leaves to
// the program to declare.
extern char** environ;

namespace engine {
namespace {
// The file's values (kept out of the header so that it needs no more than the JSON declarations).
nlohmann::json s_values;

// Environment texts read as the setting's type; nothing when the text is not of that type.
template <class T>
std::optional<T> ParseText(const std::string& text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (text == "true" || text == "1") return true;
        if (text == "false" || text == "0") return false;
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, int>) {
        int value = 0;
        // The whole text must be used and must fit an int: "12a" and "3000000000" both give
        // nothing.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return value;
    } else {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
        return value;
    }
}

// Takes a value only in its own JSON type, with no conversion: the text "80" is not a number and 1
// is not true. A double does take an integer such as 2.
template <class T>
std::optional<T> ParseJson(const nlohmann::json& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string()) return value.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) return value.get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
        if (value.is_number_integer()) {
            // Read wide first, so that 3000000000 is seen to be outside the range of int rather
            // than cut down to it.
            const auto wide = value.get<std::int64_t>();
            if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max())
                return static_cast<int>(wide);
        }
    } else {
        if (value.is_number()) return value.get<double>();
    }
    return std::nullopt;
}

template <class T>
const char* TypeName() {
    if constexpr (std::is_same_v<T, std::string>) return "a text";
    if constexpr (std::is_same_v<T, bool>) return "true or false";
    if constexpr (std::is_same_v<T, int>) return "a whole number";
    return "a number";
}
}  // namespace

// Initialising this constant is what makes the registration run, during static initialisation.
const bool Settings::s_resetRegistered = RegisterStaticReset(&Settings::Reset);

void Settings::Reset() {
    s_refused = false;
    s_path.clear();
    s_values = nlohmann::json::object();
}

// Reset comes first, so a load that fails early leaves nothing of the previous file behind.
bool Settings::Load(const std::string& directory) {
    Reset();
    s_path = directory + "/settings.json";
    std::string text, error;
    // The depth is examined only once the file has been read, and before it is parsed; either
    // fault ends up in `error` for the one message.
    if (!ReadAssetFile(s_path, AssetKind::Settings, text, error) || !(error = JsonDepthFault(text)).empty()) {
        Log::Error("settings: ", s_path, " ", error);
        return false;
    }
    // A key given twice would silently keep its last value: refused, naming it.
    std::set<std::string> keys;
    std::vector<std::string> repeated;
    // Depth 1 is the outermost object, so a key repeated inside a nested value is not noted. The
    // callback returns true to keep each value; a key given three times is noted twice.
    const auto noteKeys = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& value) {
        if (event == nlohmann::json::parse_event_t::key && depth == 1 && value.is_string() &&
            !keys.insert(value.get<std::string>()).second)
            repeated.push_back(value.get<std::string>());
        return true;
    };
    // With exceptions turned off, a syntax error comes back as a discarded value.
    nlohmann::json parsed = nlohmann::json::parse(text, noteKeys, false);
    if (parsed.is_discarded()) {
        Log::Error("settings: ", s_path, " is not valid JSON");
        return false;
    }
    if (!parsed.is_object()) {
        Log::Error("settings: ", s_path, " must hold one JSON object of named values");
        return false;
    }
    // Repeats do not stop the load here: Check still runs, so that one start reports the other
    // faults as well.
    for (const std::string& key : repeated) {
        Log::Error("settings: ", s_path, ": \"", key, "\" is given more than once");
        s_refused = true;
    }
    // The values are held before they are checked and stay held when one is refused.
    s_values = std::move(parsed);
    return Check();
}

// Goes over the file's members, then the required settings, then the environment, and logs each
// refusal instead of stopping at the first. It never clears s_refused, because Load may already
// have set it for a repeated key.
bool Settings::Check() {
    for (auto it = s_values.begin(); it != s_values.end(); ++it) {
        const SettingSpec* spec = SettingSpec::Find(it.key());
        if (!spec) {
            Log::Warning("settings: ", s_path, ": unknown setting \"", it.key(), "\"; it is ignored");
            continue;
        }
        const nlohmann::json& value = *it;
        // Null counts as left out; a required setting given as null is caught by the next loop.
        if (value.is_null()) continue;
        using Kind = SettingSpec::Kind;
        bool accepted = false;
        switch (spec->kind) {
            case Kind::Bool:
                accepted = value.is_boolean();
                break;
            case Kind::Whole:
                // The JSON type is tested as well as the value: 80.0 is not an integer in JSON and
                // is refused for a Whole.
                accepted = value.is_number_integer() && spec->AcceptsNumber(value.get<double>());
                break;
            case Kind::Number:
                accepted = value.is_number() && spec->AcceptsNumber(value.get<double>());
                break;
            case Kind::Text:
            case Kind::Choice:
            case Kind::Locale:
                accepted = value.is_string() && spec->AcceptsText(value.get<std::string>());
                break;
        }
        if (accepted) continue;
        // For a secret only the length or the JSON type is told, so its value does not reach the
        // log.
        const std::string given =
            !spec->secret       ? value.dump()
            : value.is_string() ? "a text of " + std::to_string(value.get<std::string>().size()) + " bytes"
                                : std::string("a JSON ") + value.type_name();
        Log::Error("settings: ", s_path, ": \"", it.key(), "\" must be ", spec->Accepts(), ", not ", given);
        s_refused = true;
    }
    for (const SettingSpec& spec : SettingSpec::All()) {
        // A variable that is merely set is enough here, even an empty one; its text is judged in
        // the last loop.
        if (!spec.required || std::getenv(EnvironmentName(spec.key).c_str()) != nullptr) continue;
        const auto it = s_values.find(spec.key);
        if (it != s_values.end() && !it->is_null()) continue;
        Log::Error("settings: ", s_path, ": \"", spec.key, "\" must be ", spec.Accepts(), ", not ",
                   it == s_values.end() ? "left out" : "null", " (or set ", EnvironmentName(spec.key), ")");
        s_refused = true;
    }
    constexpr std::string_view kPrefix = "HALVORA_";
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view text = *entry;
        if (!text.starts_with(kPrefix)) continue;
        const std::size_t equals = text.find('=');
        // "HALVORA_SAVE_KEY=abc" splits into the name and "abc", which is refused as a text of 3
        // bytes. An entry without "=" is all name, with an empty value.
        const std::string_view name = text.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? "" : text.substr(equals + 1);
        const SettingSpec* spec = nullptr;
        // Each key is converted to its variable name and compared, so the naming rule stays in
        // EnvironmentName alone.
        for (const SettingSpec& candidate : SettingSpec::All())
            if (EnvironmentName(candidate.key) == name) spec = &candidate;
        if (!spec) {
            if (!SettingSpec::IsOtherVariable(name))
                Log::Warning("settings: unknown variable ", name, "; it is ignored");
            continue;
        }
        // A refused variable fails the load even when the file gives a good value for the same
        // setting, since Find would try the variable first.
        if (spec->AcceptsText(value)) continue;
        // Appended in steps: GCC 12 gives a false -Wrestrict for "\"" + std::string(value) here.
        std::string given;
        if (spec->secret)
            given = "a text of " + std::to_string(value.size()) + " bytes";
        else
            given.append(1, '"').append(value).append(1, '"');
        Log::Error("settings: ", name, " (setting \"", spec->key, "\") must be ", spec->Accepts(), ", not ",
                   given);
        s_refused = true;
    }
    return !s_refused;
}

std::string Settings::EnvironmentName(std::string_view key) {
    std::string name = "HALVORA_";
    for (std::size_t i = 0; i < key.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(key[i]);
        // Only a capital after a character that is not one starts a new word: "saveIv" gives
        // "HALVORA_SAVE_IV", while a run as in "adURL" would stay together as "HALVORA_AD_URL".
        if (std::isupper(c) && i > 0 && !std::isupper(static_cast<unsigned char>(key[i - 1]))) name += '_';
        name += static_cast<char>(std::toupper(c));
    }
    return name;
}

// The pointer leads into s_values and is valid only until the next Load or Reset.
const nlohmann::json* Settings::FileValue(std::string_view key) {
    const auto it = s_values.find(key);
    return it == s_values.end() || it->is_null() ? nullptr : &*it;
}

template <class T>
std::optional<T> Settings::Find(std::string_view key) {
    const std::string variable = EnvironmentName(key);
    if (const char* text = std::getenv(variable.c_str())) {
        // A variable set to an empty text still replaces the file's value when a string is asked
        // for. For the other types an empty text does not parse, and the file's value is tried
        // next.
        if (auto value = ParseText<T>(text)) return value;
        // This prints the text, so a secret must be read as a string, for which parsing cannot
        // fail.
        Log::Error("settings: ", variable, "=\"", text, "\" is not ", TypeName<T>(), "; it is ignored");
    }
    const nlohmann::json* value = FileValue(key);
    if (!value) return std::nullopt;
    if (auto parsed = ParseJson<T>(*value)) return parsed;
    Log::Error("settings: ", s_path, ": \"", key, "\" must be ", TypeName<T>(), "; the default is used");
    return std::nullopt;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
    return Find<std::string>(key).value_or(std::string(fallback));
}
int Settings::GetInt(std::string_view key, int fallback) {
    return Find<int>(key).value_or(fallback);
}
double Settings::GetDouble(std::string_view key, double fallback) {
    return Find<double>(key).value_or(fallback);
}
bool Settings::GetBool(std::string_view key, bool fallback) {
    return Find<bool>(key).value_or(fallback);
}
std::optional<bool> Settings::FindBool(std::string_view key) {
    return Find<bool>(key);
}

}  // namespace engine
