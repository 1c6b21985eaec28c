#pragma once
// Captures the log for as long as it lives and puts the stderr log back when it goes, also when
// an assertion leaves the test early. Messages may come from any thread while the test reads.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

class LogCapture {
public:
    LogCapture() {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
            std::lock_guard lock(m_mutex);
            m_entries.push_back({level, std::string(message)});
        });
    }
    ~LogCapture() { engine::Log::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The messages logged at exactly this level, in order.
    std::vector<std::string> messages(engine::LogLevel level) const {
        std::vector<std::string> found;
        std::lock_guard lock(m_mutex);
        for (const auto& e : m_entries)
            if (e.level == level) found.push_back(e.message);
        return found;
    }
    int count(engine::LogLevel level) const { return static_cast<int>(messages(level).size()); }
    // Messages at this level or above.
    int countAtLeast(engine::LogLevel level) const {
        int n = 0;
        std::lock_guard lock(m_mutex);
        for (const auto& e : m_entries) n += e.level >= level;
        return n;
    }
    void clear() {
        std::lock_guard lock(m_mutex);
        m_entries.clear();
    }

private:
    struct Entry {
        engine::LogLevel level;
        std::string message;
    };
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};
