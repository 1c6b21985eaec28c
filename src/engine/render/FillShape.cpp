/*
 * Cuts the unit square down to the part a fill shows, as an outline that can be drawn as a
 * triangle fan from its first point. Straight wipes return early with four corners. Radial fills
 * choose a centre, a start angle and a span, then cast rays from the centre to the square's sides.
 */
#include "engine/render/FillShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Where the ray from `c` at `degrees` leaves the unit square.
Vector2 Boundary(Vector2 c, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float dx = std::cos(r), dy = std::sin(r);
    float t = 1e9f;
    // The nearest side the ray heads for wins. The thresholds matter: from (0, 0) at 90 degrees
    // the cosine comes out near -4e-8, and dividing by it would give t = 0, collapsing the point
    // onto the corner.
    if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

}  // namespace

std::vector<Vector2> FillShape::Polygon(const DrawFill& fill) {
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0) return {};
    // Wraps negative origins too, so -1 becomes 3 and the tables below stay in range.
    const int origin = ((fill.origin % 4) + 4) % 4;
    switch (fill.method) {
        case FillMethod::Horizontal: {
            const float x0 = origin == 1 ? 1 - amount : 0, x1 = origin == 1 ? 1 : amount;
            return {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
        }
        case FillMethod::Vertical: {
            const float y0 = origin == 1 ? 1 - amount : 0, y1 = origin == 1 ? 1 : amount;
            return {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
        }
        default:
            break;
    }
    Vector2 centre{0.5f, 0.5f};
    float low = 0, span = 360;  // the sweep's range, counter-clockwise from `low`
    float start = 0;
    if (fill.method == FillMethod::Radial90) {
        static constexpr Vector2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static constexpr float kLow[] = {0, 270, 180, 90};
        centre = kCorners[origin];
        low = kLow[origin];
        span = 90;
    } else if (fill.method == FillMethod::Radial180) {
        static constexpr Vector2 kEdges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr float kLow[] = {0, 270, 180, 90};
        centre = kEdges[origin];
        low = kLow[origin];
        span = 180;
    }
    if (fill.method == FillMethod::Radial360) {
        static constexpr float kStart[] = {270, 0, 90, 180};
        start = kStart[origin];
    } else {
        start = fill.clockwise ? low + span : low;
    }
    // The fan's boundary: both ends of the sweep and every corner it passes, so no corner is cut.
    const float sweep = span * amount * (fill.clockwise ? -1.0f : 1.0f);
    std::vector<float> turns{0, 1};
    for (Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        const Vector2 d = corner - centre;
        if (std::abs(d.x) < 1e-6f && std::abs(d.y) < 1e-6f) continue;
        const float angle = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
        // Degrees from the start in the sweep's direction; adding 720 keeps fmod's input positive.
        // Radial360 from the bottom, counter-clockwise at 0.25, starts at 270 and sweeps 90:
        // corner (1, 0) at -45 gives 405, so 45, and enters at turn 0.5.
        float along = std::fmod((angle - start) * (fill.clockwise ? -1.0f : 1.0f) + 720.0f, 360.0f);
        // A corner exactly at the end is left to turn 1; one at the start only repeats a point,
        // which adds an empty triangle.
        if (along < std::abs(sweep)) turns.push_back(along / std::abs(sweep));
    }
    std::sort(turns.begin(), turns.end());
    std::vector<Vector2> fan{centre};
    for (float t : turns) fan.push_back(Boundary(centre, start + sweep * t));
    return fan;
}

}  // namespace engine
