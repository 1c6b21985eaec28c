#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Moves the laid-out rectangles of the object and of the laid-out objects under it.
void Shift(GameObject& go, Vector2 inCanvas, Vector2 onScreen) {
    if (auto* rt = go.GetComponent<RectTransform>()) {
        const Rect r = rt->rect(), s = rt->screenRect();
        rt->SetLaidOut({r.x + inCanvas.x, r.y + inCanvas.y, r.width, r.height},
                       {s.x + onScreen.x, s.y + onScreen.y, s.width, s.height}, rt->laidOutBy());
    }
    for (Transform* child : go.transform()->children())
        if (child->gameObject()->activeInHierarchy()) Shift(*child->gameObject(), inCanvas, onScreen);
}

}  // namespace

void RectTransform::SetMotionOffset(Vector2 v) {
    if (v == m_motionOffset) return;
    const Vector2 d = v - m_motionOffset;
    m_motionOffset = v;
    // Before its first layout there is nothing to move: that pass places it with the offset. Back
    // at rest, a pass puts it exactly where it was, without the float noise of the moves.
    if (m_laidOutBy == 0 || v == Vector2{}) {
        transform()->TouchLayout();
        return;
    }
    // As a pass would place it: the offset is in the parent's pixels, which the layout scales.
    const Vector2 inCanvas{d.x * m_canvasScale.x, d.y * m_canvasScale.y};
    Shift(*gameObject(), inCanvas, {inCanvas.x * m_screenScale.x, inCanvas.y * m_screenScale.y});
    transform()->TellLayoutMoved();
}

void RectTransform::WriteJson(nlohmann::ordered_json& out) const {
    Component::WriteJson(out);
    out["anchorMin"] = {m_anchorMin.x, m_anchorMin.y};
    out["anchorMax"] = {m_anchorMax.x, m_anchorMax.y};
    out["pivot"] = {m_pivot.x, m_pivot.y};
    out["anchoredPosition"] = {m_anchoredPosition.x, m_anchoredPosition.y};
    out["sizeDelta"] = {m_sizeDelta.x, m_sizeDelta.y};
}

}  // namespace engine
