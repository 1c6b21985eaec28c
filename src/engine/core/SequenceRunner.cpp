/*
 * Owns the coroutine frames of running sequences and ends them all through Destroy. Bodies and
 * their locals' destructors may call back into Start or Stop in the middle of a loop or a resume.
 * So entries are allocated singly, a sequence stopped while it runs is just marked, and ended
 * entries stay listed until ResumeAll sweeps them out.
 */
#include "engine/core/SequenceRunner.h"

#include <algorithm>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackGuard.h"
#include "engine/core/GameObject.h"

namespace engine {

std::uint64_t SequenceRunner::Start(Behaviour& owner, Sequence sequence) {
    Sequence::Handle h = sequence.Release();
    if (!h) return 0;
    // Set before the first resume: a wait or child started in the body reads root to record the
    // innermost sequence.
    h.promise().root = h;
    h.promise().current = h;
    m_sequences.push_back(std::make_unique<Running>(Running{m_nextId++, &owner, &owner, h}));
    ++owner.m_runningSequences;
    // Stays valid when the body starts further sequences and the list grows, since the list holds
    // pointers.
    Running& entry = *m_sequences.back();
    const std::uint64_t id = entry.id;
    entry.resuming = true;
    {
        HookScope body(m_hookDepth);
        h.resume();
    }
    entry.resuming = false;
    // Reported before Destroy, which frees the promise holding the failure.
    if (const std::exception_ptr failure = h.promise().failure)
        CallbackGuard::Report(entry.owner.get(), "step sequence", failure);
    if (h.done() || entry.stopped || h.promise().failure) {
        Destroy(entry);
        return 0;
    }
    return id;
}

// A frame cannot be destroyed while it executes, so during a resume this sets only the mark; the
// code that resumed it calls again afterwards. The handle is emptied before destroy(), so a
// local's destructor that stops the same sequence finds nothing left to end.
void SequenceRunner::Destroy(Running& s) {
    s.stopped = true;
    if (s.resuming || !s.handle) return;
    HookScope locals(m_hookDepth);
    if (Behaviour* owner = s.owner.get()) --owner->m_runningSequences;
    std::exchange(s.handle, {}).destroy();
}

void SequenceRunner::Stop(std::uint64_t id) {
    // Found by index and left at once: ending it may start another, which moves the list.
    for (std::size_t i = 0; i < m_sequences.size(); ++i)
        if (m_sequences[i]->id == id) {
            Destroy(*m_sequences[i]);
            return;
        }
}

// The owner's count spares a search when it has no sequences. ownerKey serves for comparing
// addresses and is not dereferenced.
void SequenceRunner::StopAll(const Behaviour& owner) {
    if (owner.m_runningSequences == 0) return;
    // By index: destroying a frame runs its locals' destructors, which may start sequences.
    for (std::size_t i = 0; i < m_sequences.size(); ++i)
        if (m_sequences[i]->ownerKey == &owner && m_sequences[i]->handle) Destroy(*m_sequences[i]);
}

std::size_t SequenceRunner::runningCount() const {
    return static_cast<std::size_t>(std::count_if(m_sequences.begin(), m_sequences.end(),
                                                  [](const auto& s) { return s->handle && !s->stopped; }));
}

bool SequenceRunner::IsRunning(std::uint64_t id) const {
    return id != 0 && std::any_of(m_sequences.begin(), m_sequences.end(),
                                  [id](const auto& s) { return s->id == id && s->handle && !s->stopped; });
}

void SequenceRunner::ResumeOne(Running& s) {
    if (s.stopped || !s.handle) return;
    Behaviour* owner = s.owner.get();
    // Deactivation ends a sequence for good; it does not pause it.
    if (!owner || owner->IsPendingDestroy() || !owner->gameObject()->activeInHierarchy()) {
        Destroy(s);
        return;
    }
    Sequence::Handle current = s.handle.promise().current;
    if (!Sequence::WaitIsOver(current.promise())) return;
    // Cleared before the resume, as clearing it afterwards would wipe out the next wait the body
    // has set.
    current.promise().waitKind = Sequence::WaitKind::None;
    s.resuming = true;
    current.resume();
    s.resuming = false;
    const std::exception_ptr failure = s.handle.promise().failure;
    if (failure) CallbackGuard::Report(s.owner.get(), "step sequence", failure);
    if (s.stopped || s.handle.done() || failure) Destroy(s);
}

void SequenceRunner::ResumeAll() {
    // Fixed before the walk: if one of three sequences starts a fourth, the fourth waits for the
    // next call. Erasing comes after the loop so that the indexes hold.
    const std::size_t n = m_sequences.size();
    for (std::size_t i = 0; i < n; ++i) ResumeOne(*m_sequences[i]);
    std::erase_if(m_sequences, [](const auto& s) { return !s->handle; });
}

void SequenceRunner::DestroyAll() {
    // By index: ending a sequence runs its locals' destructors, which may start another.
    for (std::size_t i = 0; i < m_sequences.size(); ++i) Destroy(*m_sequences[i]);
}

}  // namespace engine
