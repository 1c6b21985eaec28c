#pragma once
// A labelled slider of the debug menu with its value text. Float sliders move in 20 steps between
// their bounds; whole-number sliders move by 1.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIEvent.h"
#include "framework/zuGlyphTextPanel.h"

namespace zuDebug {

class zuDebugSlider : public engine::Behaviour {
public:
    static constexpr int sliderNumSteps = 20;

    engine::Ref<zuSystem::zuGlyphTextPanel> m_labelText;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_valueText;
    float m_minValue = 0;
    float m_maxValue = 1;
    bool m_useInteger = false;
    engine::UIValueEvent<float> onValueChanged;

    void InitSlider(const std::string& _label, float _minValue, float _maxValue, float initialValue,
                    bool _useIntger);
    // The slider control: the first one in the object's children.
    engine::Slider* slider() const;
    // The float default text and the "F" text the value line shows.
    static std::string DefaultText(float value);
    static std::string FixedText(float value);

protected:
    void Start() override;

private:
    void OnSliderChanged(float v);
    void FindTexts();
};

}  // namespace zuDebug
