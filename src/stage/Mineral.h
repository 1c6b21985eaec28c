#pragma once
// A mineral coin: bursts out of where it was dropped, may wait, then homes in on the HUD's mineral
// counter. It is collected when it touches the counter's trigger (with the counter's animation and
// the pick-up sound) or when it leaves the screen (silently); either way its amount goes to the
// wallet once, and the object goes back to the item manager's idle coins.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/zuAutoDestroyBehaviour.h"

namespace engine {
class GameObject;
}

namespace zuGame {

class Mineral : public zuSystem::zuAutoDestroyBehaviour, public engine::ITriggerHandler {
public:
    enum class State { Invalid = 0, In = 1, Loop = 2, ForceLoop = 3, Out = 4, Auto = 5 };

    // Editor-set: length of the burst of the In program, and the mean wait before a waiting coin
    // flies.
    float m_timeOffet = 0.55f;
    float m_lifeTime = 5;

    engine::Vector3 target() const { return m_target; }
    void target(engine::Vector3 _target) { m_target = _target; }
    engine::Vector3 dir() const { return m_dir; }
    void dir(engine::Vector3 _dir) { m_dir = _dir; }
    double mineral() const { return m_mineral; }
    void mineral(double _mineral) { m_mineral = _mineral; }
    State state() const { return m_state; }

    // A fixed target: it no longer follows a counter.
    void Setup(engine::Vector3 _target, engine::Vector3 _dir);
    // The counter to fly to, wherever it stands when the flight homes in.
    void Follow(const engine::Ref<engine::GameObject>& _counter) { m_follow = _counter; }
    // Burst, then home at once.
    void PlayAuto(float _speed);
    // Burst, wait out a life of m_lifeTime +- 1 s, then home.
    void PlayIn(float _speed);
    // Home at once from the current heading.
    void PlayOut();
    // Wait `_wait` seconds, then fly straight at the counter.
    void PlayLoop(float _wait);

    // Pays its amount to the wallet now, once: a warp clears the world with it still flying.
    void Credit() { OnAutoDestroy(); }

    void OnTriggerEnter(engine::Collider2D& _other) override;

protected:
    void Awake() override;
    void Update() override;
    bool OnAutoDestroy() override;

private:
    void Play(State _state, float _coef);

    State m_state = State::Invalid;
    engine::Vector3 m_target{};
    engine::Ref<engine::GameObject> m_follow;
    // Its length scales the burst.
    engine::Vector3 m_dir{};
    double m_mineral = 0;
    float m_remainLifeTime = 0;
    float m_inSpeed = 0.1f;
    float m_elaspedTime = 0;
    float m_coef = 0.2f;
    engine::Ref<engine::Collider2D> m_collider;
    engine::Ref<engine::SpriteRenderer> m_renderer;
};

}  // namespace zuGame
