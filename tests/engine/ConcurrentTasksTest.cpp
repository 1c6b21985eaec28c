/*
 * Runs indexed tasks through RunConcurrently and checks that each index runs once, whatever the
 * number of threads, and that a failure reaches the caller only after the other tasks have run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ConcurrentTasks.h"

namespace {

// The counts take in no tasks at all, fewer tasks than threads, and no additional threads, where
// the tasks must still run.
TEST(ConcurrentTasksTest, EveryTaskRunsOnceForAnyCountAndThreads) {
    for (const std::size_t count : {0u, 1u, 2u, 50u}) {
        for (const unsigned extra : {0u, 1u, 3u}) {
            std::vector<std::atomic<int>> runs(count);
            engine::RunConcurrently(count, extra, [&](std::size_t i) { ++runs[i]; });
            for (std::size_t i = 0; i < count; ++i)
                EXPECT_EQ(runs[i], 1) << "task " << i << " of " << count << ", " << extra << " more threads";
        }
    }
}

// A loop in order would have stopped at task 3, so its failure is the one passed on, though task 7
// failed first; the others still ran.
TEST(ConcurrentTasksTest, TheFirstFailureByIndexIsPassedOnOnceAllEnded) {
    std::mutex mutex;
    std::condition_variable changed;
    bool laterFailed = false;
    std::atomic<int> ran{0};
    try {
        engine::RunConcurrently(10, 1, [&](std::size_t i) {
            ++ran;
            if (i == 3) {
                std::unique_lock lock(mutex);
                // Holds task 3 back until task 7 has failed, which takes a second thread. The time
                // limit keeps the test from hanging if task 7 cannot run meanwhile.
                changed.wait_for(lock, std::chrono::seconds(5), [&] { return laterFailed; });
                throw std::runtime_error("3");
            }
            if (i == 7) {
                {
                    // Set under the mutex, so the change cannot fall between the waiter's check
                    // and its sleep and be missed.
                    std::lock_guard lock(mutex);
                    laterFailed = true;
                }
                changed.notify_all();
                throw std::runtime_error("7");
            }
        });
        ADD_FAILURE() << "no failure passed on";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "3");
    }
    EXPECT_EQ(ran, 10);
}

}  // namespace
