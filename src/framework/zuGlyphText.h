#pragma once
// The world-space label of a text key. It keeps no values and is not redrawn on a language change:
// its text changes only when its label is set again. Draws nothing until then.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/zuIText.h"

namespace zuSystem {

class zuGlyphText : public engine::Behaviour, public zuIText {
public:
    // Editor-set.
    std::string textLabel;
    std::int32_t m_fontIndex = 0;

    void Awake() override { FindRenderer(); }

    const std::string& label() const { return textLabel; }
    void SetLabel(const std::string& _label, const std::vector<std::string>& _args = {}) override;
    void SetTextLocalization(const std::vector<std::string>& _args) override;
    // Redraws without values.
    void OnTextChange(const std::string& language) override { SetTextLocalization({}); }

private:
    // A label set before its first activation finds its renderer here.
    engine::RichTextLabel* FindRenderer();

    engine::Ref<engine::RichTextLabel> m_text;
};

}  // namespace zuSystem
