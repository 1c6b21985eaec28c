/*
 * Links nested coroutines so that a runner needs just the outermost handle: its promise names the
 * innermost one in `current` and collects a failure from any depth. Starting or ending a child
 * transfers control directly, within the same resume.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Time.h"

namespace engine {
void Sequence::promise_type::Suspend(WaitKind kind) {
    waitKind = kind;
    waitFrame = Time::frameCount();
    Handle self = Handle::from_promise(*this);
    if (root) root.promise().current = self;
}

void Sequence::promise_type::unhandled_exception() {
    Handle self = Handle::from_promise(*this);
    (root ? root : self).promise().failure = std::current_exception();
}

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // A failed child does not hand back to the sequence that awaited it.
    const bool failed = static_cast<bool>((p.root ? p.root : h).promise().failure);
    if (p.parent && !failed) {
        if (p.root) p.root.promise().current = p.parent;
        p.parent.promise().waitKind = WaitKind::None;
        return p.parent;
    }
    // Control returns to whoever resumed the nest; the ended frame stays suspended, so done() can
    // still be asked.
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& pp = parent.promise();
    pp.waitKind = WaitKind::Child;
    promise_type& cp = child.promise();
    cp.parent = parent;
    // A grandchild takes over its parent's root, so all depths report to the outermost promise.
    cp.root = pp.root ? pp.root : parent;
    cp.root.promise().current = child;
    return child;
}

void WaitForSeconds::await_suspend(Sequence::Handle h) const noexcept {
    // Started at 2.0 s, a wait of 0.5 s ends at 2.5 s.
    h.promise().waitUntil = Time::time() + seconds;
    h.promise().Suspend(Sequence::WaitKind::Scaled);
}

void WaitForSecondsRealtime::await_suspend(Sequence::Handle h) const noexcept {
    h.promise().waitUntil = Time::unscaledTime() + seconds;
    h.promise().Suspend(Sequence::WaitKind::Unscaled);
}

}  // namespace engine
