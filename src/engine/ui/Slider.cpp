/*
 * Keeps a value inside a range and shows it as the width of a fill rectangle. Pointer and key
 * input go through SetValue, which notifies only when the clamped value differs from the stored
 * one; SetRange stores without notifying. Both redraw the fill after storing.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetRange(float min, float max, bool wholeNumbers) {
    // Bounds given in reverse are swapped, since std::clamp needs the lower one first.
    m_min = std::min(min, max);
    m_max = std::max(min, max);
    m_wholeNumbers = wholeNumbers;
    SetValueWithoutNotify(m_value);
}

float Slider::Clamp(float value) const {
    // NaN and the infinities become the minimum, so none of them reaches the fill's anchors.
    if (!std::isfinite(value)) value = m_min;
    value = std::clamp(value, m_min, m_max);
    return m_wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    const float kept = Clamp(value);
    if (kept == m_value) return;
    SetValueWithoutNotify(kept);
    onValueChanged.Invoke(m_value);
}

void Slider::SetValueWithoutNotify(float value) {
    m_value = Clamp(value);
    ShowFill();
}

void Slider::OnPointerDown(PointerEventData& data) {
    SetFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    SetFromPointer(data);
}

void Slider::OnMove(MoveDirection direction) {
    if (!interactable()) return;
    const float step = m_wholeNumbers ? 1.0f : (m_max - m_min) / 10;
    SetValue(m_value + (direction == MoveDirection::Right ? step : -step));
}

void Slider::SetFromPointer(const PointerEventData& data) {
    const auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!interactable() || !rect) return;
    const Rect area = rect->screenRect();
    if (area.width <= 0) return;
    const float t = std::clamp((data.position.x - area.x) / area.width, 0.0f, 1.0f);
    SetValue(m_min + t * (m_max - m_min));
}

void Slider::ShowFill() {
    RectTransform* fill = fillRect.get();
    if (!fill) return;
    // A value of 2 in a range of 1 to 5 fills a quarter; an empty range fills nothing instead of
    // dividing by zero.
    const float t = m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0;
    fill->SetAnchors({0, 0}, {t, 1});
    fill->SetSizeDelta({0, 0});
    fill->SetAnchoredPosition({0, 0});
    fill->SetPivot({0, 0.5f});
}

}  // namespace engine
