/*
 * Flies one beam from launch to pool on two clocks: the life time, which arms it and limits its
 * flight, and the dead time, which is -1 in flight and counts down after contact. Shoot places the
 * beam and resets speed and dead time; Setup must follow, because it adds its turn to the rotation
 * Shoot set and restarts the life time. Update then steers and moves it until OnTriggerEnter
 * starts the countdown.
 */
#include "characters/projectiles/BulletBeam.h"

#include <algorithm>

#include "characters/projectiles/ProjectileHit.h"
#include "characters/projectiles/Steering.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "rules/GRStage.h"
#include "stage/SoundManager.h"

namespace zuGame {

void BulletBeam::Awake() {
    m_spriteRenderer = GetComponent<engine::SpriteRenderer>();
    m_trailRenderer = GetComponent<engine::SpriteTrail>();
    m_rigidBody = GetComponent<engine::Collider2D>();
    if (m_spriteRenderer && m_trailRenderer)
        m_trailRenderer->SetSortingOrder(m_spriteRenderer->sortingOrder - 1);
}

void BulletBeam::SetPhysics(bool _on) {
    if (engine::Collider2D* body = m_rigidBody.get()) body->SetEnabled(_on);
}

void BulletBeam::Shoot(engine::Vector3 _pos, engine::Vector3 _rot, engine::Vector3, double _attack) {
    m_attackValue = _attack;
    m_speed = initialSpeed;
    m_remainDeadTime = -1;
    if (engine::SpriteRenderer* sprite = m_spriteRenderer.get()) sprite->SetEnabled(true);
    transform()->SetPosition(_pos);
    transform()->SetEulerAngles(_rot);
}

// The trail is cleared only after Shoot has moved the beam, so a reused one draws no streak from
// its last place.
void BulletBeam::Setup(const BeamCoefData& _cioefData, float) {
    m_delay = _cioefData.delay;
    m_coef = _cioefData.coef;
    m_lifeTime = 0;
    const engine::Vector3 euler = transform()->eulerAngles() + _cioefData.rotOffset;
    transform()->SetEulerAngles(euler);
    if (engine::SpriteTrail* trail = m_trailRenderer.get()) trail->Clear();
    m_dir = steering::UpAxis(euler.z);
    SetPhysics(true);
}

void BulletBeam::Update() {
    const float dt = engine::Time::deltaTime();
    m_lifeTime += dt;
    // While the countdown runs the beam stands still, so the trail stays where the contact was.
    if (m_remainDeadTime != -1) {
        m_remainDeadTime -= dt;
        if (m_remainDeadTime <= 0) {
            m_remainDeadTime = -1;
            projectile::ReturnToPool(*gameObject());
        }
        return;
    }
    if (m_lifeTime >= kSafetyLifeTime) {
        projectile::ReturnToPool(*gameObject());
        return;
    }
    engine::Transform* t = transform();
    // Turning keeps the place: one read serves the aim and the move.
    const engine::Vector3 from = t->position();
    if (m_delay <= 0) {
        const engine::Vector3 toTarget = (GRStage::spawnEnemyPos() - from).Normalized();
        // A negative blend keeps the launch direction until growth lifts it to 0; at 0.25 the new
        // direction is three parts old and one part target, normalized again.
        if (m_coef >= 0) m_dir = (m_dir * (1 - m_coef) + toTarget * m_coef).Normalized();
        steering::TurnTo(*t, steering::AngleOf(m_dir));
        if (m_lifeTime >= 0.33f) m_coef = std::min(1.0f, m_coef + dt * 0.15f);
    }
    t->SetPosition(from + m_dir * (m_speed * dt));
    // Growth is proportional to speed: from 4 at 0.25, a 0.1 s step gives 4.1.
    m_speed = std::min(maxSpeed, m_speed + m_speed * accelSpeed * dt);
    m_delay = std::max(0.0f, m_delay - dt);
}

void BulletBeam::OnTriggerEnter(engine::Collider2D& _other) {
    // One contact ends the flight; later ones in the same step are not a second hit.
    if (m_lifeTime < kArmTime || m_remainDeadTime != -1) return;
    m_remainDeadTime = kAfterContactTime;
    if (engine::SpriteRenderer* sprite = m_spriteRenderer.get()) sprite->SetEnabled(false);
    // Any armed contact ends the flight, but effect and sound need a receiver that accepts the
    // damage.
    if (IDamageable* target = projectile::DamageableOf(_other);
        target && target->OnDamage(m_attackValue, AttackCharacterType::crewComb)) {
        projectile::PlayHitEffect("vfx_hit_melee", transform()->position());
        SoundManager::Play(SoundDataID::WeaponLeaserSE);
    }
    SetPhysics(false);
}

}  // namespace zuGame
