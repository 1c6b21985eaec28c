#include "engine/ui/RichTextLabel.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

constexpr float kNarrowAdvance = 0.55f;
constexpr float kAscent = 0.8f;
constexpr float kLineSkip = 1.2f;

// East Asian wide and full-width characters, which the estimate gives a full size.
bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

// One size of one font, or the estimate when there is no face.
struct Metrics {
    TTF_Font* face = nullptr;
    float size = 0;

    float ascent() const { return face ? static_cast<float>(TTF_FontAscent(face)) : size * kAscent; }
    float lineSkip() const { return face ? static_cast<float>(TTF_FontLineSkip(face)) : size * kLineSkip; }
    float Advance(char32_t cp) const {
        if (size <= 0) return 0;
        int advance = 0;
        if (face && TTF_GlyphMetrics32(face, cp, nullptr, nullptr, nullptr, nullptr, &advance) == 0)
            return static_cast<float>(advance);
        return size * (IsWide(cp) ? 1.0f : kNarrowAdvance);
    }
    float Kerning(char32_t previous, char32_t cp) const {
        return face && previous ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face, previous, cp))
                                : 0.0f;
    }
};

Metrics MetricsOf(const Font* font, float size, bool kerning) {
    TTF_Font* face = font && size > 0 ? font->Face(static_cast<int>(std::lround(size)), kerning) : nullptr;
    return {face, size};
}

struct Placed {
    char32_t cp;  // 0 for a sprite
    float x;
    float top;
    float height;  // of a sprite
    Metrics metrics;
    Color color;
};

struct Layout {
    float width = 0;
    float height = 0;
    std::vector<Placed> glyphs;
};

Layout LayOut(const std::vector<RichText::Run>& runs, const Font* font, bool kerning, float spacing,
              float baseSize) {
    Layout layout;
    struct Line {
        std::size_t firstGlyph = 0;
        float ascent = 0;
        float lineSkip = 0;
    };
    std::vector<float> glyphAscents;
    Line line;
    float penX = 0;
    float lastSpacing = 0;
    float lineTop = 0;
    bool lineHasGlyphs = false;
    const auto grow = [&](const Metrics& m) {
        line.ascent = std::max(line.ascent, m.ascent());
        line.lineSkip = std::max(line.lineSkip, m.lineSkip());
        lineHasGlyphs = true;
    };
    const auto endLine = [&](const Metrics& current) {
        if (!lineHasGlyphs) grow(current);
        for (std::size_t i = line.firstGlyph; i < layout.glyphs.size(); ++i)
            layout.glyphs[i].top = lineTop + line.ascent - glyphAscents[i];
        layout.width = std::max(layout.width, penX - lastSpacing);
        lineTop += line.lineSkip;
        line = Line{layout.glyphs.size()};
        penX = lastSpacing = 0;
        lineHasGlyphs = false;
    };

    Metrics current = MetricsOf(font, baseSize, kerning);
    for (const RichText::Run& run : runs) {
        current = MetricsOf(font, run.size, kerning);
        const float runSpacing = spacing * run.size / 100.0f;
        if (run.sprite) {
            grow(current);
            layout.glyphs.push_back({0, penX, 0, run.size, current, run.color});
            glyphAscents.push_back(current.ascent());
            penX += run.size + runSpacing;
            lastSpacing = runSpacing;
            continue;
        }
        char32_t previous = 0;
        for (std::size_t pos = 0; pos < run.text.size();) {
            const char32_t cp = utf8::Next(run.text, pos);
            if (cp == '\n') {
                endLine(current);
                previous = 0;
                continue;
            }
            grow(current);
            penX += current.Kerning(previous, cp);
            layout.glyphs.push_back({cp, penX, 0, 0, current, run.color});
            glyphAscents.push_back(current.ascent());
            penX += current.Advance(cp) + runSpacing;
            lastSpacing = runSpacing;
            previous = cp;
        }
    }
    if (!layout.glyphs.empty() || !runs.empty()) endLine(current);
    layout.height = lineTop;
    return layout;
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(math::Clamp01(v) * 255.0f));
}

// Straight-alpha "over" of one pixel of colour `c` with coverage `coverage`.
void Blend(RichTextLabel::Image& image, int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    const float sa = c.a * coverage;
    if (sa <= 0) return;
    const float da = p[3] / 255.0f;
    const float outA = sa + da * (1 - sa);
    const auto mix = [&](float src, std::uint8_t dst) {
        return (src * sa + dst / 255.0f * da * (1 - sa)) / outA;
    };
    p[0] = ToByte(mix(c.r, p[0]));
    p[1] = ToByte(mix(c.g, p[1]));
    p[2] = ToByte(mix(c.b, p[2]));
    p[3] = ToByte(outA);
}

void DrawGlyph(RichTextLabel::Image& image, const Placed& glyph) {
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(glyph.metrics.face, glyph.cp, SDL_Color{255, 255, 255, 255});
    if (!rendered) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    const int left = static_cast<int>(std::lround(glyph.x));
    const int top = static_cast<int>(std::lround(glyph.top));
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            Blend(image, left + x, top + y, glyph.color, row[x * 4 + 3] / 255.0f);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

// No sprite sheets are drawn here: an inline sprite is a square in its colour, as placeholders are.
void DrawSpritePlaceholder(RichTextLabel::Image& image, const Placed& glyph) {
    const int x0 = static_cast<int>(std::lround(glyph.x));
    const int y0 = static_cast<int>(std::lround(glyph.top));
    const int side = static_cast<int>(std::lround(glyph.height));
    for (int y = y0; y < y0 + side; ++y)
        for (int x = x0; x < x0 + side; ++x) Blend(image, x, y, glyph.color, 1.0f);
}

}  // namespace

void RichTextLabel::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    Invalidate();
}

void RichTextLabel::SetColor(Color color) {
    if (color == m_color) return;
    m_color = color;
    Invalidate();
}

void RichTextLabel::SetFontSize(float size) {
    if (size == m_fontSize) return;
    m_fontSize = size;
    Invalidate();
}

void RichTextLabel::SetCharacterSpacing(float spacing) {
    if (spacing == m_characterSpacing) return;
    m_characterSpacing = spacing;
    Invalidate();
}

void RichTextLabel::SetFont(std::shared_ptr<Font> font) {
    if (font == m_font) return;
    m_font = std::move(font);
    Invalidate();
}

void RichTextLabel::SetKerning(bool kerning) {
    if (kerning == m_kerning) return;
    m_kerning = kerning;
    Invalidate();
}

void RichTextLabel::SetParseCtrlCharacters(bool parse) {
    if (parse == m_parseCtrlCharacters) return;
    m_parseCtrlCharacters = parse;
    Invalidate();
}

void RichTextLabel::Refresh() const {
    if (!m_dirty) return;
    m_runs = RichText::Parse(m_text, m_fontSize, m_color, m_parseCtrlCharacters);
    const Layout layout = LayOut(m_runs, m_font.get(), m_kerning, m_characterSpacing, m_fontSize);
    m_size = {layout.width, layout.height};
    m_dirty = false;
}

const std::vector<RichText::Run>& RichTextLabel::runs() const {
    Refresh();
    return m_runs;
}

Vector2 RichTextLabel::textSize() const {
    Refresh();
    return m_size;
}

Rect RichTextLabel::bounds() const {
    const Vector2 size = textSize();
    return {-size.x / 2, -size.y / 2, size.x, size.y};
}

RichTextLabel::Image RichTextLabel::Render() const {
    Image image;
    if (!m_font || !m_font->loaded()) return image;
    Refresh();
    const Layout layout = LayOut(m_runs, m_font.get(), m_kerning, m_characterSpacing, m_fontSize);
    // Beyond a few screens of pixels the label draws nothing rather than convert out of range.
    constexpr float kLargestSide = 8192;
    if (!(layout.width > 0 && layout.width <= kLargestSide && layout.height > 0 &&
          layout.height <= kLargestSide))
        return {};
    image.width = static_cast<int>(std::ceil(layout.width));
    image.height = static_cast<int>(std::ceil(layout.height));
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    for (const Placed& glyph : layout.glyphs) {
        if (glyph.cp == 0)
            DrawSpritePlaceholder(image, glyph);
        else if (glyph.metrics.face && glyph.cp != ' ')
            DrawGlyph(image, glyph);
    }
    return image;
}

}  // namespace engine
