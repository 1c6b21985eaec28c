/*
 * Scales the centre per axis but the radius by the larger absolute scale: 0.5 at scale (-3, 2)
 * gives 1.5.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

Collider2D::Shape CircleCollider2D::ScaledShape(Vector2 scale) const {
    Shape shape;
    shape.circle = true;
    shape.center = {offset().x * scale.x, offset().y * scale.y};
    shape.radius = std::abs(m_radius) * std::max(std::abs(scale.x), std::abs(scale.y));
    return shape;
}

}  // namespace engine
