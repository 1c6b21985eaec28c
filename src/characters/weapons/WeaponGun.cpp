/*
 * Fires the captain's shot: Awake looks up the bullet colour and OnShoot puts it on the bullets it
 * launches. The main bullet goes first and carries the attack value; for ThreeWay, two more turned
 * by RotateZ are then tied to it through SetSubBullet.
 */
#include "characters/weapons/WeaponGun.h"

#include <cmath>

#include "characters/weapons/BulletGun.h"
#include "data/GDCaptainModule.h"
#include "data/GamedataManager.h"
#include "rules/GRCaptain.h"
#include "rules/GRCaptainModule.h"

namespace zuGame {
namespace {

// Turns counterclockwise for positive degrees and keeps z: (0, 1, 0) by 10 gives about (-0.17,
// 0.98, 0).
engine::Vector3 RotateZ(engine::Vector3 _v, float _degrees) {
    const float r = _degrees * engine::math::kDeg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {_v.x * c - _v.y * s, _v.x * s + _v.y * c, _v.z};
}

}  // namespace

void WeaponGun::Awake() {
    const GRCaptainModule::Module bullet = GRCaptainModule::GetEquipModuleBullet();
    // With no table or no equipped bullet module, m_bulletColor keeps the value it had.
    if (const GDCaptainModule* table = GamedataManager::GDCaptainModule(); table && bullet)
        m_bulletColor = table->GetBulletColor(bullet->typeName);
}

void WeaponGun::OnShoot(GunBulletType _bulletType, engine::Vector3 _basePos, engine::Vector3 _rot,
                        engine::Vector3 _dir) {
    engine::GameObject* go = Shoot(_basePos, _rot, _dir, GRCaptain::captainAtk(false), false);
    BulletGun* main = go ? go->GetComponent<BulletGun>() : nullptr;
    if (!main) return;
    main->SetSpriteColor(m_bulletColor);
    if (_bulletType != GunBulletType::ThreeWay) {
        main->SetValidTrail(_bulletType == GunBulletType::Trail);
        return;
    }
    main->SetValidTrail(false);
    const float sides[2] = {m_3wayEulerAngle.z, -m_3wayEulerAngle.z};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* sideObject = Shoot(_basePos, _rot, RotateZ(_dir, sides[i]), 0, false);
        BulletGun* side = sideObject ? sideObject->GetComponent<BulletGun>() : nullptr;
        // A side bullet that could not be made leaves its slot unset and does not stop the other
        // one.
        if (!side) continue;
        side->SetValidTrail(false);
        side->SetSpriteColor(m_bulletColor);
        main->SetSubBullet(i, side);
    }
}

}  // namespace zuGame
