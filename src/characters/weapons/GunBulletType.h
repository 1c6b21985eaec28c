#pragma once
// The captain gun's bullet styles, chosen by the equipped bullet module's skin name.
#include <cstdint>

namespace zuGame {

enum class GunBulletType : std::int32_t { Normal = 0, Trail = 1, ThreeWay = 2 };

}  // namespace zuGame
