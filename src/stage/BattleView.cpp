#include "stage/BattleView.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace zuGame {
namespace {

constexpr float kReferenceHeight = engine::Canvas::kReferenceSize.y;

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void BattleView::Start() {
    m_camera = GetComponent<engine::Camera>();
    if (!m_camera) return;
    m_restSize = m_camera->orthographicSize();
    m_restPosition = transform()->position();
    for (const engine::Ref<engine::Transform>& fixed : m_screenFixed)
        if (engine::Transform* t = fixed.get()) m_fixed.push_back({fixed, t->position(), t->localScale()});
}

float BattleView::FieldBottom() const {
    return m_restPosition.y + (kBandBottom / kReferenceHeight - 0.5f) * 2 * m_restSize;
}

engine::Rect BattleView::Field() const {
    const float halfWidth = m_restSize * m_camera->aspect();
    const float bottom = FieldBottom();
    const float top = m_restPosition.y + (kBandTop / kReferenceHeight - 0.5f) * 2 * m_restSize;
    return {m_restPosition.x - halfWidth, bottom, 2 * halfWidth, top - bottom};
}

void BattleView::LateUpdate() {
    if (!m_camera || m_restSize <= 0) return;
    const float height = static_cast<float>(engine::Screen::height());
    if (height <= 0) return;
    // The band in screen pixels: from the top HUD down to the page's top edge or, lower, the HUD
    // over the footer. The page's rectangle is the one laid out last frame.
    const float scale = height / kReferenceHeight;
    const float top = kBandTop * scale;
    float bottom = kBandBottom * scale;
    if (const engine::RectTransform* page = m_pageTop.get()) {
        const engine::Rect r = page->screenRect();
        bottom = std::max(bottom, r.y + r.height);
    }
    const float restBand = (kBandTop - kBandBottom) * scale;
    // Never nearer than at rest; a page over the whole band leaves the view as far back as it was.
    if (top - bottom > 1) m_zoom = std::max(1.0f, restBand / (top - bottom));
    // The field's bottom edge on the band's bottom edge.
    const float unit = height / (2 * m_restSize * m_zoom);
    const engine::Vector3 framed{m_restPosition.x, FieldBottom() - (bottom - height / 2) / unit,
                                 m_restPosition.z};
    const engine::Vector3 offset = framed - m_restPosition;
    transform()->SetPosition(transform()->position() - m_applied + offset);
    m_applied = offset;
    m_camera->SetOrthographicSize(m_restSize * m_zoom);
    const bool sameView = m_fixedPlaced && SameBits(framed, m_fixedFramed) && SameBits(m_zoom, m_fixedZoom);
    m_fixedPlaced = true;
    m_fixedFramed = framed;
    m_fixedZoom = m_zoom;
    for (Fixed& fixed : m_fixed) {
        engine::Transform* t = fixed.transform.get();
        if (!t) continue;
        // Placed for this view, and neither it nor a parent touched since: placing it again would
        // work out the same local position and scale it holds.
        if (sameView && t->placementStamp() == fixed.placedStamp) continue;
        const engine::Vector3 fromCamera = fixed.position - m_restPosition;
        t->SetPosition(
            {framed.x + fromCamera.x * m_zoom, framed.y + fromCamera.y * m_zoom, fixed.position.z});
        t->SetLocalScale({fixed.scale.x * m_zoom, fixed.scale.y * m_zoom, fixed.scale.z});
        fixed.placedStamp = t->placementStamp();
    }
}

}  // namespace zuGame
