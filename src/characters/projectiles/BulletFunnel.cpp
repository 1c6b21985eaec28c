/*
 * Runs a shot that is used again and again through two states told apart by m_remainDeadTime: -1
 * in flight, a countdown after the contact. Shoot must come first for each use, since it resets
 * what the last contact switched off. Update then moves the shot or runs the countdown, and
 * OnTriggerEnter switches from flight to countdown and deals the damage.
 */
#include "characters/projectiles/BulletFunnel.h"

#include "characters/projectiles/ProjectileHit.h"
#include "characters/projectiles/Steering.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace zuGame {

void BulletFunnel::Awake() {
    m_spriteRenderer = GetComponent<engine::SpriteRenderer>();
    m_trailRenderer = GetComponent<engine::SpriteTrail>();
    m_rigidBody = GetComponent<engine::Collider2D>();
    if (m_spriteRenderer && m_trailRenderer)
        m_trailRenderer->SetSortingOrder(m_spriteRenderer->sortingOrder - 1);
    zuAutoDestroyBehaviour::Awake();
}

void BulletFunnel::SetPhysics(bool _on) {
    if (engine::Collider2D* body = m_rigidBody.get()) body->SetEnabled(_on);
}

void BulletFunnel::Shoot(engine::Vector3 _pos, engine::Vector3 _rot, engine::Vector3, double _attack) {
    transform()->SetPosition(_pos);
    transform()->SetEulerAngles(_rot);
    m_remainDeadTime = -1;
    m_attackValue = _attack;
    // The direction argument is ignored and the heading comes from the angle just set: z = 90
    // gives the up axis (-1, 0, 0), so a speed of 5 gives (-5, 0, 0).
    m_velocity = steering::UpAxis(transform()->eulerAngles().z) * speed;
    if (engine::SpriteRenderer* sprite = m_spriteRenderer.get()) sprite->SetEnabled(true);
    SetPhysics(true);
    // Cleared after the move, so that no trail is drawn from the place of the last use to the new
    // one.
    if (engine::SpriteTrail* trail = m_trailRenderer.get()) trail->Clear();
}

void BulletFunnel::Update() {
    const float dt = engine::Time::deltaTime();
    if (m_remainDeadTime != -1) {
        m_remainDeadTime -= dt;
        // Ending at 0 or below in the same frame keeps a running countdown from ever being taken
        // for the -1 of flight.
        if (m_remainDeadTime <= 0) {
            m_remainDeadTime = -1;
            projectile::ReturnToPool(*gameObject());
            return;
        }
    } else {
        transform()->SetPosition(transform()->position() + m_velocity * dt);
    }
    zuAutoDestroyBehaviour::Update();
}

void BulletFunnel::OnTriggerEnter(engine::Collider2D& _other) {
    // One contact ends the flight; later ones in the same step are not a second hit.
    if (m_remainDeadTime != -1) return;
    m_remainDeadTime = kAfterContactTime;
    if (engine::SpriteRenderer* sprite = m_spriteRenderer.get()) sprite->SetEnabled(false);
    SetPhysics(false);
    if (IDamageable* target = projectile::DamageableOf(_other);
        target && target->OnDamage(m_attackValue, AttackCharacterType::crewComb))
        projectile::PlayHitEffect("vfx_hit_special", transform()->position());
}

}  // namespace zuGame
