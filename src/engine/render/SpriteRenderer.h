#pragma once
// A world sprite centred on its object, `size` world units at unit scale: its sprite's pixels
// stretched over it, tinted by its colour, or without a sprite a placeholder in its colour.
// Switching the component off hides it without touching the object.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/DrawSource.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer final : public Behaviour, public DrawSource {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white();
    // World size at unit scale.
    Vector2 size{0.3f, 0.3f};
    int sortingOrder = 0;
    // Printed on the placeholder.
    std::string label;

    void SubmitDraw(DrawList& list) override;
};

}  // namespace engine
