#pragma once
// UI rectangles placed over points of the world, as the main camera sees them.
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

// Sets the rectangle's anchored position so that its centre stands over the world point, through
// its parent's last layout; one already within a hundredth of a pixel of it stays. False, with
// nothing changed, without a main camera or a laid-out parent rectangle.
bool CentreOverWorldPoint(RectTransform& rect, Vector3 world);

}  // namespace engine
