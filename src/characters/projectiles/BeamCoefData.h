#pragma once
// How one beam of a combo launch steers: its start blend towards the target, the seconds it flies
// straight first, and the turn added to it at launch. The beam launcher's tables hold one per beam.
#include "engine/core/Math.h"

namespace zuGame {

struct BeamCoefData {
    float coef = 0;
    float delay = 0;
    // Euler degrees.
    engine::Vector3 rotOffset{};
};

}  // namespace zuGame
