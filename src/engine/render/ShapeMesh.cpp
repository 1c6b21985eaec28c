#include "engine/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kEpsilon = 1e-6f;

float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<Vector2>& p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

// Whether the segments ab and cd cross or touch (collinear overlaps included).
bool SegmentsMeet(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > kEpsilon && d2 < -kEpsilon) || (d1 < -kEpsilon && d2 > kEpsilon)) &&
        ((d3 > kEpsilon && d4 < -kEpsilon) || (d3 < -kEpsilon && d4 > kEpsilon)))
        return true;
    auto onSegment = [](Vector2 p, Vector2 q, Vector2 r) {  // r on pq, given collinear
        return std::min(p.x, q.x) - kEpsilon <= r.x && r.x <= std::max(p.x, q.x) + kEpsilon &&
               std::min(p.y, q.y) - kEpsilon <= r.y && r.y <= std::max(p.y, q.y) + kEpsilon;
    };
    return (std::fabs(d1) <= kEpsilon && onSegment(c, d, a)) ||
           (std::fabs(d2) <= kEpsilon && onSegment(c, d, b)) ||
           (std::fabs(d3) <= kEpsilon && onSegment(a, b, c)) ||
           (std::fabs(d4) <= kEpsilon && onSegment(a, b, d));
}

bool EdgesCross(const std::vector<Vector2>& p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a corner; only the rest must keep apart.
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            if (SegmentsMeet(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= -kEpsilon && Cross(b, c, p) >= -kEpsilon && Cross(c, a, p) >= -kEpsilon;
}

bool Convex(const std::vector<Vector2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -kEpsilon) return false;
    return true;
}

// A convex outline as a strip zig-zagging down from its top corner: the software rasterizer walks
// each triangle's whole bounding box, and such narrow bands waste far less of it than a fan's long
// slivers do.
void Strip(const std::vector<Vector2>& p, std::vector<int>& out) {
    const int n = static_cast<int>(p.size());
    int top = 0;
    for (int i = 1; i < n; ++i)
        if (p[static_cast<std::size_t>(i)].y > p[static_cast<std::size_t>(top)].y) top = i;
    auto at = [&](int k) { return ((top + k) % n + n) % n; };
    // Corners taken so far run from `right` to `left` steps from the top (negative: clockwise).
    int left = 1, right = -1;
    out.insert(out.end(), {at(0), at(left), at(right)});
    for (bool fromLeft = true; left - right + 1 < n; fromLeft = !fromLeft) {
        if (fromLeft) {
            ++left;
            out.insert(out.end(), {at(left - 1), at(left), at(right)});
        } else {
            --right;
            out.insert(out.end(), {at(right + 1), at(left), at(right)});
        }
    }
}

// Ear clipping of a simple counter-clockwise outline; triangles as indices into it.
bool Triangulate(const std::vector<Vector2>& p, std::vector<int>& out) {
    std::vector<int> left(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) left[i] = static_cast<int>(i);
    while (left.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
            const int a = left[(i + left.size() - 1) % left.size()], b = left[i],
                      c = left[(i + 1) % left.size()];
            const float turn = Cross(p[a], p[b], p[c]);
            if (std::fabs(turn) <= kEpsilon) {
                // A corner on a straight edge adds no area.
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
            if (turn < 0) continue;
            bool empty = true;
            for (int k : left)
                if (k != a && k != b && k != c && InTriangle(p[k], p[a], p[b], p[c])) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.insert(out.end(), {a, b, c});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return false;
    }
    if (std::fabs(Cross(p[left[0]], p[left[1]], p[left[2]])) > kEpsilon)
        out.insert(out.end(), {left[0], left[1], left[2]});
    return true;
}

}  // namespace

bool ShapeMesh::AddPolygon(const std::vector<Vector2>& outline, const std::vector<Color>& colors) {
    if (colors.size() != static_cast<std::size_t>(m_skins)) return false;
    std::vector<Vector2> p;
    for (Vector2 v : outline)
        if (p.empty() || (v - p.back()).Magnitude() > kEpsilon) p.push_back(v);
    while (p.size() > 1 && (p.front() - p.back()).Magnitude() <= kEpsilon) p.pop_back();
    if (p.size() < 3) return false;
    const float area = SignedArea(p);
    if (std::fabs(area) <= kEpsilon || EdgesCross(p)) return false;
    if (area < 0) std::reverse(p.begin(), p.end());
    std::vector<int> triangles;
    if (Convex(p))
        Strip(p, triangles);
    else if (!Triangulate(p, triangles) || triangles.empty())
        return false;
    const int base = static_cast<int>(m_points.size());
    m_points.insert(m_points.end(), p.begin(), p.end());
    for (int i : triangles) m_indices.push_back(base + i);
    for (std::size_t s = 0; s < m_colors.size(); ++s) {
        m_colors[s].insert(m_colors[s].end(), p.size(), colors[s]);
        if (colors[s].a < 1) m_opaque[s] = false;
    }
    return true;
}

std::vector<Vector2> ShapeMesh::Circle(Vector2 centre, float radius) {
    std::vector<Vector2> outline;
    const int corners = CircleCorners(radius);
    for (int i = 0; i < corners; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(corners);
        outline.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return outline;
}

int ShapeMesh::CircleCorners(float radius) {
    // Every triangle costs the rasterizer its set-up: small circles stay round with fewer corners.
    // Clamped as a float: a radius too large for an int gets the most corners.
    const float corners = std::ceil(radius * 48);
    if (!(corners < static_cast<float>(kMaxCircleCorners))) return kMaxCircleCorners;
    return std::max(static_cast<int>(corners), kMinCircleCorners);
}

std::vector<Vector2> ShapeMesh::Rectangle(Vector2 centre, float width, float height) {
    const float w = width / 2, h = height / 2;
    return {{centre.x - w, centre.y - h},
            {centre.x + w, centre.y - h},
            {centre.x + w, centre.y + h},
            {centre.x - w, centre.y + h}};
}

std::size_t ShapeMesh::Row(int skin) const {
    return static_cast<std::size_t>(std::clamp(skin, 0, m_skins - 1));
}

const Color* ShapeMesh::ColorsOf(int skin) const {
    return m_colors[Row(skin)].data();
}

}  // namespace engine
