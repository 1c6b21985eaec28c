/*
 * Moves an item away from its source with a slowing burst, then hovers it until a tap ends the
 * cycle. PlayIn starts the burst from any state, Update carries it from In to Loop, and
 * OnPointerDown makes the item idle before OnTap runs. Collider and sprite are switched as a pair.
 */
#include "stage/TapItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "stage/ItemManager.h"
#include "stage/PickUpMotion.h"

namespace zuGame {

void TapItem::Awake() {
    m_collider = GetComponent<engine::Collider2D>();
    m_renderer = GetComponent<engine::SpriteRenderer>();
    Show(false);
}

void TapItem::Show(bool _on) {
    if (engine::Collider2D* collider = m_collider.get()) collider->SetEnabled(_on);
    if (engine::SpriteRenderer* renderer = m_renderer.get()) renderer->SetEnabled(_on);
}

void TapItem::PlayIn(float _speed) {
    m_state = State::In;
    Show(true);
    m_elaspedTime = 0;
    m_inSpeed = _speed;
}

void TapItem::Update() {
    if (engine::Time::timeScale() <= 0) return;
    m_elaspedTime += engine::Time::deltaTime();
    engine::Transform& t = *transform();
    switch (m_state) {
        case State::In: {
            // Negative during the burst, so its square shrinks and the item slows: with 0.55 s and
            // speed 0.1, a frame at 0.05 s moves it by 0.025 of m_dir, one at 0.45 s by 0.001.
            const float since = m_elaspedTime - m_timeOffet;
            if (since >= 0) {
                m_elaspedTime = 0;
                m_workPos = t.position();
                m_state = State::Loop;
            }
            t.SetPosition(t.position() + m_dir * (since * since * m_inSpeed));
            break;
        }
        case State::Loop:
        case State::ForceLoop:
            PickUpMotion::Hover(t, m_workPos, m_elaspedTime, m_loopUp);
            break;
        case State::Invalid:
        case State::Out:
            break;
    }
}

void TapItem::OnPointerDown(engine::PointerEventData&) {
    // Taps during the burst or the ending are ignored; the item can be tapped later.
    if (m_state != State::Loop || ItemManager::IsPause()) return;
    // State and visibility change first, so an OnTap that called PlayIn would not be undone here.
    m_state = State::Invalid;
    Show(false);
    OnTap();
}

}  // namespace zuGame
