/*
 * Runs a state machine whose current state is a pointer into the state vector. SetTrigger and
 * Update change state through Enter, which restarts the state's clock, applies its first offset
 * and wakes or rests the update walk. Offsets reach the object through ApplyOffset, which
 * remembers the last one in `m_applied` so that it can be replaced or taken back.
 */
#include "engine/ui/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Animator::AddState(State state) {
    // Copied by name, since the push may leave `m_current` dangling. The first state becomes
    // current without Enter, so its keys are not applied.
    const std::string current = m_current ? m_current->name : "";
    m_states.push_back(std::move(state));
    // The vector may have moved its states.
    m_current = current.empty() ? &m_states.front() : Find(current);
}

void Animator::AddTrigger(std::string trigger, std::string state) {
    m_triggers.emplace_back(std::move(trigger), std::move(state));
}

const Animator::State* Animator::Find(const std::string& name) const {
    for (const State& s : m_states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::SetTrigger(const std::string& trigger) {
    for (const auto& [name, state] : m_triggers) {
        if (name != trigger) continue;
        if (m_fired.size() == kKeptFired) m_fired.erase(m_fired.begin());
        m_fired.push_back(trigger);
        ++m_firedCount;
        // Resolved only now, so triggers may be added before their states. A state that is not
        // found changes nothing, though the trigger is already recorded as fired.
        Enter(Find(state));
        return;
    }
    Log::Debug("Animator on \"", gameObject()->name(), "\": no trigger \"", trigger, "\"");
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return m_current ? m_current->name : none;
}

void Animator::Enter(const State* state) {
    if (!state) return;
    m_current = state;
    m_time = 0;
    ApplyOffset(OffsetAt(*state, 0));
    SetUpdateIdle(m_current == &m_states.front());
}

Vector3 Animator::OffsetAt(const State& state, float time) {
    const auto& keys = state.keys;
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().offset;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Stops at the first key not yet passed. With x 0 at 0 s and x 4 at 0.2 s, time 0.05 gives
        // t 0.25 and x 1.
        if (time > keys[i].time) continue;
        const float span = keys[i].time - keys[i - 1].time;
        const float t = span > 0 ? (time - keys[i - 1].time) / span : 1;
        return keys[i - 1].offset + (keys[i].offset - keys[i - 1].offset) * t;
    }
    return keys.back().offset;
}

void Animator::ApplyOffset(Vector3 offset) {
    if (offset == m_applied) return;
    if (auto* rect = GetComponent<RectTransform>()) {
        // The rectangle takes the whole offset, so nothing is subtracted first; z is dropped.
        rect->SetMotionOffset(offset.xy());
        m_applied = offset;
        return;
    }
    Transform* t = transform();
    // At x 5 with 1 applied, a new offset of 3 gives 7: the base of 4 survives, even if others
    // moved it meanwhile.
    t->SetLocalPosition(t->localPosition() - m_applied + offset);
    m_applied = offset;
}

void Animator::Update() {
    // Resting in the default state (most animators, most of the time) it leaves the update walk
    // until a state is entered.
    if (!m_current || m_current == &m_states.front()) {
        SetUpdateIdle(true);
        return;
    }
    m_time += m_unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (m_time < m_current->duration) {
        ApplyOffset(OffsetAt(*m_current, m_time));
        return;
    }
    const State* next = m_current->next.empty() ? nullptr : Find(m_current->next);
    ApplyOffset({});
    // Time past the duration is dropped, as Enter starts the next state at 0.
    Enter(next ? next : &m_states.front());
}

void Animator::OnDisable() {
    // The state and its time are kept, so the next Update carries on from them.
    ApplyOffset({});
}

}  // namespace engine
