/*
 * Holds an image's fill settings and can fit its rect transform to the sprite.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN and both infinities become 0, so positive infinity empties the image instead of filling
    // it.
    m_fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0;
}

void Image::SetNativeSize() {
    auto* rect = GetComponent<RectTransform>();
    if (!sprite || !rect) return;
    const float w = static_cast<float>(sprite->width()), h = static_cast<float>(sprite->height());
    // The size delta that makes the rect that size, less what its anchors span of the parent (as
    // last laid out).
    Vector2 span;
    if (Transform* parent = transform()->parent())
        if (auto* parentRect = parent->gameObject()->GetComponent<RectTransform>()) {
            const Rect p = parentRect->rect();
            span = {(rect->anchorMax().x - rect->anchorMin().x) * p.width,
                    (rect->anchorMax().y - rect->anchorMin().y) * p.height};
        }
    // A 200 pixel wide sprite with anchors spanning all of a 750 wide parent gets 200 - 750 =
    // -550. With point anchors the span is 0 and the delta is the sprite's size.
    rect->SetSizeDelta({w - span.x, h - span.y});
}

DrawFill Image::fill() const {
    DrawFill f;
    // Other types keep the default DrawFill, whatever the fill fields hold.
    if (type != Type::Filled) return f;
    f.method = fillMethod;
    f.origin = fillOrigin;
    f.amount = m_fillAmount;
    f.clockwise = fillClockwise;
    return f;
}

}  // namespace engine
