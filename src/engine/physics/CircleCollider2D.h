#pragma once
// A circle collider of `radius` local units around `offset`; a non-uniform scale takes the larger axis.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return m_radius; }
    void SetRadius(float radius) {
        m_radius = radius;
        ShapeChanged();
    }

    Shape ScaledShape(Vector2 scale) const override;

private:
    float m_radius = 0.5f;
};

}  // namespace engine
