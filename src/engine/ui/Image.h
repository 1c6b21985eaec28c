#pragma once
// A UI image on a canvas: a sprite (or, without one, a plain rectangle) in a colour, filling its
// rect transform, cut by its fill when `type` is Filled. Drawn and hit by its canvas.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/DrawList.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;

class Image final : public Behaviour {
public:
    enum class Type { Simple, Filled };

    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // See FillShape.h for what each origin means per method.
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Whether the image catches pointer hits.
    bool raycastTarget = true;

    float fillAmount() const { return m_fillAmount; }
    // Kept within 0..1.
    void SetFillAmount(float amount);
    // Sizes the rect transform to the sprite's pixels.
    void SetNativeSize();

    // The fill as drawn (all of it for a Simple image).
    DrawFill fill() const;

private:
    float m_fillAmount = 1;
};

}  // namespace engine
