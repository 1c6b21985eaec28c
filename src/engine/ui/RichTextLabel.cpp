/*
 * Keeps a label's text and style and derives from them, on demand, a layout and then a painted
 * image. Setters that change something mark both stale; the const readers call Refresh, which
 * parses and lays out again if needed, and image() also repaints. Several changes in a row thus
 * cost one layout at the next read, and a label that is measured but not drawn is never painted.
 * Inline sprites come from one source shared by the labels.
 */
#include "engine/ui/RichTextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StaticState.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

// A function-local static is built on first use, so it is ready even for code that runs during
// static initialisation.
RichTextLabel::SpriteSource& Source() {
    static RichTextLabel::SpriteSource source;
    return source;
}
// The constant exists to run the registration at start-up. The callback empties the source, after
// which LookUpSprite returns null until another is set.
const bool kResetRegistered = RegisterStaticReset([] { Source() = nullptr; });

// Straight-alpha "over" of one pixel of colour `c` with coverage `coverage`.
void Blend(TextImage& image, int x, int y, Color c, float coverage) {
    // Clipping per pixel lets glyphs and sprites hang over any side of the image, negative
    // positions included.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    const float sa = c.a * coverage;
    // Past this point sa is above zero, so outA is too and the division in mix is defined.
    if (sa <= 0) return;
    // Opaque over anything is the colour itself, exactly as the sums below give it.
    if (sa == 1) {
        p[0] = math::UnitToByte(c.r);
        p[1] = math::UnitToByte(c.g);
        p[2] = math::UnitToByte(c.b);
        p[3] = 255;
        return;
    }
    const float da = p[3] / 255.0f;
    const float outA = sa + da * (1 - sa);
    // Colours are weighted by their alpha and divided by the total. Half-covered white over opaque
    // black gives 0.5; over a clear pixel it gives 0.5 / 0.5 = 1, so a glyph's soft edge keeps its
    // pure colour instead of darkening.
    const auto mix = [&](float src, std::uint8_t dst) {
        return (src * sa + dst / 255.0f * da * (1 - sa)) / outA;
    };
    p[0] = math::UnitToByte(mix(c.r, p[0]));
    p[1] = math::UnitToByte(mix(c.g, p[1]));
    p[2] = math::UnitToByte(mix(c.b, p[2]));
    p[3] = math::UnitToByte(outA);
}

void DrawGlyph(TextImage& image, const Font& font, const TextLayout::Glyph& glyph) {
    const Font::Coverage* coverage = font.GlyphCoverage(glyph.face, glyph.cp);
    if (!coverage) return;
    // Rounding to whole pixels lets the coverage be laid down one to one, without resampling.
    const int left = static_cast<int>(std::lround(glyph.x));
    const int top = static_cast<int>(std::lround(glyph.top));
    // The coverage rows follow each other without padding, so one pointer runs through them in
    // step with x and y.
    const std::uint8_t* alpha = coverage->alpha.data();
    for (int y = 0; y < coverage->height; ++y)
        for (int x = 0; x < coverage->width; ++x, ++alpha)
            if (*alpha != 0) Blend(image, left + x, top + y, glyph.color, *alpha / 255.0f);
}

// An inline sprite: its picture scaled into a square of the run's size, tinted by the run's colour,
// or a square in that colour.
void DrawSprite(TextImage& image, const TextLayout::Glyph& glyph) {
    const int x0 = static_cast<int>(std::lround(glyph.x));
    const int y0 = static_cast<int>(std::lround(glyph.top));
    const int side = static_cast<int>(std::lround(glyph.size));
    // The shared pointer is held to the end of the function, keeping the pixels it refers to alive
    // while they are read.
    const std::shared_ptr<Sprite> sprite = RichTextLabel::LookUpSprite(*glyph.run);
    const std::vector<std::uint8_t>* pixels = sprite ? &sprite->pixels() : nullptr;
    // The byte count must match the dimensions, since the sampling below indexes by them.
    // Otherwise the plain square is drawn.
    const bool picture = pixels && sprite->width() > 0 && sprite->height() > 0 &&
                         pixels->size() == static_cast<std::size_t>(sprite->width()) * sprite->height() * 4;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (!picture) {
                Blend(image, x0 + x, y0 + y, glyph.color, 1.0f);
                continue;
            }
            // Nearest-pixel scaling: at side 28, column 27 of a 64-wide sprite reads 27 * 64 / 28
            // = 61. As x stays below side, sx stays below the width, and a side of zero never
            // enters the loop.
            const int sx = x * sprite->width() / side, sy = y * sprite->height() / side;
            const std::uint8_t* p = &(*pixels)[(static_cast<std::size_t>(sy) * sprite->width() + sx) * 4];
            const Color c = glyph.color;
            // The tint multiplies the picture's colour, while the picture's alpha goes in as
            // coverage and so combines with the run's alpha.
            Blend(image, x0 + x, y0 + y, {c.r * p[0] / 255.0f, c.g * p[1] / 255.0f, c.b * p[2] / 255.0f, c.a},
                  p[3] / 255.0f);
        }
}

// Tells whether the field took a new value, so that setters given the current one leave the caches
// alone.
template <class T>
bool Change(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    return true;
}

}  // namespace

void RichTextLabel::SetSpriteSource(SpriteSource source) {
    // Images already painted are left as they are; a label asks the new source when it next
    // repaints.
    Source() = std::move(source);
}

std::shared_ptr<Sprite> RichTextLabel::LookUpSprite(const RichText::Run& run) {
    return Source() ? Source()(run) : nullptr;
}

void RichTextLabel::Invalidate() {
    // There are two flags because Refresh clears the first alone: after a size query the layout is
    // current while the image still waits.
    m_dirty = true;
    m_imageDirty = true;
}

void RichTextLabel::SetText(std::string_view text) {
    // Compared before the copy: most labels are set every frame to what they already show.
    if (m_text == text) return;
    m_text.assign(text);
    Invalidate();
}

void RichTextLabel::SetColor(Color color) {
    if (Change(m_color, color)) Invalidate();
}

void RichTextLabel::SetFontSize(float size) {
    if (Change(m_fontSize, size)) Invalidate();
}

void RichTextLabel::SetCharacterSpacing(float spacing) {
    if (Change(m_characterSpacing, spacing)) Invalidate();
}

void RichTextLabel::SetFont(std::shared_ptr<Font> font) {
    if (Change(m_font, std::move(font))) Invalidate();
}

void RichTextLabel::SetKerning(bool kerning) {
    if (Change(m_kerning, kerning)) Invalidate();
}

void RichTextLabel::SetParseCtrlCharacters(bool parse) {
    if (Change(m_parseCtrlCharacters, parse)) Invalidate();
}

void RichTextLabel::SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
    // The vertical place is the rectangle's business only.
    m_vertical = vertical;
    // The horizontal alignment shifts lines against each other within the layout, so it does need
    // a new one.
    if (Change(m_horizontal, horizontal)) Invalidate();
}

void RichTextLabel::SetWrapping(bool wrapping) {
    if (Change(m_wrapping, wrapping)) Invalidate();
}

void RichTextLabel::SetWrapWidth(float width) {
    // The width is stored in any case, but matters to the layout just for wrapping or shrinking.
    // Turning either on later invalidates by itself and picks up the stored width.
    if (Change(m_wrapWidth, width) && (m_wrapping || m_minFontSize > 0)) Invalidate();
}

void RichTextLabel::SetMinFontSize(float size) {
    if (Change(m_minFontSize, size)) Invalidate();
}

float RichTextLabel::shownFontSize() const {
    Refresh();
    return m_shownFontSize;
}

void RichTextLabel::Refresh() const {
    if (!m_dirty) return;
    const auto layOut = [this](float size) {
        // Parsed again for each size tried, because the runs carry it. Text under a size tag keeps
        // the tag's size and does not shrink with the rest.
        m_runs = RichText::Parse(m_text, size, m_color, m_parseCtrlCharacters);
        TextLayout::Options options;
        options.font = m_font.get();
        options.kerning = m_kerning;
        options.spacing = m_characterSpacing;
        options.baseSize = size;
        // Before its first layout a wrapping label has no width: it is one line until then.
        options.wrapWidth = m_wrapping ? m_wrapWidth : 0;
        options.lineAlignment = m_horizontal;
        m_layout = TextLayout::Make(m_runs, options);
        m_shownFontSize = size;
    };
    layOut(m_fontSize);
    // Shrinks a one-line label to its width. At size 40, a text 500 wide in a width of 300 is
    // tried at floor(40 * 300 / 500) = 24, then 23, 22 and so on while too wide. The minimum size
    // ends the search even if the text still overflows.
    if (m_minFontSize > 0 && !m_wrapping && m_wrapWidth > 0 && m_layout.width > m_wrapWidth) {
        // Width grows about linearly with the size; whole sizes step down from that guess.
        float size = std::max(m_minFontSize, std::floor(m_fontSize * m_wrapWidth / m_layout.width));
        layOut(size);
        while (m_layout.width > m_wrapWidth && size > m_minFontSize)
            layOut(size = std::max(m_minFontSize, size - 1));
    }
    m_dirty = false;
}

const std::vector<RichText::Run>& RichTextLabel::runs() const {
    Refresh();
    return m_runs;
}

Vector2 RichTextLabel::textSize() const {
    Refresh();
    return {m_layout.width, m_layout.height};
}

int RichTextLabel::lineCount() const {
    Refresh();
    return m_layout.lineCount;
}

// The text's rectangle centred on the origin.
Rect RichTextLabel::bounds() const {
    const Vector2 size = textSize();
    return {-size.x / 2, -size.y / 2, size.x, size.y};
}

Rect RichTextLabel::PlaceIn(Rect box) const {
    const Vector2 size = textSize();
    // In a box at x = 10, 100 wide, a text 40 wide starts at 10, 40 or 70. A text wider than the
    // box is not clipped here: centred, it hangs over both sides equally.
    const float x = m_horizontal == HorizontalAlign::Left     ? box.x
                    : m_horizontal == HorizontalAlign::Center ? box.x + (box.width - size.x) / 2
                                                              : box.x + box.width - size.x;
    // Canvas pixels point up: the top is the rectangle's far edge.
    const float y = m_vertical == VerticalAlign::Bottom   ? box.y
                    : m_vertical == VerticalAlign::Middle ? box.y + (box.height - size.y) / 2
                                                          : box.y + box.height - size.y;
    return {x, y, size.x, size.y};
}

const TextImage& RichTextLabel::image() const {
    Refresh();
    if (!m_imageDirty) return m_image;
    // Cleared before the early return below, so an empty result is kept as well and not worked out
    // again at each call.
    m_imageDirty = false;
    // Unique across labels, so a texture kept for a freed label's address is never taken for another's.
    static std::uint64_t s_versions = 0;
    // An image left empty gets a new version too, so a holder of the previous picture can tell
    // that it changed.
    m_image.version = ++s_versions;
    m_image.width = m_image.height = 0;
    m_image.rgba.clear();
    // Beyond a few screens of pixels the label draws nothing rather than convert out of range.
    constexpr float kLargestSide = 8192;
    // Written as a negated range so that a NaN width or height, which fails every comparison, also
    // ends here.
    if (!m_font || !m_font->loaded() ||
        !(m_layout.width > 0 && m_layout.width <= kLargestSide && m_layout.height > 0 &&
          m_layout.height <= kLargestSide))
        return m_image;
    // Rounded up so that a fractional last column or row keeps its pixels: 120.2 becomes 121.
    m_image.width = static_cast<int>(std::ceil(m_layout.width));
    m_image.height = static_cast<int>(std::ceil(m_layout.height));
    // Blend composes over what is there, so painting has to start from clear pixels.
    m_image.rgba.assign(static_cast<std::size_t>(m_image.width) * m_image.height * 4, 0);
    for (const TextLayout::Glyph& glyph : m_layout.glyphs) {
        // A code point of 0 marks an inline sprite. A character without a face is skipped and
        // leaves its place blank.
        if (glyph.cp == 0)
            DrawSprite(m_image, glyph);
        else if (glyph.face)
            DrawGlyph(m_image, *m_font, glyph);
    }
    return m_image;
}

}  // namespace engine
