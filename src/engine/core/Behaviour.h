#pragma once
// A component with lifecycle hooks, driven by the frame loop (Engine.h states the order), and the
// owner of step sequences.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace engine {

class Behaviour : public Component {
public:
    bool enabled() const { return m_enabled; }
    // Change-only: enabling an enabled behaviour raises nothing.
    void SetEnabled(bool enabled);
    // The object is active in the hierarchy and this behaviour is enabled (its OnEnable has run).
    bool isActiveAndEnabled() const { return m_activeAndEnabled; }

    // Runs the sequence at once up to its first wait, then resumes it once a frame until it ends,
    // the owner's object is deactivated or the owner is destroyed. Refused while the object is
    // inactive (the sequence would never run) or still being built by its template. Returns an id for
    // StopSequence; 0 when it ended at once or was refused.
    std::uint64_t StartSequence(Sequence sequence);
    void StopSequence(std::uint64_t id);
    void StopAllSequences();

    // A behaviour whose Update has nothing to do until something wakes it can leave the update walk
    // meanwhile (many idle ones each cost a call a frame); it keeps its place in the order.
    void SetUpdateIdle(bool idle);

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool pause) {}
    virtual void OnApplicationQuit() {}

protected:
    Behaviour() = default;

private:
    friend class GameObject;
    friend class Engine;
    friend class ObjectStore;
    friend class SequenceRunner;
    void RefreshRunnable();

    bool m_enabled = true;
    bool m_awoken = false;
    bool m_activeAndEnabled = false;
    bool m_started = false;
    bool m_startQueued = false;
    // Started, active, enabled and not pending destruction: gets per-frame steps.
    bool m_runnable = false;
    bool m_hasUpdate = true;
    bool m_hasLateUpdate = true;
    bool m_updateIdle = false;
    std::int32_t m_updateSlot = -1;
    std::int32_t m_lateUpdateSlot = -1;
    // Running step sequences of this behaviour, so stopping them all finds none without a walk.
    std::uint32_t m_runningSequences = 0;
};

}  // namespace engine
