#pragma once
// Step sequences: C++20 coroutines owned by a behaviour and resumed once a frame by the engine.
//
//   engine::Sequence Blink() {
//       co_await engine::WaitForSeconds{0.5f};   // scaled time
//       co_await engine::NextFrame{};
//       co_await Other();                        // runs Other to its end first
//   }
//   StartSequence(Blink());
//
// A wait never ends in the frame it began. Wait values hold only their length, so one shared wait
// object serves many sequences, each measuring from its own co_await.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Time.h"

namespace engine {

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind : std::uint8_t { None, Frame, Scaled, Unscaled, Condition, Child };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitUntil = 0;
        std::int64_t waitFrame = 0;
        std::function<bool()> condition;
        Handle parent;
        // The outermost sequence of a nest and, on it, the innermost one now waiting.
        Handle root;
        Handle current;
        // Set on the root when any sequence of the nest threw: the nest stops there, and its
        // runner reports it and ends it.
        std::exception_ptr failure;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        void Suspend(WaitKind kind);
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Sequence() { Reset(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    Handle Release() { return std::exchange(m_handle, {}); }

    // co_await on a sequence runs it as a child: it starts at once and the awaiting sequence goes
    // on when it has ended.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() & noexcept { return {m_handle}; }
    ChildAwaiter operator co_await() && noexcept { return {m_handle}; }

    // Whether the sequence's current wait is over in this frame. Inline: the runner asks it of
    // every waiting sequence every frame.
    static bool WaitIsOver(const promise_type& p) {
        if (p.waitKind == WaitKind::None) return true;
        if (Time::frameCount() <= p.waitFrame) return false;
        switch (p.waitKind) {
            case WaitKind::None:
            case WaitKind::Frame:
                return true;
            case WaitKind::Scaled:
                return Time::time() + kTimeTolerance >= p.waitUntil;
            case WaitKind::Unscaled:
                return Time::unscaledTime() + kTimeTolerance >= p.waitUntil;
            case WaitKind::Condition:
                return p.condition && p.condition();
            case WaitKind::Child:
                return false;
        }
        return false;
    }

private:
    // Floating sums of frame deltas land a hair below exact multiples; a wait of 0.5 s at 0.1 s
    // steps must end on the fifth frame.
    static constexpr double kTimeTolerance = 1e-6;
    explicit Sequence(Handle h) : m_handle(h) {}
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

// Waits to the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().Suspend(Sequence::WaitKind::Frame); }
    void await_resume() const noexcept {}
};

// Waits the given seconds of scaled time; stands still while the time scale is 0.
struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits the given seconds of unscaled time; runs while the game is paused.
struct WaitForSecondsRealtime {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the condition holds, tested once a frame from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        h.promise().condition = condition;
        h.promise().Suspend(Sequence::WaitKind::Condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
