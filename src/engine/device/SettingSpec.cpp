/*
 * Holds the table of settings and judges values against its rows. Small builders fill the rows,
 * and Find returns one by its key. AcceptsText parses a text by the row's kind and leaves the
 * bounds of numbers to AcceptsNumber, which can also be called directly with a number already
 * parsed. Accepts words the same rules for messages, so a change to what a kind takes must be made
 * in the check and in the wording.
 */
#include "engine/device/SettingSpec.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/device/SaveCipher.h"
#include "engine/device/SystemLanguage.h"

namespace engine {
namespace {

using Kind = SettingSpec::Kind;
// Also the mark for "no upper bound": Accepts compares `max` with it to choose the open-ended
// wording.
constexpr double kInf = std::numeric_limits<double>::infinity();
// A row keeps only a span over these words, so they need static storage.
constexpr std::array<std::string_view, 3> kAdOutcomes = {"finished", "skipped", "failed"};

constexpr SettingSpec Of(std::string_view key, Kind kind) {
    SettingSpec spec;
    spec.key = key;
    spec.kind = kind;
    return spec;
}
constexpr SettingSpec Range(std::string_view key, Kind kind, double min, double max, bool aboveMin = false) {
    SettingSpec spec = Of(key, kind);
    spec.min = min;
    spec.max = max;
    spec.aboveMin = aboveMin;
    return spec;
}
// A key of the save cipher: its length is the cipher's, its value is never shown, and without it no
// save could be written.
constexpr SettingSpec Secret(std::string_view key, std::size_t length) {
    SettingSpec spec = Of(key, Kind::Text);
    spec.length = length;
    spec.secret = true;
    spec.required = true;
    return spec;
}
constexpr SettingSpec Choice(std::string_view key, std::span<const std::string_view> choices) {
    SettingSpec spec = Of(key, Kind::Choice);
    spec.choices = choices;
    return spec;
}

// The size is written out: a row too many does not compile, while a row too few leaves a default
// one with an empty key at the end.
const std::array<SettingSpec, 24> kSpecs = {
    Of("timeServerHost", Kind::Text),
    Range("timeServerPort", Kind::Whole, 1, 65535),
    Range("timeLocalPort", Kind::Whole, 0, 65535),
    Range("timeReceiveTimeout", Kind::Number, 0, 0.9, true),
    Of("networkReachable", Kind::Bool),
    Of("systemLanguage", Kind::Locale),
    Of("latinFontPath", Kind::Text),
    Of("cjkFontPath", Kind::Text),
    Secret("saveKey", SaveCipher::kKeySize),
    Secret("saveIv", SaveCipher::kKeySize),
    Of("adGameId", Kind::Text),
    Of("adSupported", Kind::Bool),
    Range("adReadyDelay", Kind::Number, 0, kInf),
    Range("adVideoSeconds", Kind::Number, 0, kInf),
    Choice("adOutcome", kAdOutcomes),
    Of("storeAppId", Kind::Text),
    Of("urlOpener", Kind::Text),
    Of("deviceOperatingSystem", Kind::Text),
    Of("deviceModel", Kind::Text),
    Of("problemReportFormJa", Kind::Text),
    Of("problemReportForm", Kind::Text),
    Of("feedbackFormJa", Kind::Text),
    Of("feedbackForm", Kind::Text),
    // Where the debug build writes its level-design dumps; empty means the data folder's "level-design".
    Of("debugDumpFolder", Kind::Text),
};

constexpr std::array<std::string_view, 5> kOtherVariables = {"HALVORA_DATA_DIR", "HALVORA_KILL_COUNT",
                                                             "HALVORA_KILL_SEED", "HALVORA_STRESS_BUILD_DIR",
                                                             "HALVORA_FUZZ_BUILD_DIR"};

// A stream writes up to six significant digits without trailing zeros: 0.9 gives "0.9" and 65535
// gives "65535", but a bound of 1000000 would read "1e+06".
std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

std::span<const SettingSpec> SettingSpec::All() {
    return kSpecs;
}

// The result points into the constant table, so callers may keep it; an unknown key gives null.
const SettingSpec* SettingSpec::Find(std::string_view key) {
    for (const SettingSpec& spec : kSpecs)
        if (spec.key == key) return &spec;
    return nullptr;
}

bool SettingSpec::IsOtherVariable(std::string_view name) {
    for (std::string_view other : kOtherVariables)
        if (other == name) return true;
    return false;
}

std::string SettingSpec::Accepts() const {
    switch (kind) {
        case Kind::Text:
            return length == 0 ? "a text" : "a text of exactly " + std::to_string(length) + " bytes";
        case Kind::Bool:
            return "true or false";
        case Kind::Locale:
            return "empty (the system's language) or a language: ja, en, fr, it, es, de, ko, zh, "
                   "zh_CN or zh_TW";
        case Kind::Choice: {
            std::string words = "one of";
            // The separator goes before each word: adOutcome gives "one of finished, skipped or
            // failed".
            for (std::size_t i = 0; i < choices.size(); ++i)
                words += std::string(i == 0                    ? " "
                                     : i + 1 == choices.size() ? " or "
                                                               : ", ") +
                         std::string(choices[i]);
            return words;
        }
        case Kind::Whole:
        case Kind::Number:
            break;
    }
    std::string text = kind == Kind::Whole ? "a whole number" : "a number";
    // adReadyDelay reads "a number from 0 up" and timeReceiveTimeout "a number above 0 up to 0.9".
    if (max == kInf) return text + (aboveMin ? " above " : " from ") + Number(min) + (aboveMin ? "" : " up");
    return text + (aboveMin ? " above " : " from ") + Number(min) + (aboveMin ? " up to " : " to ") +
           Number(max);
}

bool SettingSpec::AcceptsNumber(double value) const {
    // Where `max` is infinite the comparison lets infinity through, so the finite test has to
    // refuse it.
    if (!std::isfinite(value) || value > max) return false;
    if (kind == Kind::Whole && value != std::floor(value)) return false;
    // With `aboveMin` the bound itself is refused: 0 fails for timeReceiveTimeout but passes for
    // timeLocalPort.
    return aboveMin ? value > min : value >= min;
}

bool SettingSpec::AcceptsText(std::string_view text) const {
    switch (kind) {
        case Kind::Text:
            return length == 0 || text.size() == length;
        case Kind::Bool:
            return text == "true" || text == "false" || text == "1" || text == "0";
        case Kind::Locale:
            // Any locale text that maps to a known language passes, so "ja_JP.UTF-8" is accepted
            // as well as "ja".
            return text.empty() || SystemLanguage::FromLocale(text) != SystemLanguage::Language::Unknown;
        case Kind::Choice:
            for (std::string_view choice : choices)
                if (choice == text) return true;
            return false;
        case Kind::Whole: {
            long long value = 0;
            // from_chars stops at the first character it cannot use, so `end` must reach the end
            // of the text: "80x" stops after "80" and is refused. An empty text, a leading space
            // or a leading "+" is an error.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            return error == std::errc() && end == text.data() + text.size() &&
                   AcceptsNumber(static_cast<double>(value));
        }
        case Kind::Number: {
            // strtod needs a terminated text, which a view does not promise.
            const std::string copy(text);
            char* end = nullptr;
            const double value = std::strtod(copy.c_str(), &end);
            // strtod reads an empty text as 0 with `end` on the terminator, hence the separate
            // test. It also parses "inf" and "nan", which AcceptsNumber then refuses.
            return !copy.empty() && *end == '\0' && AcceptsNumber(value);
        }
    }
    return false;
}

}  // namespace engine
