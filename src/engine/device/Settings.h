#pragma once
// The game's settings: assets/settings.json, one JSON object of named values. Any value can be
// replaced by the environment variable HALVORA_<KEY_IN_UPPER_SNAKE> (timeServerHost is read from
// HALVORA_TIME_SERVER_HOST first). A key that is absent or null takes the caller's default.
// Main thread only. Until Load reads a file, only the environment and the defaults count.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    // Reads <directory>/settings.json in place of the values held. A missing or broken file is
    // logged with its path and leaves no values (every getter gives its default); returns false.
    // The file's members and the HALVORA_* variables are checked against SettingSpec: an unknown
    // one is warned about once; a value it does not accept, or a key the file gives twice, is logged,
    // naming the key (and what it accepts; never the value of a secret such as the save key), and
    // makes Load return false with valueRefused() set; so does a required setting (the save key and
    // IV) that neither the file nor the environment gives.
    static bool Load(const std::string& directory);
    // Whether the last Load refused a value (as against a missing or broken file).
    static bool valueRefused() { return s_refused; }

    static std::string GetString(std::string_view key, std::string_view fallback);
    static int GetInt(std::string_view key, int fallback);
    static double GetDouble(std::string_view key, double fallback);
    static bool GetBool(std::string_view key, bool fallback);
    // The value when one is set, for settings whose absence means "ask the system".
    static std::optional<bool> FindBool(std::string_view key);

    // "timeServerHost" gives "HALVORA_TIME_SERVER_HOST".
    static std::string EnvironmentName(std::string_view key);

private:
    template <class T>
    static std::optional<T> Find(std::string_view key);
    static const nlohmann::json* FileValue(std::string_view key);
    // Back to "read the default file on first use" (every static reset does this).
    static void Reset();
    // Logs every unknown or refused member and variable; false when one was refused.
    static bool Check();
    static const bool s_resetRegistered;

    static inline bool s_refused = false;
    static inline std::string s_path;
};

}  // namespace engine
