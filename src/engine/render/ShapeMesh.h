#pragma once
// Flat-coloured triangles made once from simple outlines (polygons, circles, rectangles; convex ones
// as strips of narrow bands, concave ones ear-clipped), drawn in one geometry call. Each point
// carries one colour per skin, so changing the skin picks another row without building anything
// again; the drawing tint multiplies the colours.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class ShapeMesh {
public:
    // A mesh whose points carry `skins` colours each (at least one).
    explicit ShapeMesh(int skins = 1) : m_skins(skins > 0 ? skins : 1) {}

    // Adds the outline's inside, one colour per skin (`colors` holds skinCount() of them). False,
    // with nothing added, when the outline has fewer than three points, no area or crossing edges.
    bool AddPolygon(const std::vector<Vector2>& outline, const std::vector<Color>& colors);

    // Outlines of a circle (CircleCorners of its radius) and of an axis-aligned rectangle, about a
    // centre.
    static constexpr int kMinCircleCorners = 12, kMaxCircleCorners = 32;
    static int CircleCorners(float radius);
    static std::vector<Vector2> Circle(Vector2 centre, float radius);
    static std::vector<Vector2> Rectangle(Vector2 centre, float width, float height);

    bool empty() const { return m_indices.empty(); }
    int skinCount() const { return m_skins; }
    const std::vector<Vector2>& points() const { return m_points; }
    // Three per triangle, into points(), in the order the shapes were added (later ones on top).
    const std::vector<int>& indices() const { return m_indices; }
    // One colour per point for that skin (clamped to the skins there are).
    const Color* ColorsOf(int skin) const;
    // Whether every colour of that skin is fully opaque.
    bool OpaqueIn(int skin) const { return m_opaque[Row(skin)]; }

private:
    std::size_t Row(int skin) const;

    int m_skins;
    std::vector<Vector2> m_points;
    std::vector<int> m_indices;
    // Per skin, a row of one colour per point.
    std::vector<std::vector<Color>> m_colors =
        std::vector<std::vector<Color>>(static_cast<std::size_t>(m_skins));
    std::vector<bool> m_opaque = std::vector<bool>(static_cast<std::size_t>(m_skins), true);
};

}  // namespace engine
