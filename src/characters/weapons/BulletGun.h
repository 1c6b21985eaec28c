#pragma once
// The captain gun's projectile, pooled by the object-template factory. It flies straight, hits the
// first damageable trigger area it enters through `IDamageable`, and either explodes in the hit
// effect tinted with its colour or, when the hit is refused (a dead enemy, a side bullet's zero
// damage), fades out over 0.1 s while flying on. A main bullet of a three-way shot makes its two
// side bullets fade with it.
#include "characters/weapons/IBullet.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/fx/SpriteTrail.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/zuAutoDestroyBehaviour.h"

namespace zuGame {

class BulletGun : public zuSystem::zuAutoDestroyBehaviour, public IBullet, public engine::ITriggerHandler {
public:
    static constexpr const char* kHitEffect = "vfx_hit001";
    static constexpr int kSubBulletNum = 2;

    void Shoot(engine::Vector3 _pos, engine::Vector3 _rot, engine::Vector3 _dir, double _attack) override;
    void SetValidTrail(bool _enable);
    // Links a side bullet to this main bullet; either going back to its pool unlinks the pair.
    void SetSubBullet(int _index, BulletGun* _obj);
    void OnFade() { m_fading = true; }
    // The bullet colour; its trail takes it at alpha 0.45.
    void SetSpriteColor(engine::Color _color);

    double attackValue() const { return m_attackValue; }
    bool fading() const { return m_fading; }
    bool trailOn() const;
    BulletGun* subBullet(int _index) const;

    void OnTriggerEnter(engine::Collider2D& other) override;

    float m_speed = 5;
    float m_fadeTime = 0.1f;
    // Editor-set: the sprite that takes the bullet colour.
    engine::Ref<engine::SpriteRenderer> m_spriteRenderer;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void ReturnToPool();
    void FadeSubBullets();
    void Unlink(const BulletGun* _sub);

    engine::Ref<BulletGun> m_bulletSub[kSubBulletNum];
    // The main bullet a side bullet belongs to.
    engine::Ref<BulletGun> m_mainBullet;
    engine::Vector3 m_velocity;
    double m_attackValue = 0;
    engine::Ref<engine::SpriteRenderer> m_renderer;
    float m_elaspedTime = 0;
    bool m_fading = false;
    engine::Ref<engine::SpriteTrail> m_trailRenderer;
};

}  // namespace zuGame
