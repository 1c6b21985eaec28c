#pragma once
// A value kept for the last input it was worked out from, compared bit for bit: for the angles
// whose input often repeats exactly (a ship or an enemy's box standing still, a drone stepping
// along the same rounded direction) while each costs a library arc tangent.
#include <bit>
#include <cstdint>

#include "engine/core/Math.h"

namespace zuGame {

template <class Bits, class Value>
struct KeptForInput {
    Bits input{};
    bool known = false;
    Value value{};
    template <class Compute>
    const Value& Get(Bits _input, Compute _compute) {
        if (!known || input != _input) {
            input = _input;
            known = true;
            value = _compute();
        }
        return value;
    }
};

// The bits of a direction's x and y, the input of an angle that reads only those.
inline std::uint64_t XYBits(engine::Vector3 _v) {
    return std::uint64_t{std::bit_cast<std::uint32_t>(_v.x)} << 32 | std::bit_cast<std::uint32_t>(_v.y);
}

}  // namespace zuGame
