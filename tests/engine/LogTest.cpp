/*
 * Checks what a log sink may rely on: calls come one at a time whatever thread logs, and a sink
 * may itself log or install another. The hand-written sinks refer to locals of their test, so each
 * of those tests resets the sink before the locals go out of scope.
 */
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

// The game clock's worker logs while the main thread does. The sink has no lock of its own: the
// log calls it for one message at a time, and no message is lost or torn.
TEST(Log, WritesFromManyThreadsReachTheSinkOneAtATime) {
    constexpr int kThreads = 8;
    constexpr int kMessages = 500;
    // Saved because the level-changing thread stops at an arbitrary level, which would leak into
    // later tests.
    const LogLevel level = Log::GetLevel();
    std::vector<std::string> seen;
    std::atomic<int> inSink{0};
    std::atomic<bool> overlapped{false};
    Log::SetSink([&](LogLevel, std::string_view message) {
        // The counter is above zero on entry only if another call is still inside the sink.
        if (inSink.fetch_add(1) > 0) overlapped = true;
        seen.emplace_back(message);
        inSink.fetch_sub(1);
    });
    std::atomic<bool> writing{true};
    std::thread levelChanger([&] {
        // Changes the level under the writers' feet. Warnings pass at both levels, so none may go
        // missing.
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
    Log::SetSink({});
    Log::SetLevel(level);

    EXPECT_FALSE(overlapped);
    std::vector<std::string> expected;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kMessages; ++i)
            expected.push_back("writer " + std::to_string(t) + " message " + std::to_string(i));
    // Threads interleave freely, so only the set of messages is compared, not their order.
    std::sort(seen.begin(), seen.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
}

// The tests' capture may be read while another thread still logs.
TEST(Log, CaptureCanBeReadWhileAnotherThreadWrites) {
    LogCapture capture;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i) Log::Error("background ", i);
        done = true;
    });
    int lastSeen = 0;
    while (!done) {
        const int now = capture.count(LogLevel::Error);
        EXPECT_GE(now, lastSeen);
        lastSeen = now;
    }
    // The exact count holds only once the writer has finished; the loop above can ask no more than
    // that the count never falls.
    writer.join();
    EXPECT_EQ(capture.count(LogLevel::Error), 2000);
    EXPECT_EQ(capture.messages(LogLevel::Error).back(), "background 1999");
}

TEST(Log, ASinkMayLogAndReplaceItselfWhileItRuns) {
    std::vector<std::string> lines;
    // The first sink replaces itself before logging, so its own message already reaches the new
    // sink. A log that could not be re-entered from its sink would hang here.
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
