#pragma once
// An axis-aligned box in world space. A 2D collider's bounds lie in its object's z plane (z extent 0).
#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
