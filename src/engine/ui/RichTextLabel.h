#pragma once
// The rich-text label: markup text (RichText.h) with a colour, a size in pixels, a font and a
// character spacing. Measured with SDL2_ttf when its font is loaded, otherwise estimated (0.55 of
// the size per narrow character, a full size per East Asian wide one, lines 1.2 sizes apart), so
// headless runs without fonts still lay text out. The text is laid out left to right from the top,
// and its bounds are centred on the label's origin.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"

namespace engine {

class RichTextLabel final : public Behaviour {
public:
    // The drawn text: RGBA rows from the top, straight alpha.
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };

    const std::string& text() const { return m_text; }
    void SetText(std::string text);
    Color color() const { return m_color; }
    void SetColor(Color color);
    float fontSize() const { return m_fontSize; }
    void SetFontSize(float size);
    // Extra advance after each character, in hundredths of the size (-5 pulls characters together).
    float characterSpacing() const { return m_characterSpacing; }
    void SetCharacterSpacing(float spacing);
    const std::shared_ptr<Font>& font() const { return m_font; }
    void SetFont(std::shared_ptr<Font> font);
    bool kerning() const { return m_kerning; }
    void SetKerning(bool kerning);
    bool parseCtrlCharacters() const { return m_parseCtrlCharacters; }
    void SetParseCtrlCharacters(bool parse);
    // Whether the text catches pointer hits.
    bool raycastTarget = true;

    const std::vector<RichText::Run>& runs() const;
    // Width and height of the laid-out text.
    Vector2 textSize() const;
    // The laid-out text's rectangle in the label's local pixels, centred on its origin.
    Rect bounds() const;
    // Draws the text with its font; an empty image when the font is not loaded or the text empty.
    Image Render() const;

private:
    void Invalidate() { m_dirty = true; }
    void Refresh() const;

    std::string m_text;
    Color m_color = Color::white();
    float m_fontSize = 36;
    float m_characterSpacing = 0;
    std::shared_ptr<Font> m_font;
    bool m_kerning = true;
    bool m_parseCtrlCharacters = true;

    mutable bool m_dirty = true;
    mutable std::vector<RichText::Run> m_runs;
    mutable Vector2 m_size;
};

}  // namespace engine
