#pragma once
// The hit every projectile delivers: the damage goes to the `IDamageable` on the object of the
// collider it entered; the effect (and sound) belong to the projectile.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "stage/AttackCharacterType.h"
#include "stage/IDamageable.h"

namespace zuGame::projectile {

// None when the object carries no damage receiver.
inline IDamageable* DamageableOf(engine::Collider2D& _other) {
    return _other.gameObject()->GetComponent<IDamageable>();
}

// Gives the object back to the factory (pooled copies idle); destroys it without a factory.
void ReturnToPool(engine::GameObject& _go);

// Makes the named effect at the position; nothing for an empty name.
void PlayHitEffect(const std::string& _name, engine::Vector3 _pos);

}  // namespace zuGame::projectile
