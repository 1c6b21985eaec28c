#include "engine/device/QuitSignals.h"

#include <atomic>
#include <csignal>

namespace engine {
namespace {

std::atomic<int> s_received{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler must not take a lock");

void OnQuitSignal(int signal) {
    s_received.store(signal, std::memory_order_relaxed);
}

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = &OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume; the frame loop sees the flag at its next frame.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // One the parent ignores (nohup, a shell's background job) stays ignored.
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

int QuitSignals::received() {
    return s_received.load(std::memory_order_relaxed);
}

}  // namespace engine
