#pragma once
// What a hit is delivered to. Projectiles look it up on the object of the collider they touch.
#include "stage/AttackCharacterType.h"

namespace zuGame {

class IDamageable {
public:
    virtual ~IDamageable() = default;
    // True when the hit was taken.
    virtual bool OnDamage(double _damage, AttackCharacterType _attackerType) = 0;
};

}  // namespace zuGame
