#pragma once
// The captain ship's blaster: one bullet per shot, in the equipped bullet module's style and
// colour. The three-way style adds two harmless side bullets at +-10 degrees that fade when the
// main bullet lands.
#include "characters/weapons/GunBulletType.h"
#include "characters/weapons/WeaponBase.h"
#include "engine/core/Math.h"

namespace zuGame {

class WeaponGun : public WeaponBase {
public:
    // Called at the shot event of the ship's attack or tap animation: the muzzle's world position,
    // the ship's world Euler angles and its unit shot direction.
    void OnShoot(GunBulletType _bulletType, engine::Vector3 _basePos, engine::Vector3 _rot,
                 engine::Vector3 _dir);

    engine::Color bulletColor() const { return m_bulletColor; }
    void bulletColor(engine::Color _color) { m_bulletColor = _color; }

    engine::Color m_bulletColor{0, 0, 0, 0};
    // The side bullets' turn about z, + and -.
    engine::Vector3 m_3wayEulerAngle{0, 0, 10};

protected:
    void Awake() override;
};

}  // namespace zuGame
