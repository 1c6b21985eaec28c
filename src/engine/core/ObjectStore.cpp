/*
 * Owns the game objects in an unordered array and runs the Start, Update and LateUpdate hooks of
 * behaviours. Register enters a behaviour in the step lists and stores its slots in it;
 * RunnableChanged and Forget find the entries by those slots. Removal only blanks an entry, so a
 * walk in progress keeps its indices, and Compact later closes the gaps and renumbers the slots.
 */
#include "engine/core/ObjectStore.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackGuard.h"

namespace engine {

GameObject& ObjectStore::Adopt(std::unique_ptr<GameObject> go) {
    go->m_storeIndex = m_objects.size();
    m_objects.push_back(std::move(go));
    return *m_objects.back();
}

void ObjectStore::Free(GameObject& go) {
    const std::size_t index = go.m_storeIndex;
    // Constant time at the cost of order: with five objects, freeing index 1 moves the one at 4
    // into its place and tells it so. If `go` is the last object, the swap changes nothing.
    std::swap(m_objects[index], m_objects.back());
    m_objects[index]->m_storeIndex = index;
    m_objects.pop_back();
}

namespace {
constexpr std::size_t kWordBits = 64;
}  // namespace

std::int32_t ObjectStore::StepList::Add(Behaviour* b, bool runnable) {
    const auto slot = static_cast<std::int32_t>(m_behaviours.size());
    m_behaviours.push_back(b);
    // One flag word serves 64 behaviours, so the 65th adds the second word before its bit is set.
    if (m_behaviours.size() > m_runnable.size() * kWordBits) m_runnable.push_back(0);
    SetRunnable(slot, runnable);
    return slot;
}

void ObjectStore::StepList::SetRunnable(std::int32_t slot, bool runnable) {
    const auto i = static_cast<std::size_t>(slot);
    const std::uint64_t bit = std::uint64_t{1} << (i % kWordBits);
    if (runnable)
        m_runnable[i / kWordBits] |= bit;
    else
        m_runnable[i / kWordBits] &= ~bit;
}

void ObjectStore::StepList::Remove(std::int32_t slot) {
    m_behaviours[static_cast<std::size_t>(slot)] = nullptr;
    SetRunnable(slot, false);
}

template <class F>
void ObjectStore::StepList::Walk(F&& step) {
    // Behaviours added meanwhile lie past `end`; the list never shrinks during a walk. A step may
    // change any flag, so the word is read again after every call.
    const std::size_t end = m_behaviours.size();
    for (std::size_t word = 0; word * kWordBits < end; ++word) {
        for (std::uint64_t bits = m_runnable[word]; bits != 0;) {
            const std::size_t bit = static_cast<std::size_t>(std::countr_zero(bits));
            const std::size_t i = word * kWordBits + bit;
            // Behaviours added during the walk can share the last word, so a set bit may lie past
            // `end`.
            if (i >= end) return;
            step(m_behaviours[i]);
            // Keeps only the bits above the one just run: after bit 3, bits 0 to 3 are masked off.
            // A step that makes a later behaviour runnable gets it run in this walk, an earlier
            // one not. After bit 63 the mask is 0 and the word is done.
            bits = m_runnable[word] & (~std::uint64_t{1} << bit);
        }
    }
}

void ObjectStore::StepList::Compact(std::int32_t Behaviour::*slot) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
        Behaviour* b = m_behaviours[i];
        if (!b) continue;
        // The flag is read before anything is written, and `out` never passes `i`, so no unread
        // flag is overwritten.
        const bool runnable = (m_runnable[i / kWordBits] >> (i % kWordBits)) & 1;
        b->*slot = static_cast<std::int32_t>(out);
        m_behaviours[out] = b;
        SetRunnable(static_cast<std::int32_t>(out++), runnable);
    }
    m_behaviours.resize(out);
    m_runnable.resize((out + kWordBits - 1) / kWordBits);
    // Bits past the end stay clear, for the walks and for the slots added later.
    if (out % kWordBits != 0) m_runnable.back() &= (std::uint64_t{1} << (out % kWordBits)) - 1;
}

void ObjectStore::Register(Behaviour& b) {
    if (b.m_hasUpdate) b.m_updateSlot = m_updateList.Add(&b, b.m_runnable && !b.m_updateIdle);
    if (b.m_hasLateUpdate) b.m_lateUpdateSlot = m_lateUpdateList.Add(&b, b.m_runnable);
}

void ObjectStore::QueueStart(Behaviour& b) {
    if (b.m_startQueued) return;
    b.m_startQueued = true;
    m_startQueue.emplace_back(&b);
}

void ObjectStore::RunnableChanged(Behaviour& b) {
    if (b.m_updateSlot >= 0) m_updateList.SetRunnable(b.m_updateSlot, b.m_runnable && !b.m_updateIdle);
    if (b.m_lateUpdateSlot >= 0) m_lateUpdateList.SetRunnable(b.m_lateUpdateSlot, b.m_runnable);
}

void ObjectStore::Forget(Behaviour& b) {
    if (b.m_updateSlot >= 0) m_updateList.Remove(b.m_updateSlot);
    if (b.m_lateUpdateSlot >= 0) m_lateUpdateList.Remove(b.m_lateUpdateSlot);
    // -1 means in no list, so a later RunnableChanged leaves the lists alone.
    b.m_updateSlot = b.m_lateUpdateSlot = -1;
    ++m_holes;
}

void ObjectStore::RunStartHooks() {
    // A behaviour queued by a Start hook goes into the emptied queue and waits for the next call.
    auto queue = std::move(m_startQueue);
    m_startQueue.clear();
    for (auto& ref : queue) {
        Behaviour* b = ref.get();
        if (!b) continue;
        // Cleared even when Start is then skipped, so a behaviour that is inactive now can be
        // queued again later.
        b->m_startQueued = false;
        if (b->m_started || !b->m_activeAndEnabled || b->IsPendingDestroy()) continue;
        b->m_started = true;
        b->RefreshRunnable();
        CallbackGuard::Run(b, "Start", [b] { b->Start(); });
    }
}

void ObjectStore::RunUpdates() {
    WalkGuard walking(m_walkDepth);
    m_updateList.Walk([](Behaviour* b) { CallbackGuard::Run(b, "Update", [b] { b->Update(); }); });
}

void ObjectStore::RunLateUpdates() {
    WalkGuard walking(m_walkDepth);
    m_lateUpdateList.Walk(
        [](Behaviour* b) { CallbackGuard::Run(b, "LateUpdate", [b] { b->LateUpdate(); }); });
}

void ObjectStore::Compact() {
    // Renumbering under a walk would shift entries past its position, so the holes wait until the
    // depth is back to 0.
    if (m_holes == 0 || m_walkDepth > 0) return;
    m_updateList.Compact(&Behaviour::m_updateSlot);
    m_lateUpdateList.Compact(&Behaviour::m_lateUpdateSlot);
    m_holes = 0;
}

}  // namespace engine
