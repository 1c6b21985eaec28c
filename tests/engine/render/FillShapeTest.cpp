/*
 * Checks the polygons FillShape cuts out of a unit square for a fill, without drawing anything. A
 * polygon's area must equal the fill amount, and two probe points tell where that area lies. Area
 * and Covers do the geometry on their own, so the expected results do not rest on the code under
 * test. Points are fractions of the square, with y up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/FillShape.h"

namespace {
using engine::DrawFill;
using engine::FillMethod;
using engine::Vector2;

// Area of a polygon given in order (the shoelace formula).
float Area(const std::vector<Vector2>& points) {
    // The modulo below joins the last point back to the first, and an empty polygon gives 0. The
    // sum is negative when the points run clockwise, so the sign is dropped on return. A strip 0.3
    // wide and 1 high sums to 0.6 and returns 0.3.
    float twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

bool Covers(const std::vector<Vector2>& fan, Vector2 p) {
    // Inside one of the fan's triangles (both shapes are fans from their first point).
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vector2 a = fan[0], b = fan[i], c = fan[i + 1];
        auto side = [](Vector2 u, Vector2 v, Vector2 w) {
            return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
        };
        // A point inside lies on the same side of the three edges, whichever way round the fan
        // runs. Zero counts as inside, which the three-quarter case relies on: its shown point
        // (0.5, 0.9) sits on the border of the part that shows.
        const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

TEST(FillShapeTest, TheShownAreaIsTheFillAmountAndItGrowsFromTheOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 shown, hidden;  // a point that shows and one that does not
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
        {FillMethod::Horizontal, 1, true, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
        {FillMethod::Vertical, 0, true, 0.5f, {0.5f, 0.2f}, {0.5f, 0.8f}},
        {FillMethod::Vertical, 1, true, 0.5f, {0.5f, 0.8f}, {0.5f, 0.2f}},
        // From the bottom, clockwise (seen with y up): the lower-left quarter first.
        {FillMethod::Radial360, 0, true, 0.25f, {0.2f, 0.2f}, {0.8f, 0.2f}},
        {FillMethod::Radial360, 0, false, 0.25f, {0.8f, 0.2f}, {0.2f, 0.2f}},
        {FillMethod::Radial360, 2, true, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
        {FillMethod::Radial360, 1, true, 0.75f, {0.5f, 0.9f}, {0.9f, 0.9f}},
        {FillMethod::Radial180, 0, true, 0.5f, {0.2f, 0.6f}, {0.8f, 0.6f}},
        {FillMethod::Radial90, 0, false, 0.5f, {0.9f, 0.2f}, {0.2f, 0.9f}},
    };
    for (const Case& c : cases) {
        DrawFill fill;
        fill.method = c.method;
        fill.origin = c.origin;
        fill.clockwise = c.clockwise;
        fill.amount = c.amount;
        const auto shape = engine::FillShape::Polygon(fill);
        const auto label = ::testing::Message() << "method " << static_cast<int>(c.method) << " origin "
                                                << c.origin << (c.clockwise ? " cw " : " ccw ") << c.amount;
        // The area alone would accept the right amount grown from the wrong edge. An amount of 0.3
        // from origin 1 must cover x from 0.7 to 1, so 0.9 shows and 0.5 does not.
        EXPECT_NEAR(Area(shape), c.amount, 1e-4f) << label;
        EXPECT_TRUE(Covers(shape, c.shown)) << label;
        EXPECT_FALSE(Covers(shape, c.hidden)) << label;
    }
}

TEST(FillShapeTest, NothingShowsAtZeroAndEverythingAtOne) {
    DrawFill fill;
    fill.method = FillMethod::Radial360;
    fill.amount = 0;
    EXPECT_TRUE(engine::FillShape::Polygon(fill).empty());
    fill.amount = 1;
    EXPECT_TRUE(engine::FillShape::IsFull(fill));
    EXPECT_NEAR(Area(engine::FillShape::Polygon(fill)), 1, 1e-4f);
}

}  // namespace
