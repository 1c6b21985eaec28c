#pragma once
// The UI scroll view: a drag on it (past the pointer's drag threshold) moves its content's anchored
// position with the finger along the enabled axes, kept so that the content covers the viewport
// (content smaller than the viewport stays at its top, or left, edge). After the finger lifts,
// the content glides on and slows down (inertia), in unscaled time as all UI motion. A wheel notch
// moves it by one row of the content. Built for screen-space canvases. Widgets that extend it override the
// hooks and call these first.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/PointerEvents.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    // The visible window; unset means the view's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // The share of the glide speed left after one second.
    float decelerationRate = 0.135f;

    Vector2 velocity() const { return m_velocity; }
    bool dragging() const { return m_dragging; }
    void StopMovement() { m_velocity = {}; }
    // Moves the content to an anchored position, kept within the scroll range.
    void SetContentAnchoredPosition(Vector2 position);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* Viewport() const;
    // Engine screen pixels per unit of the content's anchored position.
    float ScreenPerUnit() const;
    // `position` kept within the range; `clampedX`/`clampedY` tell which axes it was kept on.
    Vector2 Clamp(Vector2 position, bool* clampedX = nullptr, bool* clampedY = nullptr) const;
    // A wheel notch's move in screen pixels along each axis.
    Vector2 RowStep() const;

    bool m_dragging = false;
    Vector2 m_pointerStart;
    Vector2 m_contentStart;
    Vector2 m_velocity;
    Vector2 m_lastPosition;
};

}  // namespace engine
