#pragma once
// A bone's placement as the bone operations report it.
#include "engine/core/Math.h"

namespace zuGame {

struct RigSRT {
    // World space.
    engine::Vector3 position;
    // (0, 0, the bone's own rotation relative to its parent bone, degrees).
    engine::Vector3 localEulerAngles;
    // (own x scale, own y scale, 1).
    engine::Vector3 localScale{1, 1, 1};
};

}  // namespace zuGame
