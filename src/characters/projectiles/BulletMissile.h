#pragma once
// A crew-combo missile: starts slow, speeds up, and steers towards the enemy about 30 times a
// second once it is fast enough, every frame after 0.8 s with a blend growing to pure pursuit.
// Contacts in its first 0.5 s are ignored; the first one after that ends it. It never leaves
// through the screen edge; a flight that finds nothing to touch ends after `kSafetyLifeTime`.
#include "characters/weapons/IBullet.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/fx/SpriteTrail.h"
#include "engine/physics/ITriggerHandler.h"

namespace zuGame {

class BulletMissile : public engine::Behaviour, public IBullet, public engine::ITriggerHandler {
public:
    static constexpr float kArmTime = 0.5f;
    static constexpr float kSafetyLifeTime = 10.0f;

    float accelSpeed = 1.5f;
    float initialSpeed = 0.5f;
    float maxSpeed = 5;

    void Shoot(engine::Vector3 _pos, engine::Vector3 _rot, engine::Vector3 _dir, double _attack) override;
    // Every missile starts at the template's `initialSpeed`: `_speed` is not used.
    void Setup(float _speed, float _sccelSpeed, float _maxSpeed);

    engine::Vector3 direction() const { return m_dir; }
    float speed() const { return m_speed; }
    float coef() const { return m_coef; }
    float lifeTime() const { return m_lifeTime; }

    void OnTriggerEnter(engine::Collider2D& _other) override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::SpriteTrail> m_trailRenderer;
    engine::Vector3 m_dir{};
    double m_attackValue = 0;
    float m_coef = 0.1f;
    float m_coefUpdateTime = 0;
    float m_speed = 0;
    float m_lifeTime = 0;
};

}  // namespace zuGame
