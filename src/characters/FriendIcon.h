#pragma once
// The small animated mark shown halfway between the two characters of a friend pair. It plays "in"
// then "loop" while the pair lasts and "reset" when the pair breaks; once "reset" ends it hides and
// waits to be reused for another pair. While either character has no scene object it keeps its
// place.
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace zuGame {

class FriendIcon : public engine::Behaviour {
public:
    enum class IconState { IDLE = 0, PLAYING = 1, STOPING = 2 };

    void Play();
    void Stop();
    void Setup(int _self, int _other);
    bool Find(int _self) const { return m_self == _self || m_other == _self; }
    bool IsSame(int _self, int _other) const {
        return (m_self == _self && m_other == _other) || (m_self == _other && m_other == _self);
    }
    bool IsEmpty() const { return m_state == IconState::IDLE; }

    int self() const { return m_self; }
    int other() const { return m_other; }
    IconState iconState() const { return m_state; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnCompleteAnimation(const engine::TrackEntry& _entry);
    // Halfway between the pair, while both stand on the field.
    void Place();

    static engine::Vector3 s_workVec;
    static const bool s_resetRegistered;

    engine::Ref<engine::SkeletonAnimation> m_skeAnimation;
    IconState m_state = IconState::IDLE;
    int m_self = 0;
    int m_other = 0;
};

}  // namespace zuGame
