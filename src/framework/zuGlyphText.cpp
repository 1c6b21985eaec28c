/*
 * Turns a text key and its values into drawn text: setting a label stores the key, then the redraw
 * asks the text database for the formatted text and hands it, with the font of the index, to the
 * renderer.
 */
#include "framework/zuGlyphText.h"

#include "engine/core/GameObject.h"
#include "framework/zuTextDatabaseManager.h"

namespace zuSystem {

engine::RichTextLabel* zuGlyphText::FindRenderer() {
    if (!m_text) m_text = GetComponent<engine::RichTextLabel>();
    return m_text.get();
}

void zuGlyphText::SetLabel(const std::string& _label, const std::vector<std::string>& _args) {
    textLabel = _label;
    SetTextLocalization(_args);
}

void zuGlyphText::SetTextLocalization(const std::vector<std::string>& _args) {
    engine::RichTextLabel* renderer = FindRenderer();
    // An empty key or a missing renderer leaves the text drawn before in place.
    if (textLabel.empty() || !renderer) return;
    std::string drawn = zuTextDatabaseManager::GetText(textLabel, _args);
    if (drawn.empty()) drawn = textLabel;  // unformatted
    renderer->SetText(std::move(drawn));
    // Compared first: the font is shared, and a copy costs more than the check.
    if (const auto& font = zuTextDatabaseManager::GetGlyphFont(m_fontIndex); font && font != renderer->font())
        renderer->SetFont(font);
}

}  // namespace zuSystem
