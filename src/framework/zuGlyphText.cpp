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
    if (textLabel.empty() || !renderer) return;
    std::string drawn = zuTextDatabaseManager::GetText(textLabel, _args);
    if (drawn.empty()) drawn = textLabel;  // unformatted
    renderer->SetText(std::move(drawn));
    if (auto font = zuTextDatabaseManager::GetGlyphFont(m_fontIndex)) renderer->SetFont(std::move(font));
}

}  // namespace zuSystem
