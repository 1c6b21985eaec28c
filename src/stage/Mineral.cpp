/*
 * Moves a coin through its states, from a burst or wait to the homing flight, and pays its amount
 * once. A Play call wakes it and Update advances it. Touching a trigger, the base class's
 * automatic destruction and Credit all end in OnAutoDestroy, which sets it to Invalid and returns
 * it for reuse. Setup, Follow and the amount come before playing.
 */
#include "stage/Mineral.h"

#include <algorithm>

#include "data/SoundDataID.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "rules/GRInventory.h"
#include "rules/services/HudServices.h"
#include "stage/ItemManager.h"
#include "stage/PickUpMotion.h"
#include "stage/SoundManager.h"

namespace zuGame {
void Mineral::Awake() {
    zuAutoDestroyBehaviour::Awake();
    m_collider = GetComponent<engine::Collider2D>();
    m_renderer = GetComponent<engine::SpriteRenderer>();
    // Off until Play, so an idle coin is neither drawn nor touched.
    PickUpMotion::Switch(m_collider, false);
    PickUpMotion::Switch(m_renderer, false);
}

void Mineral::Setup(engine::Vector3 _target, engine::Vector3 _dir) {
    m_target = _target;
    // Reused coins would otherwise keep the old counter; call Follow after this.
    m_follow = nullptr;
    m_dir = {_dir.x, _dir.y, 0};
}

void Mineral::Play(State _state, float _coef) {
    m_state = _state;
    SetUpdateIdle(false);
    PickUpMotion::Switch(m_collider, true);
    PickUpMotion::Switch(m_renderer, true);
    m_elaspedTime = 0;
    m_coef = _coef;
}

void Mineral::PlayAuto(float _speed) {
    Play(State::Auto, 0.18f);
    m_inSpeed = _speed;
}

void Mineral::PlayIn(float _speed) {
    Play(State::In, 0.18f);
    // The life runs during the burst too: with the default 5 it ends 4 to 6 seconds after the
    // start.
    m_remainLifeTime = engine::Random::Range(m_lifeTime - 1, m_lifeTime + 1);
    m_inSpeed = _speed;
}

void Mineral::PlayOut() {
    Play(State::Out, 0.15f);
}

void Mineral::PlayLoop(float _wait) {
    Play(State::ForceLoop, 1);
    m_remainLifeTime = _wait;
}

void Mineral::Update() {
    // An idle coin in the item manager's list (most of them, most of the time) has nothing to do
    // until it is played again: it leaves the update walk meanwhile.
    if (m_state == State::Invalid) {
        SetUpdateIdle(true);
        return;
    }
    if (engine::Time::timeScale() <= 0) return;
    zuAutoDestroyBehaviour::Update();
    // Checked again because the base update can collect the coin through OnAutoDestroy.
    if (m_state == State::Invalid) return;
    const float dt = engine::Time::deltaTime();
    m_remainLifeTime -= dt;
    m_elaspedTime += dt;
    const float e = m_elaspedTime;
    engine::Transform& t = *transform();
    switch (m_state) {
        case State::In: {
            // Runs from -m_timeOffet up to 0, so its square starts large and shrinks: the burst
            // slows to a halt, then the wait begins.
            const float since = e - m_timeOffet;
            if (since >= 0) {
                m_elaspedTime = 0;
                m_state = State::Loop;
            }
            t.SetPosition(t.position() + m_dir * (since * since * m_inSpeed));
            break;
        }
        case State::Loop:
        case State::ForceLoop:
            if (m_remainLifeTime <= 0) {
                m_state = State::Out;
                m_elaspedTime = 0;
            }
            break;
        case State::Out:
            m_target = PickUpMotion::TargetOf(m_follow, m_target);
            // The step starts at 0.01 and grows with the square of the time, reaching 0.16 after
            // one second.
            PickUpMotion::Homing(t, m_target, m_dir, m_coef, e * e * 0.15f + 0.01f);
            break;
        case State::Auto: {
            // The step falls from about 0.18 to 0.02 during the burst, which ends at 0.31 s.
            // Homing then takes over, with the step lowest at 0.41 s and rising to the cap of 0.4.
            const float since = e - 0.41f;
            const float step = std::min(0.4f, 0.2f * (5 * since * since) + 0.01f);
            if (since < -0.1f) {
                t.SetPosition(t.position() + m_dir * (step * m_inSpeed));
            } else {
                m_target = PickUpMotion::TargetOf(m_follow, m_target);
                PickUpMotion::Homing(t, m_target, m_dir, m_coef, step);
            }
            break;
        }
        case State::Invalid:
            break;
    }
}

void Mineral::OnTriggerEnter(engine::Collider2D& _other) {
    // A coin already collected (or its collider's own pair) counts once.
    if (m_state == State::Invalid || !_other.isTrigger()) return;
    HudServices::Get().OnMineralAnimation();
    SoundManager::Play(SoundDataID::GetMineralSE);
    OnAutoDestroy();
}

bool Mineral::OnAutoDestroy() {
    // Collected, or going with a warp: never credited again.
    if (m_state == State::Invalid || gameObject()->IsPendingDestroy()) return true;
    // Invalid before the wallet's events run, so nothing they start can collect it twice.
    m_state = State::Invalid;
    SetUpdateIdle(true);
    PickUpMotion::Switch(m_collider, false);
    PickUpMotion::Switch(m_renderer, false);
    // Already idle when the wallet's events run, so they find the coin fully put away.
    ItemManager::DestroyMineral(gameObject());
    GRInventory::AddMineral(m_mineral);
    return true;
}

}  // namespace zuGame
