#pragma once
// A small state machine of named, timed states driven by named triggers, on scaled time (unscaled
// when asked). A state may move its object: its keys give a local-position offset over the state's
// time, added to wherever others put the object (the offset applied last frame is taken back
// first), so a shake composes with other motion. On a UI object the offset is in canvas pixels and
// moves its laid-out rectangle (RectTransform::motionOffset), since the layout, not the transform,
// places it. A state that ends goes to its next state (the default state when it names none); the
// default state rests. An unknown trigger is ignored.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Animator final : public Behaviour {
public:
    struct Key {
        float time = 0;
        Vector3 offset;
    };
    struct State {
        std::string name;
        float duration = 0;
        // Offsets at times within the state, in time order; between keys the offset is linear.
        std::vector<Key> keys;
        std::string next;
    };

    // The first state added is the default one.
    void AddState(State state);
    void AddTrigger(std::string trigger, std::string state);
    void SetTrigger(const std::string& trigger);

    // Unscaled, its states run on while the game is paused.
    bool unscaledTime() const { return m_unscaledTime; }
    void SetUnscaledTime(bool unscaled) { m_unscaledTime = unscaled; }

    const std::string& currentStateName() const;
    // A record of what was fired, for tests and tools, that stays small however long the game
    // runs: the count of every trigger fired, and the names of the last few, oldest first.
    static constexpr std::size_t kKeptFired = 8;
    std::size_t firedTriggerCount() const { return m_firedCount; }
    const std::vector<std::string>& firedTriggers() const { return m_fired; }

    void Update() override;
    void OnDisable() override;

private:
    const State* Find(const std::string& name) const;
    void Enter(const State* state);
    void ApplyOffset(Vector3 offset);
    static Vector3 OffsetAt(const State& state, float time);

    std::vector<State> m_states;
    std::vector<std::pair<std::string, std::string>> m_triggers;
    std::vector<std::string> m_fired;
    std::size_t m_firedCount = 0;
    const State* m_current = nullptr;
    float m_time = 0;
    Vector3 m_applied;
    bool m_unscaledTime = false;
};

}  // namespace engine
