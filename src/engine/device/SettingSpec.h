#pragma once
// Every setting the game reads and the values it accepts: the one list that settings.json and the
// HALVORA_* variables are checked against when they are loaded.
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct SettingSpec {
    enum class Kind { Text, Bool, Whole, Number, Choice, Locale };

    std::string_view key;
    Kind kind = Kind::Text;
    // Bounds of Whole and Number; `aboveMin` makes the lower one exclusive.
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool aboveMin = false;
    // The accepted words of a Choice.
    std::span<const std::string_view> choices;
    // The exact length in bytes of a Text (0: any), and whether its value stays out of messages.
    std::size_t length = 0;
    bool secret = false;
    // Whether it has no default: the file or the environment must give it.
    bool required = false;

    static std::span<const SettingSpec> All();
    static const SettingSpec* Find(std::string_view key);
    // HALVORA_* variables that are read elsewhere (the data folder, the test and stress scripts).
    static bool IsOtherVariable(std::string_view name);

    // What the setting accepts, for messages: "a whole number from 1 to 65535".
    std::string Accepts() const;
    // Whether an environment text, or a JSON value rendered by its type, is accepted.
    bool AcceptsText(std::string_view text) const;
    bool AcceptsNumber(double value) const;
};

}  // namespace engine
