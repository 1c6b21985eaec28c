/*
 * Looks up the text of a key, formats it with values and writes it to the rich-text label on the
 * same object. Setters go through a lazy lookup that also configures the label, so they work
 * before the component wakes; the const getters read what that lookup has already found and return
 * defaults before it. Values are kept between redraws, so a language change can redraw without the
 * caller.
 */
#include "framework/zuGlyphTextPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/zuTextDatabaseManager.h"
#include "framework/zuTextFormat.h"

namespace zuSystem {

void zuGlyphTextPanel::Awake() {
    Renderer();
    // A label set before its first activation is drawn already, with its values.
    if (!m_drawn) SetTextLocalization({});
}

engine::RichTextLabel* zuGlyphTextPanel::Renderer() {
    if (engine::RichTextLabel* found = m_text.get()) return found;
    engine::RichTextLabel* renderer = GetComponent<engine::RichTextLabel>();
    if (!renderer) return nullptr;
    m_text = renderer;
    m_rtf = GetComponent<engine::RectTransform>();
    // Line feeds come from the table, so escapes in the text stay as written.
    renderer->SetKerning(false);
    renderer->raycastTarget = false;
    renderer->SetParseCtrlCharacters(false);
    return renderer;
}

void zuGlyphTextPanel::SetLabel(const std::string& _label, const std::vector<std::string>& _args) {
    textLabel = _label;
    SetTextLocalization(_args);
}

void zuGlyphTextPanel::SetTextLocalization(const std::vector<std::string>& _args) {
    engine::RichTextLabel* renderer = Renderer();
    if (textLabel.empty() || !renderer) return;
    const std::string* stored = zuTextDatabaseManager::FindText(textLabel);
    std::string drawn = stored && !stored->empty() ? *stored : textLabel;
    if (!_args.empty()) {
        // The kept list grows but never shrinks, and a shorter list overwrites only its front:
        // after {a, b, c}, passing {x} keeps {x, b, c}, while this drawing is formatted with {x}
        // alone.
        if (_args.size() > m_args.size()) m_args.resize(_args.size());
        std::copy(_args.begin(), _args.end(), m_args.begin());
        drawn = zuTextFormat::Format(drawn, _args);
    }
    renderer->SetText(std::move(drawn));
    // Set only once text was really written: after an early return above, Awake still tries to
    // draw.
    m_drawn = true;
    // Compared first: the font is shared, and a copy costs more than the check.
    if (const auto& font = zuTextDatabaseManager::GetGlyphFont(m_fontIndex); font && font != renderer->font())
        renderer->SetFont(font);
}

void zuGlyphTextPanel::OnTextChange(const std::string& language) {
    // A copy: the redraw writes the kept values back onto themselves.
    const std::vector<std::string> kept = m_args;
    // The kept list has at least three entries, so this redraw always formats, with empty strings
    // for values never passed.
    SetTextLocalization(kept);
}

std::string zuGlyphTextPanel::text() const {
    const engine::RichTextLabel* renderer = m_text.get();
    return renderer ? renderer->text() : std::string();
}

engine::Color zuGlyphTextPanel::color() const {
    const engine::RichTextLabel* renderer = m_text.get();
    return renderer ? renderer->color() : engine::Color::white();
}

void zuGlyphTextPanel::SetColor(engine::Color color) {
    if (engine::RichTextLabel* renderer = Renderer()) renderer->SetColor(color);
}

engine::Rect zuGlyphTextPanel::bounds() const {
    const engine::RichTextLabel* renderer = m_text.get();
    return renderer ? renderer->bounds() : engine::Rect{};
}

engine::Vector2 zuGlyphTextPanel::anchoredPosition() const {
    const engine::RectTransform* rect = m_rtf.get();
    return rect ? rect->anchoredPosition() : engine::Vector2{};
}

void zuGlyphTextPanel::SetAnchoredPosition(engine::Vector2 position) {
    // Called for its side effect: the rectangle is found together with the renderer, so without a
    // rich-text label the position is not set.
    Renderer();
    if (engine::RectTransform* rect = m_rtf.get()) rect->SetAnchoredPosition(position);
}

void zuGlyphTextPanel::Switch(bool _enable) {
    SetEnabled(_enable);
    if (engine::RichTextLabel* renderer = Renderer()) renderer->SetEnabled(_enable);
}

void zuGlyphTextPanel::SetFont(std::shared_ptr<engine::Font> _font) {
    if (engine::RichTextLabel* renderer = Renderer()) renderer->SetFont(std::move(_font));
}

}  // namespace zuSystem
