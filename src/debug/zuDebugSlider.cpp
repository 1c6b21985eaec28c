/*
 * Maps a slider control onto a range of values and keeps the value text in step with it.
 * InitSlider stores the bounds and the mode and sets up the control; Start hooks the control's
 * change event to OnSliderChanged, which turns a position back into a value, writes the text and
 * passes the value on. In float mode the control holds a step number, not the value itself.
 */
#include "debug/zuDebugSlider.h"

#include <charconv>
#include <cstdio>

#include "framework/zuGameObjectHelper.h"

namespace zuDebug {

std::string zuDebugSlider::DefaultText(float value) {
    char buffer[32];
    // The shortest text that reads back as the same float, so 3 gives "3". No terminator is
    // written, so the end comes from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string zuDebugSlider::FixedText(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

engine::Slider* zuDebugSlider::slider() const {
    return gameObject()->GetComponentInChildren<engine::Slider>(true);
}

void zuDebugSlider::FindTexts() {
    m_labelText = zuSystem::zuGameObjectHelper::FindComponent<zuSystem::zuGlyphTextPanel>(gameObject(),
                                                                                          "LabelText", true);
    m_valueText = zuSystem::zuGameObjectHelper::FindComponent<zuSystem::zuGlyphTextPanel>(gameObject(),
                                                                                          "ValueText", true);
}

void zuDebugSlider::InitSlider(const std::string& _label, float _minValue, float _maxValue,
                               float initialValue, bool _useIntger) {
    FindTexts();
    if (m_labelText) m_labelText->SetLabel(_label);
    m_minValue = _minValue;
    m_maxValue = _maxValue;
    m_useInteger = _useIntger;
    engine::Slider* control = slider();
    std::string text;
    if (m_useInteger) {
        if (control) {
            control->SetRange(_minValue, _maxValue, true);
            control->SetValueWithoutNotify(initialValue);
        }
        text = DefaultText(initialValue);
    } else {
        // Bounds that meet leave one value, the minimum, at the first step.
        const float span = _maxValue - _minValue;
        const bool single = span == 0;
        if (control) {
            control->SetRange(0, sliderNumSteps, true);
            // The inverse of OnSliderChanged: with bounds 1 and 3, an initial 1.5 becomes 0.5 / 2
            // * 20 = step 5. Without the single case a zero span would be the divisor.
            control->SetValueWithoutNotify(single ? 0 : (initialValue - _minValue) / span * sliderNumSteps);
        }
        text = FixedText(single ? _minValue : initialValue);
    }
    if (m_valueText) m_valueText->SetLabel(text);
}

void zuDebugSlider::Start() {
    if (engine::Slider* control = slider()) {
        // The mode and bounds are read when the event fires, so a later InitSlider takes effect
        // without hooking again.
        engine::Ref<zuDebugSlider> self(this);
        control->onValueChanged.AddListener([self](float v) {
            if (self) self->OnSliderChanged(v);
        });
    }
}

void zuDebugSlider::OnSliderChanged(float v) {
    float value = v;
    std::string text;
    if (m_useInteger) {
        text = DefaultText(value);
    } else {
        // Step 5 between 1 and 3 gives 1 + 5 / 20 * 2 = 1.5. v is a float, so the division keeps
        // its fraction.
        value = m_minValue + v / sliderNumSteps * (m_maxValue - m_minValue);
        text = FixedText(value);
    }
    if (m_valueText) m_valueText->SetLabel(text);
    onValueChanged.Invoke(value);
}

}  // namespace zuDebug
