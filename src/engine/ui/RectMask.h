#pragma once
// Clips what its object and the objects under it draw, and where they can be hit, to its rect
// transform's rectangle (a scroll view's viewport, a cut-out's window).
#include "engine/core/Component.h"

namespace engine {

class RectMask final : public Component {};

}  // namespace engine
