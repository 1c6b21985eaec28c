#pragma once
// One diagnostic log (stderr by default) with levels. Messages are built from any streamable parts:
//   engine::Log::Error("table ", file, ": row ", row, " has no key ", key);
// Safe from any thread: the sink is called for one message at a time, so it needs no lock of its
// own against other writers (but must not wait on a thread that is logging).
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void SetLevel(LogLevel level);
    static LogLevel GetLevel();
    // Replaces the stderr sink (tests capture messages this way); an empty sink restores stderr.
    // Returns once no message is being written to the old sink.
    static void SetSink(Sink sink);
    static void Write(LogLevel level, std::string_view message);

    template <class... Parts>
    static void Debug(const Parts&... parts) {
        WriteParts(LogLevel::Debug, parts...);
    }
    template <class... Parts>
    static void Info(const Parts&... parts) {
        WriteParts(LogLevel::Info, parts...);
    }
    template <class... Parts>
    static void Warning(const Parts&... parts) {
        WriteParts(LogLevel::Warning, parts...);
    }
    template <class... Parts>
    static void Error(const Parts&... parts) {
        WriteParts(LogLevel::Error, parts...);
    }

private:
    template <class... Parts>
    static void WriteParts(LogLevel level, const Parts&... parts) {
        if (level < GetLevel()) return;
        std::ostringstream out;
        (out << ... << parts);
        Write(level, out.str());
    }
};

}  // namespace engine

// Fail-and-return: logs the message (for the player: no source places in it) and, at debug level,
// the function, file and line; then returns the given safe value.
#define ENGINE_FAIL_RETURN(condition, value, ...)                                        \
    do {                                                                                 \
        if (condition) {                                                                 \
            ::engine::Log::Error(__VA_ARGS__);                                           \
            ::engine::Log::Debug("  at ", __func__, " (", __FILE__, ":", __LINE__, ")"); \
            return value;                                                                \
        }                                                                                \
    } while (false)
