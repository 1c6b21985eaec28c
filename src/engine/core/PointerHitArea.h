#pragma once
// A world-space rectangle that catches the pointer for its object: centred on the object, `size`
// world units scaled by the object's scale. Higher sorting orders are in front; at equal order the
// nearer z (smaller) wins.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PointerHitArea final : public Component {
public:
    Vector2 size{1, 1};
    int sortingOrder = 0;

    bool ContainsWorldPoint(Vector2 world) const;
};

}  // namespace engine
