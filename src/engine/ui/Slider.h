#pragma once
// A horizontal slider: a press or drag on it sets the value from the pointer's place along its
// rectangle, the left and right keys step it while selected; whole-number sliders move in steps
// of 1. Each change of the value raises onValueChanged; the fill object's width follows the value.
#include "engine/core/PointerEvents.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    // Stretched from the slider's left edge to the value's place.
    Ref<RectTransform> fillRect;
    UIValueEvent<float> onValueChanged;

    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    bool wholeNumbers() const { return m_wholeNumbers; }
    float value() const { return m_value; }
    // The value is kept within the new range (without notifying).
    void SetRange(float min, float max, bool wholeNumbers);
    // Kept within the range (rounded for whole numbers); raises onValueChanged when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnMove(MoveDirection direction) override;

private:
    float Clamp(float value) const;
    void SetFromPointer(const PointerEventData& data);
    void ShowFill();

    float m_min = 0;
    float m_max = 1;
    bool m_wholeNumbers = false;
    float m_value = 0;
};

}  // namespace engine
