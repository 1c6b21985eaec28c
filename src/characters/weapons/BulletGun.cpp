/*
 * Carries one pooled projectile from launch to return. Shoot clears what the previous flight left
 * behind, Update moves the bullet and advances a fade once one has begun, and OnTriggerEnter
 * decides whether a contact ends the flight at once or starts that fade. Both endings go through
 * ReturnToPool. Main and side bullets point at each other, so OnDisable has to cut the link from
 * both ends.
 */
#include "characters/weapons/BulletGun.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "framework/zuPrefabFactory.h"
#include "stage/AttackCharacterType.h"
#include "stage/IDamageable.h"
#include "stage/VfxPlayManager.h"

namespace zuGame {
namespace {

constexpr float kTrailAlpha = 0.45f;

// The z angle (degrees) that turns the world up axis onto the direction.
float UpAngle(engine::Vector3 _dir) {
    // A zero vector has no direction and gets angle 0. Otherwise x is negated because positive z
    // turns run counter-clockwise: (1, 0) gives atan2(-1, 0), which is -90 degrees, and (0, 1)
    // gives 0.
    if (_dir.x == 0 && _dir.y == 0) return 0;
    return std::atan2(-_dir.x, _dir.y) / engine::math::kDeg2Rad;
}

}  // namespace

void BulletGun::Awake() {
    m_renderer = GetComponent<engine::SpriteRenderer>();
    m_trailRenderer = GetComponent<engine::SpriteTrail>();
    engine::SpriteTrail* trail = m_trailRenderer.get();
    if (trail) {
        if (const engine::SpriteRenderer* sprite = m_renderer.get())
            trail->SetSortingOrder(sprite->sortingOrder - 1);
        trail->SetEmitting(false);
    }
    zuAutoDestroyBehaviour::Awake();
}

// The rotation argument is ignored, as the angle comes from _dir. _dir is not normalised, so its
// length scales the speed: length 2 at m_speed 5 moves 10 units per second.
void BulletGun::Shoot(engine::Vector3 _pos, engine::Vector3, engine::Vector3 _dir, double _attack) {
    transform()->SetPosition(_pos);
    transform()->SetEulerAngles({0, 0, UpAngle(_dir)});
    m_attackValue = _attack;
    m_velocity = _dir * m_speed;
    // A reused bullet may have ended its last flight transparent with its timer run out, so alpha,
    // timer and flag start over together.
    if (engine::SpriteRenderer* sprite = m_renderer.get()) sprite->color.a = 1;
    m_elaspedTime = 0;
    m_fading = false;
}

void BulletGun::SetValidTrail(bool _enable) {
    engine::SpriteTrail* trail = m_trailRenderer.get();
    if (trail && trail->emitting() != _enable) trail->SetEmitting(_enable, trail->color());
}

bool BulletGun::trailOn() const {
    const engine::SpriteTrail* trail = m_trailRenderer.get();
    return trail && trail->emitting();
}

void BulletGun::SetSubBullet(int _index, BulletGun* _obj) {
    if (_index < 0 || _index >= kSubBulletNum) return;
    m_bulletSub[_index] = _obj;
    if (_obj) _obj->m_mainBullet = this;
}

BulletGun* BulletGun::subBullet(int _index) const {
    return _index >= 0 && _index < kSubBulletNum ? m_bulletSub[_index].get() : nullptr;
}

void BulletGun::SetSpriteColor(engine::Color _color) {
    if (engine::SpriteRenderer* sprite = m_spriteRenderer.get()) sprite->color = _color;
    // The trail fades its copies by itself; its colour is where they start.
    if (engine::SpriteTrail* trail = m_trailRenderer.get())
        trail->SetEmitting(trail->emitting(), {_color.r, _color.g, _color.b, kTrailAlpha});
}

void BulletGun::Update() {
    transform()->SetPosition(transform()->position() + m_velocity * engine::Time::deltaTime());
    if (m_fading) {
        m_elaspedTime += engine::Time::deltaTime();
        // After 0.05 s of a 0.1 s fade k is 0.5 and alpha 0.5. A fade time of zero or less
        // finishes at once instead of dividing by it.
        const float k = m_fadeTime > 0 ? std::min(1.0f, m_elaspedTime / m_fadeTime) : 1.0f;
        if (engine::SpriteRenderer* sprite = m_renderer.get()) sprite->color.a = 1 - k;
        if (k >= 1) {
            m_fading = false;
            ReturnToPool();
            return;
        }
    }
    zuAutoDestroyBehaviour::Update();
}

void BulletGun::OnTriggerEnter(engine::Collider2D& other) {
    // A fading bullet still moves and touches colliders, but must not deal damage again.
    if (m_fading || !isEnable()) return;
    auto* target = other.gameObject()->GetComponent<IDamageable>();
    if (!target) return;
    if (target->OnDamage(m_attackValue, AttackCharacterType::captain)) {
        if (engine::GameObject* effect = VfxPlayManager::InstantiateVFX(kHitEffect)) {
            effect->transform()->SetPosition(transform()->position());
            const engine::SpriteRenderer* sprite = m_renderer.get();
            if (auto* particles = effect->GetComponent<engine::ParticleSystem>(); particles && sprite)
                particles->SetStartColor(sprite->color);
        }
        // This has to come before the return to the pool, because OnDisable empties the side
        // bullet slots.
        FadeSubBullets();
        ReturnToPool();
        return;
    }
    // Without a sprite there is nothing to fade, so a refused bullet flies on and can still hit.
    if (m_renderer) {
        m_fading = true;
        FadeSubBullets();
    }
}

void BulletGun::FadeSubBullets() {
    for (const engine::Ref<BulletGun>& sub : m_bulletSub)
        if (BulletGun* bullet = sub.get()) bullet->OnFade();
}

void BulletGun::ReturnToPool() {
    if (zuSystem::zuPrefabFactory* factory = zuSystem::zuPrefabFactory::Instance())
        factory->Destroy(gameObject(), false);
    else if (!gameObject()->IsPendingDestroy())
        engine::Destroy(gameObject());
}

void BulletGun::Unlink(const BulletGun* _sub) {
    for (engine::Ref<BulletGun>& sub : m_bulletSub)
        if (sub.get() == _sub) sub = nullptr;
}

// Back in the pool: no link may outlive this flight, or a reused bullet would fade with a stranger.
void BulletGun::OnDisable() {
    for (engine::Ref<BulletGun>& sub : m_bulletSub) {
        // The side bullet may have been linked to another main bullet since, and that newer link
        // must survive.
        if (BulletGun* bullet = sub.get(); bullet && bullet->m_mainBullet.get() == this)
            bullet->m_mainBullet = nullptr;
        sub = nullptr;
    }
    if (BulletGun* main = m_mainBullet.get()) main->Unlink(this);
    m_mainBullet = nullptr;
    zuAutoDestroyBehaviour::OnDisable();
}

}  // namespace zuGame
