#pragma once
// What a weapon hands a new projectile: where it starts, its Euler angles (degrees), where it flies
// and the damage it carries.
#include "engine/core/Math.h"

namespace zuGame {

class IBullet {
public:
    virtual ~IBullet() = default;
    virtual void Shoot(engine::Vector3 _pos, engine::Vector3 _rot, engine::Vector3 _dir, double _attack) = 0;
};

}  // namespace zuGame
