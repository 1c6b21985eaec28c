#pragma once
// Small direction helpers shared by the projectiles and the characters' aim.
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace zuGame::steering {

// The z Euler angle in [0, 360) of the turn that brings the world up axis onto `v`, growing
// counterclockwise; 0 for a zero vector.
inline float AngleOf(engine::Vector3 v) {
    if (v.x == 0 && v.y == 0) return 0;
    float deg = std::atan2(-v.x, v.y) / engine::math::kDeg2Rad;
    if (deg < 0) deg += 360;
    if (deg >= 360) deg -= 360;
    return deg;
}

// Turns the object to the world z angle `eulerZ`, its x and y angles kept. The world angles keep
// the local x and y, so the placement needs no read.
inline void TurnTo(engine::Transform& t, float eulerZ) {
    const engine::Vector3 local = t.localEulerAngles();
    t.SetEulerAngles({local.x, local.y, eulerZ});
}

// The object's up axis for a z Euler angle in degrees.
inline engine::Vector3 UpAxis(float eulerZ) {
    const float r = eulerZ * engine::math::kDeg2Rad;
    return {-std::sin(r), std::cos(r), 0};
}

// `local` turned by `eulerZ` degrees about z, then mirrored in x when the object is turned half
// round about y (as a character facing the other way is).
inline engine::Vector3 TurnDirection(engine::Vector3 local, float eulerZ, bool mirrored) {
    const float r = eulerZ * engine::math::kDeg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    engine::Vector3 v{local.x * c - local.y * s, local.x * s + local.y * c, local.z};
    if (mirrored) v.x = -v.x;
    return v;
}

// A difference of angles brought into (-180, 180].
inline float WrapSigned(float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg > 180) deg -= 360;
    if (deg <= -180) deg += 360;
    return deg;
}

}  // namespace zuGame::steering
