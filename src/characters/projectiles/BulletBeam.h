#pragma once
// A crew-combo beam: flies straight for its delay, then bends towards the enemy with a blend that
// grows over its life, and speeds up to a cap. Its first contact after 0.1 s ends the flight: the
// beam hides, its trail stays a second, then it goes back to the pool. It never leaves through the
// screen edge; a flight that finds nothing to touch ends after `kSafetyLifeTime`.
#include "characters/projectiles/BeamCoefData.h"
#include "characters/weapons/IBullet.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/fx/SpriteTrail.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/render/SpriteRenderer.h"

namespace zuGame {

class BulletBeam final : public engine::Behaviour, public IBullet, public engine::ITriggerHandler {
public:
    static constexpr float kArmTime = 0.1f;
    static constexpr float kAfterContactTime = 1.0f;
    static constexpr float kSafetyLifeTime = 10.0f;

    float accelSpeed = 0.25f;
    float initialSpeed = 4;
    float maxSpeed = 10;

    void Shoot(engine::Vector3 _pos, engine::Vector3 _rot, engine::Vector3 _dir, double _attack) override;
    // The scale is not used.
    void Setup(const BeamCoefData& _cioefData, float _scale);

    engine::Vector3 direction() const { return m_dir; }
    float speed() const { return m_speed; }
    float coef() const { return m_coef; }
    float lifeTime() const { return m_lifeTime; }
    bool inFlight() const { return m_remainDeadTime == -1; }

    void OnTriggerEnter(engine::Collider2D& _other) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetPhysics(bool _on);

    engine::Ref<engine::SpriteRenderer> m_spriteRenderer;
    engine::Ref<engine::SpriteTrail> m_trailRenderer;
    engine::Ref<engine::Collider2D> m_rigidBody;
    engine::Vector3 m_dir{};
    double m_attackValue = 0;
    float m_speed = 0;
    float m_delay = 0;
    float m_coef = 0;
    float m_lifeTime = 0;
    float m_remainDeadTime = -1;
};

}  // namespace zuGame
