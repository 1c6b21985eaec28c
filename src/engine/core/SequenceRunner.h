#pragma once
// The engine's running step sequences: started at once up to their first wait, resumed once a
// frame in start order (sequences started during the walk first resume next frame), ended when
// they finish, are stopped, or their owner is destroyed or its object deactivated.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {

class Behaviour;

class SequenceRunner {
public:
    // `hookDepth` counts user code running; sequence bodies and their locals' destructors are.
    explicit SequenceRunner(int& hookDepth) : m_hookDepth(hookDepth) {}
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // An id for Stop; 0 when the sequence ended at once.
    std::uint64_t Start(Behaviour& owner, Sequence sequence);
    void Stop(std::uint64_t id);
    void StopAll(const Behaviour& owner);
    std::size_t runningCount() const;
    // Whether the sequence of that id has neither ended nor been stopped.
    bool IsRunning(std::uint64_t id) const;
    void ResumeAll();
    // Shutdown: every sequence ends without resuming.
    void DestroyAll();

private:
    struct Running {
        std::uint64_t id;
        Ref<Behaviour> owner;
        const Behaviour* ownerKey;
        Sequence::Handle handle;
        bool stopped = false;
        bool resuming = false;
    };
    struct HookScope {
        int& depth;
        explicit HookScope(int& d) : depth(d) { ++depth; }
        ~HookScope() { --depth; }
        HookScope(const HookScope&) = delete;
        HookScope& operator=(const HookScope&) = delete;
    };
    void ResumeOne(Running& s);
    void Destroy(Running& s);

    int& m_hookDepth;
    std::vector<std::unique_ptr<Running>> m_sequences;
    std::uint64_t m_nextId = 1;
};

}  // namespace engine
