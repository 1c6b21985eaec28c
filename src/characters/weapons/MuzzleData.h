#pragma once
// A launch point of a combo launcher: an offset in the ship's local space and Euler angles
// (degrees) added to the ship's world angles.
#include "engine/core/Math.h"

namespace zuGame {

struct MuzzleData {
    engine::Vector3 position{};
    engine::Vector3 angles{};
};

}  // namespace zuGame
