#pragma once
// A rectangle collider: `size` in the object's local units around `offset`, turned with the object.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size() const { return m_size; }
    void SetSize(Vector2 size) {
        m_size = size;
        ShapeChanged();
    }

    Shape ScaledShape(Vector2 scale) const override;

private:
    Vector2 m_size{1, 1};
};

}  // namespace engine
