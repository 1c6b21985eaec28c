/*
 * Moves a bullet at constant velocity and ends it in one of two ways: an accepted hit returns it
 * to the pool at once, a refused one starts a fade that Update finishes. Shoot restores full alpha
 * and clears the fade, so a reused bullet starts visible and able to hit.
 */
#include "characters/projectiles/BulletCrew.h"

#include <algorithm>

#include "characters/projectiles/ProjectileHit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace zuGame {

void BulletCrew::Awake() {
    m_renderer = GetComponent<engine::SpriteRenderer>();
    if (m_renderer) m_workColor = m_renderer->color;
    zuAutoDestroyBehaviour::Awake();
}

void BulletCrew::SetAlpha(float _alpha) {
    engine::SpriteRenderer* sprite = m_renderer.get();
    if (!sprite) return;
    m_workColor = sprite->color;
    m_workColor.a = _alpha;
    sprite->color = m_workColor;
}

void BulletCrew::Shoot(engine::Vector3 _dir, double _attackValue) {
    // The direction is not normalized here, so its length scales the speed.
    m_velocity = _dir * m_speed;
    m_attackValue = _attackValue;
    SetAlpha(1);
    m_elaspedTime = 0;
    m_fading = false;
}

void BulletCrew::Update() {
    const float dt = engine::Time::deltaTime();
    transform()->SetPosition(transform()->position() + m_velocity * dt);
    if (m_fading) {
        m_elaspedTime += dt;
        // With 0.2 s of fade, 0.05 s gives k = 0.25 and alpha 0.75; a fade time of 0 or less ends
        // it in one step.
        const float k = m_fadeTime > 0 ? std::min(1.0f, m_elaspedTime / m_fadeTime) : 1.0f;
        SetAlpha(1 - k);
        if (k >= 1) {
            m_fading = false;
            projectile::ReturnToPool(*gameObject());
            // The bullet is already back in the pool, so the base update must not run on it.
            return;
        }
    }
    zuAutoDestroyBehaviour::Update();
}

void BulletCrew::OnTriggerEnter(engine::Collider2D& _other) {
    // A fading bullet still moves but can no longer deal damage.
    if (m_fading) return;
    IDamageable* target = projectile::DamageableOf(_other);
    if (!target) return;
    if (target->OnDamage(m_attackValue, AttackCharacterType::crew)) {
        projectile::PlayHitEffect(vfxPrefab, transform()->position());
        projectile::ReturnToPool(*gameObject());
        return;
    }
    // Without a sprite there is nothing to fade: the bullet flies on.
    if (m_renderer) {
        m_fading = true;
        m_elaspedTime = 0;
    }
}

}  // namespace zuGame
