#pragma once
// The rich-text label: markup text (RichText.h) with a colour, a size in pixels, a font and a
// character spacing, placed by TextLayout. Its text sits in its rect transform's rectangle as its
// alignment says (centred by default); with wrapping on, lines break at the rectangle's width
// (which the canvas layout hands it). Guarantees:
// - The text is measured and laid out again only after a change of what it shows (text, size,
//   colour, font, spacing, kerning, alignment, wrap width), and drawn into its image only when the
//   renderer asks for the image after such a change: a label that stays the same costs nothing.
// - Inline sprites are drawn from the sprite source when one is set and knows them, otherwise as
//   squares in their colour.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/TextSource.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Sprite;

class RichTextLabel final : public Behaviour, public TextSource {
public:
    // The canvas layout hands it its rectangle's width.
    static constexpr bool kLaidOut = true;
    // The picture of an inline sprite tag, or none (drawn as a square).
    using SpriteSource = std::function<std::shared_ptr<Sprite>(const RichText::Run&)>;
    static void SetSpriteSource(SpriteSource source);
    // What the installed source gives for the tag `run`; none without a source.
    static std::shared_ptr<Sprite> LookUpSprite(const RichText::Run& run);

    const std::string& text() const { return m_text; }
    void SetText(std::string_view text);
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
    HorizontalAlign horizontalAlign() const { return m_horizontal; }
    VerticalAlign verticalAlign() const { return m_vertical; }
    void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical);
    bool wrapping() const { return m_wrapping; }
    void SetWrapping(bool wrapping);
    // The width lines break at while wrapping (set by the canvas layout to the rectangle's).
    float wrapWidth() const { return m_wrapWidth; }
    void SetWrapWidth(float width);
    // Above 0, a one-line text wider than the rectangle is drawn smaller, down to this size, so
    // that a short caption in a small box stays inside it.
    float minFontSize() const { return m_minFontSize; }
    void SetMinFontSize(float size);
    // The size the text is laid out at: the font size, or less when it was shrunk to fit.
    float shownFontSize() const;
    // Whether the text catches pointer hits.
    bool raycastTarget = true;

    const std::vector<RichText::Run>& runs() const;
    // Width and height of the laid-out text.
    Vector2 textSize() const;
    int lineCount() const;
    // The laid-out text's rectangle in the label's local pixels, centred on its origin.
    Rect bounds() const;
    // Where the text lies in a rectangle of the same pixels, by the alignment.
    Rect PlaceIn(Rect box) const;
    // The text drawn with its font; empty when the font is not loaded or the text is empty.
    const TextImage& image() const override;

private:
    void Invalidate();
    void Refresh() const;

    std::string m_text;
    Color m_color = Color::white();
    float m_fontSize = 36;
    float m_characterSpacing = 0;
    std::shared_ptr<Font> m_font;
    bool m_kerning = true;
    bool m_parseCtrlCharacters = true;
    HorizontalAlign m_horizontal = HorizontalAlign::Center;
    VerticalAlign m_vertical = VerticalAlign::Middle;
    bool m_wrapping = false;
    float m_wrapWidth = 0;
    float m_minFontSize = 0;

    mutable bool m_dirty = true;
    mutable bool m_imageDirty = true;
    mutable std::vector<RichText::Run> m_runs;
    mutable TextLayout m_layout;
    mutable float m_shownFontSize = 0;
    mutable TextImage m_image;
};

}  // namespace engine
