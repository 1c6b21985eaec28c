#pragma once
// The corners of an upright rectangle in world space: the characters' drag range and the spots'
// spawn areas.
#include "engine/core/Math.h"

namespace zuGame {

struct MoveRange {
    engine::Vector3 min;
    engine::Vector3 max;
};

}  // namespace zuGame
