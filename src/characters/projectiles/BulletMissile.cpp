/*
 * Flies a homing missile whose speed, heading and turning strength all change over its life. Each
 * use needs both Shoot, for place, heading and damage, and Setup, for speed, clocks and blend.
 * Update then accelerates, ends an overlong flight, steers and moves, in that order, until
 * OnTriggerEnter or the time limit gives the object back.
 */
#include "characters/projectiles/BulletMissile.h"

#include <algorithm>

#include "characters/projectiles/ProjectileHit.h"
#include "characters/projectiles/Steering.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "rules/GRStage.h"
#include "stage/SoundManager.h"

namespace zuGame {

void BulletMissile::Awake() {
    m_trailRenderer = GetComponent<engine::SpriteTrail>();
    const auto* sprite = GetComponent<engine::SpriteRenderer>();
    if (sprite && m_trailRenderer) m_trailRenderer->SetSortingOrder(sprite->sortingOrder - 1);
}

void BulletMissile::Shoot(engine::Vector3 _pos, engine::Vector3 _rot, engine::Vector3, double _attack) {
    transform()->SetPosition(_pos);
    transform()->SetEulerAngles(_rot);
    m_dir = steering::UpAxis(transform()->eulerAngles().z);
    m_attackValue = _attack;
}

void BulletMissile::Setup(float, float _sccelSpeed, float _maxSpeed) {
    m_speed = initialSpeed;
    accelSpeed = _sccelSpeed;
    maxSpeed = _maxSpeed;
    m_coefUpdateTime = 0;
    m_lifeTime = 0;
    m_coef = 0.1f;
    if (engine::SpriteTrail* trail = m_trailRenderer.get()) trail->Clear();
}

void BulletMissile::Update() {
    const float dt = engine::Time::deltaTime();
    m_coefUpdateTime -= dt;
    // Growth is proportional to the current speed: at 0.5 with an acceleration of 1.5, a frame of
    // 0.02 s adds 0.015. A speed of 0 would therefore stay 0.
    m_speed = std::min(maxSpeed, m_speed + m_speed * accelSpeed * dt);
    m_lifeTime += dt;
    if (m_lifeTime >= kSafetyLifeTime) {
        projectile::ReturnToPool(*gameObject());
        return;
    }
    engine::Transform* t = transform();
    // Turning keeps the place: one read serves the aim and the move.
    const engine::Vector3 from = t->position();
    if (m_speed >= 1 && m_coefUpdateTime <= 0) {
        const engine::Vector3 toTarget = (GRStage::spawnEnemyPos() - from).Normalized();
        if (m_coef >= 0) {
            // With a blend of 0.1, nine tenths of the old heading remain, which makes a wide
            // curve. Normalizing keeps the heading's length from altering the speed.
            m_dir = (m_dir * (1 - m_coef) + toTarget * m_coef).Normalized();
            m_dir.z = 0;
        }
        steering::TurnTo(*t, steering::AngleOf(m_dir));
        if (m_lifeTime >= 0.8f) {
            // From 0.1 the blend grows by 0.15 a second, so it takes 6 s of steering to reach 1,
            // where the old heading no longer counts.
            m_coef = std::min(1.0f, m_coef + dt * 0.15f);
            m_coefUpdateTime = 0;
        } else {
            m_coefUpdateTime = 0.0333f;
        }
    }
    t->SetPosition(from + m_dir * (m_speed * dt));
}

void BulletMissile::OnTriggerEnter(engine::Collider2D& _other) {
    if (m_lifeTime < kArmTime) return;
    if (IDamageable* target = projectile::DamageableOf(_other);
        target && target->OnDamage(m_attackValue, AttackCharacterType::crewComb)) {
        projectile::PlayHitEffect("vfx_hit_ranged", transform()->position());
        SoundManager::Play(SoundDataID::WeaponMissileSE);
    }
    // Reached whether or not the damage was accepted; only the effect and the sound depend on
    // that.
    projectile::ReturnToPool(*gameObject());
}

}  // namespace zuGame
