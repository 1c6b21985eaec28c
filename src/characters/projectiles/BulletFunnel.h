#pragma once
// A funnel drone's shot: flies straight along its up axis and vanishes on its first contact,
// whatever it touched; its trail lingers 0.15 s before it goes back to the pool.
#include "characters/weapons/IBullet.h"
#include "engine/core/Ref.h"
#include "engine/fx/SpriteTrail.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/zuAutoDestroyBehaviour.h"

namespace zuGame {

class BulletFunnel : public zuSystem::zuAutoDestroyBehaviour, public IBullet, public engine::ITriggerHandler {
public:
    static constexpr float kAfterContactTime = 0.15f;

    float speed = 5;

    void Shoot(engine::Vector3 _pos, engine::Vector3 _rot, engine::Vector3 _dir, double _attack) override;

    engine::Vector3 velocity() const { return m_velocity; }
    bool inFlight() const { return m_remainDeadTime == -1; }

    void OnTriggerEnter(engine::Collider2D& _other) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetPhysics(bool _on);

    engine::Vector3 m_velocity{};
    double m_attackValue = 0;
    float m_remainDeadTime = -1;
    engine::Ref<engine::SpriteRenderer> m_spriteRenderer;
    engine::Ref<engine::SpriteTrail> m_trailRenderer;
    engine::Ref<engine::Collider2D> m_rigidBody;
};

}  // namespace zuGame
