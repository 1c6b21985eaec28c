#pragma once
// The game's rounding to d >= 1 decimals: ties go toward zero (1.125 to 2 decimals gives 1.12), with
// 10^d a double-precision power. Whole-number rounding is std::nearbyint (ties to even).
#include <cmath>

namespace zuGame {

inline double RoundTiesTowardZero(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double x = value * scale;
    return (value >= 0 ? std::ceil(x - 0.5) : std::floor(x + 0.5)) / scale;
}

}  // namespace zuGame
