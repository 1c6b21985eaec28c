/*
 * Moves a battery through In, Loop and Out and pays its amount on collection. A Play method sets
 * the state and amount, `Update` advances it, and pointer events can cut Loop short. Touching the
 * counter's trigger and `Credit` both end in `OnAutoDestroy`, where the Invalid state marks the
 * battery as paid until it is played again.
 */
#include "stage/Battery.h"

#include "data/SoundDataID.h"
#include "engine/core/GameObject.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "rules/GRInventory.h"
#include "rules/services/HudServices.h"
#include "stage/ItemManager.h"
#include "stage/PickUpMotion.h"
#include "stage/SoundManager.h"

namespace zuGame {
void Battery::Awake() {
    zuAutoDestroyBehaviour::Awake();
    m_collider = GetComponent<engine::Collider2D>();
    m_renderer = GetComponent<engine::SpriteRenderer>();
    PickUpMotion::Switch(m_collider, false);
    PickUpMotion::Switch(m_renderer, false);
}

void Battery::Setup(engine::Vector3 _target, engine::Vector3 _dir) {
    m_target = _target;
    // Clears any followed counter, so `Follow` has to be called after `Setup`.
    m_follow = nullptr;
    m_dir = {_dir.x, _dir.y, 0};
    transform()->SetEulerAngles({0, 0, 0});
}

// Leaves the remaining life alone: `PlayIn` and `PlayLoop` set it afterwards, and Out does not
// read it.
void Battery::Play(State _state, int _amount, float _coef) {
    m_state = _state;
    PickUpMotion::Switch(m_collider, true);
    PickUpMotion::Switch(m_renderer, true);
    m_battery = _amount;
    m_elaspedTime = 0;
    m_coef = _coef;
}

void Battery::PlayIn(float _speed, int _amount) {
    Play(State::In, _amount, 1);
    // Counted from the burst, so a life of 5 s leaves about 4.6 s of bobbing.
    m_remainLifeTime = engine::Random::Range(m_lifeTime - 1, m_lifeTime + 1);
    m_inSpeed = _speed;
}

void Battery::PlayLoop(float _wait, int _amount) {
    Play(State::Loop, _amount, 1);
    m_remainLifeTime = _wait;
    m_workPos = transform()->position();
    engine::Vector3 euler = transform()->eulerAngles();
    // Stops at 179 because -180 and 180 are the same tilt.
    euler.z = static_cast<float>(engine::Random::RangeInclusive(-180, 179));
    transform()->SetEulerAngles(euler);
}

void Battery::PlayOut(int _amount) {
    Play(State::Out, _amount, 0.15f);
}

void Battery::Update() {
    if (engine::Time::timeScale() <= 0 || m_state == State::Invalid) return;
    zuAutoDestroyBehaviour::Update();
    // The base update can collect the battery through `OnAutoDestroy`; a collected one must not
    // move on.
    if (m_state == State::Invalid) return;
    const float dt = engine::Time::deltaTime();
    m_remainLifeTime -= dt;
    m_elaspedTime += dt;
    const float e = m_elaspedTime;
    engine::Transform& t = *transform();
    switch (m_state) {
        case State::In: {
            const float since = e - 0.41f;
            if (since >= 0) {
                m_elaspedTime = 0;
                m_workPos = t.position();
                m_state = State::Loop;
            }
            // The step shrinks as the burst ends: at speed 0.1 it is 0.016 times the direction at
            // 0.01 s and 0.004 at 0.21 s.
            t.SetPosition(t.position() + m_dir * (since * since * m_inSpeed));
            break;
        }
        case State::Loop:
            PickUpMotion::Hover(t, m_workPos, m_elaspedTime, m_loopUp);
            if (m_remainLifeTime <= 0) {
                m_state = State::Out;
                m_elaspedTime = 0;
            }
            break;
        case State::Out:
            m_target = PickUpMotion::TargetOf(m_follow, m_target);
            // The last argument grows with elapsed time: 0.01 at 0 s, 0.1 at 1 s, 0.37 at 2 s.
            PickUpMotion::Homing(t, m_target, m_dir, m_coef, e * e * 0.09f + 0.01f);
            t.SetEulerAngles(t.eulerAngles() + m_workAngle);
            break;
        case State::Invalid:
            break;
    }
}

void Battery::OnPointerDown(engine::PointerEventData&) {
    // Elapsed keeps its value from the bobbing.
    if (m_state == State::Loop) m_state = State::Out;
}

void Battery::OnPointerEnter(engine::PointerEventData&) {
    // Needs a finger down, so a pointer merely passing over collects nothing.
    if (m_state != State::Loop || engine::Input::touchCount() < 1) return;
    m_elaspedTime = 0.1f;
    m_state = State::Out;
}

void Battery::OnTriggerEnter(engine::Collider2D& _other) {
    if (m_state == State::Invalid || !_other.isTrigger()) return;
    HudServices::Get().OnBatteryAnimation();
    SoundManager::Play(SoundDataID::GetBatterySE);
    OnAutoDestroy();
}

bool Battery::OnAutoDestroy() {
    // Collected, or going with a warp: never credited again.
    if (m_state == State::Invalid || gameObject()->IsPendingDestroy()) return true;
    // Set before paying, so a second trigger or `Credit` returns early above.
    m_state = State::Invalid;
    PickUpMotion::Switch(m_collider, false);
    PickUpMotion::Switch(m_renderer, false);
    // `m_battery` is read after this call, so it must leave this object alive.
    ItemManager::DestroyBattery(gameObject());
    GRInventory::AddBattery(m_battery);
    return true;
}

}  // namespace zuGame
