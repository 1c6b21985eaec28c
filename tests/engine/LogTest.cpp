#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "engine/core/Log.h"

namespace {
using engine::Log;
using engine::LogLevel;

// The game clock's worker logs while the main thread does; no message may be lost or torn.
TEST(Log, WritesFromManyThreadsReachTheSinkWholeAndOnce) {
    constexpr int kThreads = 8;
    constexpr int kMessages = 500;
    const LogLevel level = Log::GetLevel();
    std::vector<std::string> seen;
    {
        LogCapture capture;
        std::atomic<bool> writing{true};
        std::thread levelChanger([&] {
            for (int i = 0; writing; ++i) Log::SetLevel(i % 2 ? LogLevel::Debug : LogLevel::Info);
        });
        std::vector<std::thread> writers;
        for (int t = 0; t < kThreads; ++t)
            writers.emplace_back([t] {
                for (int i = 0; i < kMessages; ++i) Log::Warning("writer ", t, " message ", i);
            });
        for (auto& w : writers) w.join();
        writing = false;
        levelChanger.join();
        seen = capture.messages(LogLevel::Warning);
    }
    Log::SetLevel(level);

    std::vector<std::string> expected;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kMessages; ++i)
            expected.push_back("writer " + std::to_string(t) + " message " + std::to_string(i));
    std::sort(seen.begin(), seen.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
}

TEST(Log, ASinkMayLogAndReplaceItselfWhileItRuns) {
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, std::string_view message) {
        lines.emplace_back(message);
        Log::SetSink(
            [&](LogLevel, std::string_view inner) { lines.emplace_back("next: " + std::string(inner)); });
        Log::Error("from the sink");
    });
    Log::Error("first");
    Log::Error("second");
    Log::SetSink({});
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "next: from the sink", "next: second"}));
}

}  // namespace
