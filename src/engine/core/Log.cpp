#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {
namespace {
std::atomic<LogLevel> g_level{LogLevel::Info};
// Held for each message: sink calls (and stderr lines) never interleave. Recursive, so a sink
// that logs or replaces itself does not deadlock; the running sink is kept alive by its caller.
std::recursive_mutex g_mutex;
std::shared_ptr<const Log::Sink> g_sink;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Off: break;
    }
    return "";
}
}  // namespace

void Log::SetLevel(LogLevel level) {
    g_level.store(level, std::memory_order_relaxed);
}
LogLevel Log::GetLevel() {
    return g_level.load(std::memory_order_relaxed);
}

void Log::SetSink(Sink sink) {
    auto next = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
    std::lock_guard lock(g_mutex);
    g_sink.swap(next);
}

void Log::Write(LogLevel level, std::string_view message) {
    if (level < GetLevel() || level == LogLevel::Off) return;
    std::lock_guard lock(g_mutex);
    if (const auto sink = g_sink) {
        (*sink)(level, message);
        return;
    }
    std::fprintf(stderr, "[halvora %s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

}  // namespace engine
