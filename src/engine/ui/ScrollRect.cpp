#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Below this many screen pixels a second the glide stops.
constexpr float kStopSpeed = 1.0f;
// Content of one block (a page of text) has no rows: a notch moves it this share of the view.
constexpr float kBlockStepShare = 0.125f;

// The shift of the content along one axis that keeps it over the viewport.
float ClampShift(float shift, float contentMin, float contentSize, float viewMin, float viewSize,
                 bool alignMax) {
    const float toMaxEdge = (viewMin + viewSize) - (contentMin + contentSize);
    const float toMinEdge = viewMin - contentMin;
    if (contentSize < viewSize) return alignMax ? toMaxEdge : toMinEdge;
    return std::clamp(shift, toMaxEdge, toMinEdge);
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* rt = viewport.get()) return rt;
    return GetComponent<RectTransform>();
}

float ScrollRect::ScreenPerUnit() const {
    float k = Canvas::scaleFactor();
    RectTransform* rt = content.get();
    if (!rt) return k;
    Canvas* canvas = rt->gameObject()->GetComponentInParent<Canvas>();
    const Transform* root = canvas ? canvas->rootCanvas()->transform() : nullptr;
    for (const Transform* t = rt->transform()->parent(); t && t != root; t = t->parent())
        k *= t->localScale().x;
    return k;
}

Vector2 ScrollRect::Clamp(Vector2 position, bool* clampedX, bool* clampedY) const {
    RectTransform* rt = content.get();
    RectTransform* view = Viewport();
    if (!rt || !view) return position;
    if (Canvas* canvas = rt->gameObject()->GetComponentInParent<Canvas>()) canvas->Layout();
    const float k = ScreenPerUnit();
    if (k == 0) return rt->anchoredPosition();
    const Rect c = rt->screenRect(), v = view->screenRect();
    const Vector2 now = rt->anchoredPosition();
    Vector2 kept = now;
    if (horizontal) {
        const float wanted = (position.x - now.x) * k;
        const float shift = ClampShift(wanted, c.x, c.width, v.x, v.width, false);
        kept.x = now.x + shift / k;
        if (clampedX) *clampedX = shift != wanted;
    }
    if (vertical) {
        const float wanted = (position.y - now.y) * k;
        const float shift = ClampShift(wanted, c.y, c.height, v.y, v.height, true);
        kept.y = now.y + shift / k;
        if (clampedY) *clampedY = shift != wanted;
    }
    return kept;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    if (RectTransform* rt = content.get()) rt->SetAnchoredPosition(Clamp(position));
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A finger on a gliding list stops it.
    StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* rt = content.get();
    if (!rt) return;
    m_dragging = true;
    m_pointerStart = data.position;
    m_contentStart = m_lastPosition = rt->anchoredPosition();
    m_velocity = {};
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* rt = content.get();
    if (!m_dragging || !rt) return;
    const float k = ScreenPerUnit();
    if (k == 0) return;
    const Vector2 moved = (data.position - m_pointerStart) * (1 / k);
    SetContentAnchoredPosition({horizontal ? m_contentStart.x + moved.x : rt->anchoredPosition().x,
                                vertical ? m_contentStart.y + moved.y : rt->anchoredPosition().y});
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    m_dragging = false;
    if (!inertia) m_velocity = {};
}

Vector2 ScrollRect::RowStep() const {
    RectTransform* rt = content.get();
    RectTransform* view = Viewport();
    if (!rt || !view) return {};
    if (Canvas* canvas = rt->gameObject()->GetComponentInParent<Canvas>()) canvas->Layout();
    // A row is the distance from the first shown child to the next one further along (top to top,
    // left to left), so a layout's spacing and a grid's rows count as they lie on the screen. Rows
    // wrapped in one group (a grid in the list) are the group's children.
    const auto shown = [](const Transform* t) {
        std::vector<const Transform*> parts;
        for (const Transform* child : t->children())
            if (child->gameObject()->activeInHierarchy() &&
                child->gameObject()->GetComponent<RectTransform>())
                parts.push_back(child);
        return parts;
    };
    std::vector<const Transform*> rows = shown(rt->transform());
    while (rows.size() == 1) {
        std::vector<const Transform*> inner = shown(rows.front());
        if (inner.empty()) break;
        rows = std::move(inner);
    }
    Vector2 step;
    if (!rows.empty()) {
        const Rect first = rows.front()->gameObject()->GetComponent<RectTransform>()->screenRect();
        for (const Transform* row : rows) {
            const Rect r = row->gameObject()->GetComponent<RectTransform>()->screenRect();
            if (step.x == 0 && r.x > first.x) step.x = r.x - first.x;
            if (step.y == 0 && r.y + r.height < first.y + first.height)
                step.y = first.y + first.height - (r.y + r.height);
            if (step.x != 0 && step.y != 0) break;
        }
    }
    const Rect v = view->screenRect();
    if (step.x == 0) step.x = v.width * kBlockStepShare;
    if (step.y == 0) step.y = v.height * kBlockStepShare;
    return step;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* rt = content.get();
    const float k = ScreenPerUnit();
    if (!rt || m_dragging || k == 0) return;
    StopMovement();
    // Turning the wheel away from the user shows what lies above: the content moves down.
    const Vector2 step = RowStep();
    Vector2 position = rt->anchoredPosition();
    if (horizontal) position.x -= data.scrollDelta.x * step.x / k;
    if (vertical) position.y -= data.scrollDelta.y * step.y / k;
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* rt = content.get();
    const float dt = Time::unscaledDeltaTime();
    if (!rt || dt <= 0) return;
    if (m_dragging) {
        // The glide speed is the speed of the last dragged frame.
        m_velocity = (rt->anchoredPosition() - m_lastPosition) * (1 / dt);
        m_lastPosition = rt->anchoredPosition();
        return;
    }
    if (m_velocity == Vector2{}) return;
    bool clampedX = false, clampedY = false;
    rt->SetAnchoredPosition(Clamp(rt->anchoredPosition() + m_velocity * dt, &clampedX, &clampedY));
    m_velocity = m_velocity * std::pow(decelerationRate, dt);
    if (clampedX) m_velocity.x = 0;
    if (clampedY) m_velocity.y = 0;
    if (m_velocity.Magnitude() * ScreenPerUnit() < kStopSpeed) m_velocity = {};
}

}  // namespace engine
