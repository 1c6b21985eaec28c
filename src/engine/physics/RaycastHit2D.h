#pragma once
// One hit of a ray query. The collider pointer is valid for the length of the calling code's step.
#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    // Zero for a collider that holds the ray's origin.
    Vector2 normal;
    float distance = 0;
};

}  // namespace engine
