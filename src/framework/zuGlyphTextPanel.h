#pragma once
// The UI label of a text key: draws the key's text in the current language through the rich-text
// label on the same object, formatted with the values last passed, and is redrawn with them on
// every language change. A key with no text shows the key itself (and is formatted as the text),
// so plain numbers and markup are passed the same way.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/zuIText.h"

namespace zuSystem {

class zuGlyphTextPanel : public engine::Behaviour, public zuIText {
public:
    // Editor-set.
    std::string textLabel;
    std::int32_t m_fontIndex = 0;

    void Awake() override;

    void SetLabel(const std::string& _label, const std::vector<std::string>& _args = {}) override;
    // Redraws; values, when given, replace the kept ones at their positions.
    void SetTextLocalization(const std::vector<std::string>& _args) override;
    // Redraws with the kept values.
    void OnTextChange(const std::string& language) override;

    const std::string& label() const { return textLabel; }
    // The text currently drawn.
    std::string text() const;
    engine::Color color() const;
    void SetColor(engine::Color color);
    engine::Rect bounds() const;
    engine::RichTextLabel* glyphText() const { return m_text.get(); }
    engine::Vector2 anchoredPosition() const;
    void SetAnchoredPosition(engine::Vector2 position);
    // Change-only: enables or disables the label and its renderer together.
    void SetEnable(bool _enable) {
        if (_enable != enabled()) Switch(_enable);
    }
    bool IsEnable() const { return enabled(); }
    void SetFont(std::shared_ptr<engine::Font> _font);

    // The kept values: at least three, more when more were passed.
    const std::vector<std::string>& args() const { return m_args; }

private:
    void Switch(bool _enable);
    // The renderer, found and set up (with the rectangle) on first need: a label set before its
    // first activation finds it here, so its values are not lost.
    engine::RichTextLabel* Renderer();

    std::vector<std::string> m_args = std::vector<std::string>(3);
    engine::Ref<engine::RichTextLabel> m_text;
    engine::Ref<engine::RectTransform> m_rtf;
    bool m_drawn = false;
};

}  // namespace zuSystem
