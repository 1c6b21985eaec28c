/*
 * Scales the box per axis; absolute values keep its half size from going negative, while the
 * centre is mirrored.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

Collider2D::Shape BoxCollider2D::ScaledShape(Vector2 scale) const {
    Shape shape;
    shape.center = {offset().x * scale.x, offset().y * scale.y};
    shape.halfSize = {std::abs(m_size.x * scale.x) / 2, std::abs(m_size.y * scale.y) / 2};
    return shape;
}

}  // namespace engine
