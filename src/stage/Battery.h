#pragma once
// A battery: bursts out of the enemy and bobs in place until it is tapped, swept by a finger or
// its life runs out, then spins into the HUD's battery counter. Collected like a coin: on touching
// the counter's trigger (with animation and sound) or on leaving the screen (silently), its amount
// reaches the wallet once and the object goes back to the item manager's idle batteries.
#include "engine/core/Math.h"
#include "engine/core/PointerEvents.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/zuAutoDestroyBehaviour.h"

namespace engine {
class GameObject;
}

namespace zuGame {

class Battery : public zuSystem::zuAutoDestroyBehaviour,
                public engine::ITriggerHandler,
                public engine::IPointerDownHandler,
                public engine::IPointerEnterHandler {
public:
    enum class State { Invalid = 0, In = 1, Loop = 2, Out = 3 };

    // Editor-set: mean time from the start of the In program until it flies by itself.
    float m_lifeTime = 5;

    engine::Vector3 target() const { return m_target; }
    void target(engine::Vector3 _target) { m_target = _target; }
    engine::Vector3 dir() const { return m_dir; }
    void dir(engine::Vector3 _dir) { m_dir = _dir; }
    int battery() const { return m_battery; }
    void battery(int _battery) { m_battery = _battery; }
    State state() const { return m_state; }

    // A fixed target: it no longer follows a counter.
    void Setup(engine::Vector3 _target, engine::Vector3 _dir);
    // The counter to fly to, wherever it stands when the flight homes in.
    void Follow(const engine::Ref<engine::GameObject>& _counter) { m_follow = _counter; }
    // Burst for 0.41 s, then bob for the rest of a life of m_lifeTime +- 1 s.
    void PlayIn(float _speed, int _amount);
    // Bob for `_wait` seconds at a random tilt.
    void PlayLoop(float _wait, int _amount);
    // Home at once.
    void PlayOut(int _amount);

    // Pays its amount to the wallet now, once: a warp clears the world with it still flying.
    void Credit() { OnAutoDestroy(); }

    void OnTriggerEnter(engine::Collider2D& _other) override;
    // A tap while bobbing sends it to the counter.
    void OnPointerDown(engine::PointerEventData& _data) override;
    // So does a finger sweeping onto it.
    void OnPointerEnter(engine::PointerEventData& _data) override;

protected:
    void Awake() override;
    void Update() override;
    bool OnAutoDestroy() override;

private:
    void Play(State _state, int _amount, float _coef);

    State m_state = State::Invalid;
    engine::Vector3 m_target{};
    engine::Ref<engine::GameObject> m_follow;
    engine::Vector3 m_dir{};
    engine::Vector3 m_workPos{};
    engine::Vector3 m_workAngle{0, 0, 4};
    int m_battery = 1;
    float m_remainLifeTime = 0;
    float m_inSpeed = 0.1f;
    float m_elaspedTime = 0;
    float m_coef = 0.2f;
    bool m_loopUp = true;
    engine::Ref<engine::Collider2D> m_collider;
    engine::Ref<engine::SpriteRenderer> m_renderer;
};

}  // namespace zuGame
