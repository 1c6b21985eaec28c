/*
 * Runs one drone as a coroutine: Move places it and starts Dashes, which for each attack waits,
 * picks a target, calls DashStep once a frame until it returns true, and then calls ShootAtEnemy.
 * The steps share m_targetPos and m_speed, so Dashes sets both before the first DashStep of a
 * dash. m_moving is true from Move until the sequence ends or the object is disabled.
 */
#include "characters/weapons/WeaponFunnel.h"

#include <algorithm>

#include "characters/projectiles/ProjectileHit.h"
#include "characters/projectiles/Steering.h"
#include "characters/weapons/FunnelLaunch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/zuCoroutineHelper.h"
#include "framework/zuGameObjectHelper.h"
#include "rules/GRCaptain.h"
#include "rules/GRStage.h"
#include "stage/SoundManager.h"

namespace zuGame {

void WeaponFunnel::Move(engine::Vector3 _pos, engine::Vector3 _rot, int _attackNum,
                        engine::GameObject* _bulletParent) {
    m_bulletParent = _bulletParent;
    transform()->SetPosition(_pos);
    transform()->SetEulerAngles(_rot);
    m_attackNum = static_cast<float>(_attackNum);
    m_moving = true;
    // Started last, since Dashes reads m_attackNum and may clear m_moving; setting the flag
    // afterwards could undo that.
    StartSequence(Dashes(this));
}

void WeaponFunnel::OnDisable() {
    // Back in the pool (or taken off at a warp): no launch waits on it any more.
    m_moving = false;
}

bool WeaponFunnel::DashStep(float _dt) {
    engine::Transform* t = transform();
    const engine::Vector3 from = t->position();
    const engine::Vector3 d = (m_targetPos - from).Normalized();
    // The kept angle is keyed on the x and y of d, so anything else the angle comes to depend on
    // must join the key.
    steering::TurnTo(*t, m_dashAngle.Get(XYBits(d), [d] { return steering::AngleOf(d); }));
    // Turning keeps the place: the first read stands.
    t->SetPosition(from + d * (m_speed * _dt));
    // Once the step overshoots, the directions before and after it are opposite and their dot
    // product is negative: with the target 0.1 ahead and a step of 0.16 it is -1.
    const engine::Vector3 after = (m_targetPos - t->position()).Normalized();
    if (d.x * after.x + d.y * after.y + d.z * after.z <= 0) {
        // Snapping back removes the overshoot before the turn to the enemy is measured from this
        // place.
        t->SetPosition(m_targetPos);
        steering::TurnTo(*t, steering::AngleOf(GRStage::spawnEnemyPos() - t->position()));
        return true;
    }
    // Growth is in proportion to the speed itself: 4 with accelSpeed 0.25 and a 0.02 s frame
    // becomes 4.02. A speed of 0 would stay 0.
    m_speed = std::min(maxSpeed, m_speed + m_speed * accelSpeed * _dt);
    m_rotateDelay = std::max(0.0f, m_rotateDelay - _dt);
    return false;
}

void WeaponFunnel::ShootAtEnemy() {
    SoundManager::Play(SoundDataID::CrewComboFunnelBulletSE);
    // The muzzle is optional; without one the bullet starts at the drone's own position.
    const engine::GameObject* muzzle = muzzlePoint.get();
    const engine::Vector3 from = muzzle ? muzzle->transform()->position() : transform()->position();
    const engine::Vector3 toEnemy = GRStage::spawnEnemyPos() - transform()->position();
    if (engine::GameObject* bullet =
            Shoot(from, transform()->eulerAngles(), toEnemy, GRCaptain::crewComboSpecialAtk(), true))
        zuSystem::zuGameObjectHelper::SetParent(bullet, m_bulletParent.get(), true);
}

engine::Sequence WeaponFunnel::Dashes(engine::Ref<WeaponFunnel> _self) {
    // A drone that cannot move would never reach its point: it goes back at once.
    if (_self->initialSpeed <= 0) {
        _self->m_moving = false;
        projectile::ReturnToPool(*_self->gameObject());
        co_return;
    }
    for (int a = 0; _self && a < _self->m_attackNum; ++a) {
        co_await zuSystem::zuCoroutineHelper::s_waitForSeconds_02;
        co_await zuSystem::zuCoroutineHelper::s_waitForSeconds_01;
        WeaponFunnel* self = _self.get();
        // The drone may be destroyed during a wait, so the reference is read again after it and
        // before members are touched.
        if (!self) co_return;
        self->m_rotateDelay = self->rotateDelay;
        self->m_speed = self->initialSpeed;
        FunnelLaunch::ComputeMovePos(self->transform()->position(), self->m_targetPos);
        SoundManager::Play(SoundDataID::CrewComboFunnelSE);
        while (_self && !_self->DashStep(engine::Time::deltaTime())) co_await engine::NextFrame{};
        if (!_self) co_return;
        co_await engine::NextFrame{};
        if (!_self) co_return;
        _self->ShootAtEnemy();
        co_await zuSystem::zuCoroutineHelper::s_waitForSeconds_01;
    }
    co_await zuSystem::zuCoroutineHelper::s_waitForSeconds_02;
    co_await zuSystem::zuCoroutineHelper::s_waitForSeconds_01;
    if (WeaponFunnel* self = _self.get()) {
        self->m_moving = false;
        projectile::ReturnToPool(*self->gameObject());
    }
}

}  // namespace zuGame
