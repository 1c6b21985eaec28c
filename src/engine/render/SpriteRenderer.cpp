/*
 * Adds one world-space item to the draw list for a sprite that is active, enabled and not being
 * destroyed.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/DrawList.h"
#include "engine/core/GameObject.h"

namespace engine {

void SpriteRenderer::SubmitDraw(DrawList& list) {
    if (!isActiveAndEnabled() || IsPendingDestroy()) return;
    const Vector3 p = transform()->position();
    const Vector3 scale = transform()->lossyScale();
    // A mirrored object has a negative scale, yet the rectangle keeps a positive size: 0.3 at
    // scale -2 gives 0.6.
    const float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    DrawItem item;
    item.kind = DrawKind::Sprite;
    item.space = DrawSpace::World;
    item.orderInLayer = sortingOrder;
    item.rect = {p.x - w * 0.5f, p.y - h * 0.5f, w, h};
    item.color = color;
    item.sprite = sprite.get();
    item.label = label;
    list.Add(item);
}

}  // namespace engine
