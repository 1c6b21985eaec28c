#pragma once
// The engine's object store: owns every scene object, and keeps the per-frame lists of behaviours
// (start queue, per-frame and after-frame steps). The walks cover a list as it was when they
// began: behaviours added meanwhile start next frame, removed ones leave a hole that is skipped
// and compacted away once no walk is under way.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class Behaviour;

class ObjectStore {
public:
    ObjectStore() = default;
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    GameObject& Adopt(std::unique_ptr<GameObject> go);
    // Frees the object itself (its children and components are the caller's business).
    void Free(GameObject& go);
    std::size_t size() const { return m_objects.size(); }

    void Register(Behaviour& b);
    void Forget(Behaviour& b);
    void QueueStart(Behaviour& b);
    // Copies the behaviour's runnable flag into its step lists.
    void RunnableChanged(Behaviour& b);

    void RunStartHooks();
    void RunUpdates();
    void RunLateUpdates();
    // Closes the holes left by forgotten behaviours, unless a walk is under way.
    void Compact();

private:
    struct WalkGuard {
        int& depth;
        explicit WalkGuard(int& d) : depth(d) { ++depth; }
        ~WalkGuard() { --depth; }
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;
    };

    // A step list: its behaviours in order, and a copy of their runnable flags as bits, so a walk
    // passes over a word of resting behaviours at a time and reads only those it runs.
    class StepList {
    public:
        std::int32_t Add(Behaviour* b, bool runnable);
        void SetRunnable(std::int32_t slot, bool runnable);
        void Remove(std::int32_t slot);
        // Runs `step` on each runnable behaviour of the list as it was when the walk began, reading
        // the flags afresh after every call.
        template <class F>
        void Walk(F&& step);
        void Compact(std::int32_t Behaviour::*slot);

    private:
        std::vector<Behaviour*> m_behaviours;
        std::vector<std::uint64_t> m_runnable;
    };

    std::vector<std::unique_ptr<GameObject>> m_objects;
    StepList m_updateList;
    StepList m_lateUpdateList;
    std::size_t m_holes = 0;
    int m_walkDepth = 0;
    std::vector<Ref<Behaviour>> m_startQueue;
};

}  // namespace engine
