#include "engine/ui/OverWorld.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// A hundredth of a canvas pixel.
constexpr float kStill = 0.01f;
}  // namespace

bool CentreOverWorldPoint(RectTransform& rect, Vector3 world) {
    const Camera* camera = Camera::main();
    const Transform* parentTransform = rect.transform()->parent();
    const RectTransform* parent =
        parentTransform ? parentTransform->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!camera || !parent) return false;
    // Screen pixels into the parent's canvas pixels, then the offset from the rectangle's anchor point.
    const Rect inCanvas = parent->rect();
    const Rect onScreen = parent->screenRect();
    if (onScreen.width <= 0 || inCanvas.width <= 0) return false;
    const float k = onScreen.width / inCanvas.width;
    const Vector3 screen = camera->WorldToScreenPoint(world);
    const Vector2 point{inCanvas.x + (screen.x - onScreen.x) / k, inCanvas.y + (screen.y - onScreen.y) / k};
    const Vector2 min = rect.anchorMin(), max = rect.anchorMax(), pivot = rect.pivot();
    const Vector2 anchor{inCanvas.x + inCanvas.width * (min.x + (max.x - min.x) * pivot.x),
                         inCanvas.y + inCanvas.height * (min.y + (max.y - min.y) * pivot.y)};
    const Vector2 size =
        rect.rect().width > 0 ? Vector2{rect.rect().width, rect.rect().height} : rect.sizeDelta();
    const Vector2 at{point.x - anchor.x + size.x * (pivot.x - 0.5f),
                     point.y - anchor.y + size.y * (pivot.y - 0.5f)};
    // The round trip through the camera leaves float noise as the camera moves (a shake): a rect
    // that stays where it was needs no new layout.
    const Vector2 was = rect.anchoredPosition();
    if (std::abs(at.x - was.x) >= kStill || std::abs(at.y - was.y) >= kStill) rect.SetAnchoredPosition(at);
    return true;
}

}  // namespace engine
