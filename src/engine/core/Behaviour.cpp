/*
 * Turns changes of a behaviour's enabled, runnable and idle flags into calls on its object and the
 * engine's store, acting only on a real change, and hands its step sequences to the current
 * engine.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    GameObject* go = gameObject();
    // The flag is already stored, so on an object that is not live or is inactive the change is
    // remembered without enabling or disabling anything now.
    if (!go->m_live || !go->activeInHierarchy() || IsPendingDestroy()) return;
    if (enabled)
        go->EnableBehaviour(*this);
    else
        go->DisableBehaviour(*this);
}

void Behaviour::RefreshRunnable() {
    const bool runnable = m_started && m_activeAndEnabled && !IsPendingDestroy();
    if (runnable == m_runnable) return;
    m_runnable = runnable;
    // The step lists keep a copy, so their walks need not read every behaviour they pass.
    if (m_updateSlot >= 0 || m_lateUpdateSlot >= 0) Engine::Current().m_store.RunnableChanged(*this);
}

void Behaviour::SetUpdateIdle(bool idle) {
    if (idle == m_updateIdle) return;
    m_updateIdle = idle;
    // A negative slot means no entry in the update list needs refreshing.
    if (m_updateSlot >= 0) Engine::Current().m_store.RunnableChanged(*this);
}

std::uint64_t Behaviour::StartSequence(Sequence sequence) {
    return Engine::Current().StartSequence(*this, std::move(sequence));
}

void Behaviour::StopSequence(std::uint64_t id) {
    Engine::Current().StopSequence(id);
}
void Behaviour::StopAllSequences() {
    Engine::Current().StopAllSequences(*this);
}

}  // namespace engine
