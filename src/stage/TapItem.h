#pragma once
// What the three tap items (skill point, memory, captain module) share: a burst out of the enemy,
// then a hover in place until the player taps the item. A tap is taken only while the item
// hovers and the item manager is not paused; the kind decides what the tap grants. Tap items
// never fly, never expire and stay when off screen; only a warp removes them.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/PointerEvents.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace zuGame {

class TapItem : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    // ForceLoop hovers without taking taps and Out does nothing; no drop starts either.
    enum class State { Invalid = 0, In = 1, Loop = 2, ForceLoop = 3, Out = 4 };

    // Editor-set: length of the burst in seconds.
    float m_timeOffet = 0.55f;

    engine::Vector3 dir() const { return m_dir; }
    void dir(engine::Vector3 _dir) { m_dir = _dir; }
    State state() const { return m_state; }

    void PlayIn(float _speed);
    void OnPointerDown(engine::PointerEventData& _data) override;

protected:
    TapItem() = default;
    void Awake() override;
    void Update() override;
    // The grant of one tap; the item is already idle and hidden.
    virtual void OnTap() = 0;

private:
    void Show(bool _on);

    State m_state = State::Invalid;
    engine::Vector3 m_dir{};
    engine::Vector3 m_workPos{};
    float m_inSpeed = 0.1f;
    float m_elaspedTime = 0;
    bool m_loopUp = true;
    engine::Ref<engine::Collider2D> m_collider;
    engine::Ref<engine::SpriteRenderer> m_renderer;
};

}  // namespace zuGame
