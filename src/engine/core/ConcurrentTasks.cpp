/*
 * Hands task indices to the calling thread and its helpers from one shared atomic counter, keeps
 * each failure in its task's own slot, and rethrows once all helpers have joined.
 */
#include "engine/core/ConcurrentTasks.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

void RunConcurrently(std::size_t count, unsigned extraThreads, const std::function<void(std::size_t)>& task) {
    std::vector<std::exception_ptr> failures(count);
    std::atomic<std::size_t> next{0};
    auto lane = [&] {
        // Each lane ends on its first index at or past count, so the counter may overshoot.
        for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) {
            try {
                task(i);
            } catch (...) {
                failures[i] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    // No more threads than tasks, nor than the machine has cores beside this thread's.
    const unsigned cores = std::thread::hardware_concurrency();
    // With 3 tasks, 8 extra threads and 4 cores this is min(8, 2, 3) = 2 helpers; an unknown core
    // count (0) gives none.
    const std::size_t wanted =
        std::min<std::size_t>({extraThreads, count > 0 ? count - 1 : 0, cores > 1 ? cores - 1 : 0});
    for (std::size_t i = 0; i < wanted; ++i) {
        try {
            threads.emplace_back(lane);
        } catch (const std::system_error&) {
            break;
        }
    }
    lane();
    // The helpers use this call's locals by reference, so they must end before failures is read or
    // the call returns.
    for (std::thread& thread : threads) thread.join();
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

}  // namespace engine
