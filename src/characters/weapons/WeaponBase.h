#pragma once
// A component that makes projectiles from an object template through the object-template factory,
// puts them under the battle's bullet root (or under itself) and launches them through `IBullet`.
// It keeps nothing it shot: the projectiles belong to the factory's pools.
#include <cstddef>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace zuGame {

class WeaponBase : public engine::Behaviour {
public:
    // Editor-set: the projectile template's name (empty: nothing is shot), and whether projectiles
    // live under the battle's bullet root rather than under the weapon.
    std::string bulletPrefab;
    bool useBulletRootParent = true;

    // The new projectile's object, or none without a template.
    engine::GameObject* Shoot(engine::Vector3 _pos, engine::Vector3 _rot, engine::Vector3 _dir,
                              double _damage, bool ignoreParent);

protected:
    void Start() override;

    engine::Ref<engine::GameObject> m_bulletRoot;

private:
    // Where the last projectile kept its launcher among its components: copies of one template
    // keep them in the same order, so the search starts there.
    std::size_t m_bulletSlot = 0;
};

}  // namespace zuGame
