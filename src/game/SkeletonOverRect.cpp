/*
 * Stands a skeleton at the centre of a UI rectangle in late update: it takes the rectangle's
 * screen corners through the main camera to world points, places and scales the skeleton from
 * them, and skips the work while neither the rectangle nor the camera's position has changed.
 */
#include "game/SkeletonOverRect.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace zuGame {

void SkeletonOverRect::LateUpdate() {
    const engine::RectTransform* area = m_area.get();
    engine::SkeletonAnimation* skeleton = m_skeleton.get();
    const engine::Camera* camera = engine::Camera::main();
    if (!area || !skeleton || !camera) return;
    const engine::Rect canvasRect = area->rect();
    const engine::Rect r = area->screenRect();
    if (canvasRect.width <= 0) return;
    // Most frames neither the rectangle nor the view moved.
    const engine::Vector3 eye = camera->transform()->position();
    if (m_placed && r == m_placedOver && eye == m_placedSeenFrom) return;
    m_placed = true;
    m_placedOver = r;
    m_placedSeenFrom = eye;
    const engine::Vector3 low = camera->ScreenToWorldPoint({r.x, r.y, 0});
    const engine::Vector3 high = camera->ScreenToWorldPoint({r.x + r.width, r.y + r.height, 0});
    // World units per canvas pixel, times the canvas pixels wanted per skeleton unit. A rectangle
    // 200 canvas pixels wide that spans 2 world units gives 2 / 200 * 100 = 1.
    const float scale = (high.x - low.x) / canvasRect.width * m_pixelsPerUnit;
    engine::Transform* t = skeleton->transform();
    t->SetPosition({(low.x + high.x) / 2, (low.y + high.y) / 2, 0});
    t->SetLocalScale({scale, scale, 1});
    if (!m_inFrontOfCanvas) return;
    if (const auto* canvas = area->gameObject()->GetComponentInParent<engine::Canvas>())
        skeleton->SetDrawCanvasOrder(canvas->rootCanvas()->sortingOrder);
}

}  // namespace zuGame
