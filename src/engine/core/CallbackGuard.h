#pragma once
// The engine's calls into game code (hooks, per-frame steps, step sequences, pointer, trigger and
// event callbacks) go through here, so an exception escaping one is caught instead of ending the
// process: it is logged at error level with the object's name, once per object and operation (a
// step that fails every frame is told once), and the caller goes on with the next one.
#include <cstddef>
#include <exception>
#include <string_view>
#include <utility>

namespace engine {

class Object;

class CallbackGuard {
public:
    // Runs `call` on behalf of `target` (a component, a scene object, or none); false when it threw.
    template <class F>
    static bool Run(const Object* target, std::string_view operation, F&& call) {
        try {
            std::forward<F>(call)();
            return true;
        } catch (...) {
            Report(target, operation, std::current_exception());
            return false;
        }
    }
    // Logs a caught failure of `target`'s `operation` unless that pair has failed before.
    static void Report(const Object* target, std::string_view operation, std::exception_ptr failure);
    // Failures logged since the start (or the last static-state reset).
    static std::size_t reportedCount();
};

}  // namespace engine
