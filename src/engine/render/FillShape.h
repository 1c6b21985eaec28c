#pragma once
// The part of a unit square (0..1 on both axes, y up) that a fill shows: a quad for the horizontal
// and vertical wipes, a fan (centre first, then the boundary points along the sweep) for the radial
// ones. Empty when nothing shows. Radial fills sweep from their origin edge: Radial90 turns about
// the corner `origin` (0 lower left, 1 upper left, 2 upper right, 3 lower right), Radial180 about
// the middle of the edge `origin` (0 bottom, 1 left, 2 top, 3 right), Radial360 about the centre
// starting towards the edge `origin` (0 bottom, 1 right, 2 top, 3 left).
#include <vector>

#include "engine/core/DrawList.h"
#include "engine/core/Math.h"

namespace engine {

class FillShape {
public:
    // Whether the fill leaves the whole square showing (nothing to cut).
    static bool IsFull(const DrawFill& fill) { return fill.amount >= 1; }
    static std::vector<Vector2> Polygon(const DrawFill& fill);
};

}  // namespace engine
