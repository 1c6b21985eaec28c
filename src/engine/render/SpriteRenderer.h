#pragma once
// A world sprite centred on its object: its sprite's pixels at kUnitsPerPixel world units a pixel,
// or, without a sprite, a placeholder of `size` in its colour. Switching the component off hides
// it without touching the object.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/DrawSource.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer final : public Behaviour, public DrawSource {
public:
    static constexpr float kUnitsPerPixel = 0.01f;

    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white();
    // World size at unit scale when there is no sprite.
    Vector2 size{0.3f, 0.3f};
    int sortingOrder = 0;
    // Printed on the placeholder.
    std::string label;

    void SubmitDraw(DrawList& list) override;
};

}  // namespace engine
