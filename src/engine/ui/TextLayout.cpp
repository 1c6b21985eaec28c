/*
 * Turns styled runs into glyphs with positions, in three passes. The runs are first flattened into
 * one list of measured items, then that list is cut into lines at line feeds and at the wrap
 * width, and last a pen walks each line to place its glyphs. Lines are shifted for alignment only
 * at the end, because the widest line must be known first. Where no font face is at hand, sizes
 * are estimated, so a layout still comes out.
 */
#include "engine/ui/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// Shares of the font size used without a face: at size 20 a narrow character advances 11 pixels,
// the ascent is 16 and lines lie 24 apart.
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

// Characters a line may not start with: closing punctuation, small kana, the prolonged sound mark.
bool NoLineStart(char32_t cp) {
    static constexpr std::u32string_view kSet =
        U"、。，．・：；？！）」』】〕〉》〙〗｝］ーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ…‥,.:;?!)]}%";
    return kSet.find(cp) != std::u32string_view::npos;
}

// Characters a line may not end with: opening punctuation.
bool NoLineEnd(char32_t cp) {
    static constexpr std::u32string_view kSet = U"（「『【〔〈《〘〖｛［([{";
    return kSet.find(cp) != std::u32string_view::npos;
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
        // A character the face cannot measure falls through to the estimate, so it still takes up
        // room.
        if (face && TTF_GlyphMetrics32(face, cp, nullptr, nullptr, nullptr, nullptr, &advance) == 0)
            return static_cast<float>(advance);
        return size * (IsWide(cp) ? 1.0f : kNarrowAdvance);
    }
    // A previous character of 0 means there is no neighbour to kern with.
    float Kerning(char32_t previous, char32_t cp) const {
        return face && previous ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face, previous, cp))
                                : 0.0f;
    }
};

Metrics MetricsOf(const Font* font, float size, bool kerning) {
    // The face is asked for in whole pixels, while the estimate keeps the exact size.
    TTF_Font* face = font && size > 0 ? font->Face(static_cast<int>(std::lround(size)), kerning) : nullptr;
    return {face, size};
}

// A character, inline sprite or line feed before lines are made.
struct Item {
    char32_t cp = 0;
    bool sprite = false;
    bool lineFeed = false;
    // Points into the runs passed to Make, which must stay in place while the items are used.
    const RichText::Run* run = nullptr;
    Metrics metrics;
    float kerning = 0;  // with the character before it in its run
    float advance = 0;
    float spacing = 0;

    bool space() const { return !sprite && (cp == ' ' || cp == 0x3000); }
    bool wide() const { return sprite || IsWide(cp); }
};

// Spaces stay at the end of the line before them. Two narrow characters are never parted, which
// keeps Latin words whole, while next to a wide character or sprite a break is allowed unless the
// punctuation rules forbid it.
bool CanBreakBefore(const Item& before, const Item& item) {
    if (item.space()) return false;
    if (before.space()) return true;
    if (!before.wide() && !item.wide()) return false;
    return (item.sprite || !NoLineStart(item.cp)) && (before.sprite || !NoLineEnd(before.cp));
}

std::vector<Item> ItemsOf(const std::vector<RichText::Run>& runs, const TextLayout::Options& options) {
    std::vector<Item> items;
    for (const RichText::Run& run : runs) {
        const Metrics metrics = MetricsOf(options.font, run.size, options.kerning);
        // Spacing is in hundredths of the run's size: -5 at size 40 pulls characters 2 pixels
        // together.
        const float spacing = options.spacing * run.size / 100.0f;
        if (run.sprite) {
            // A sprite advances by the run's size, as a full-width character does in the estimate.
            items.push_back({0, true, false, &run, metrics, 0, run.size, spacing});
            continue;
        }
        char32_t previous = 0;
        for (std::size_t pos = 0; pos < run.text.size();) {
            const char32_t cp = utf8::Next(run.text, pos);
            if (cp == '\n') {
                items.push_back({cp, false, true, &run, metrics, 0, 0, 0});
                previous = 0;
                continue;
            }
            items.push_back({cp, false, false, &run, metrics, metrics.Kerning(previous, cp),
                             metrics.Advance(cp), spacing});
            previous = cp;
        }
    }
    return items;
}

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    Metrics emptyMetrics;  // the size an empty line takes
};

// Fills each line as far as it goes, then returns to the last allowed break. With a wrap width of
// 50 and advances of 11, "ab cde" overflows at "d" (55), so the lines become "ab " and "cde".
std::vector<Line> BreakLines(const std::vector<Item>& items, float wrapWidth, Metrics base) {
    std::vector<Line> lines;
    std::size_t begin = 0, lastBreak = 0;
    float pen = 0;
    Metrics current = base;
    const auto startAt = [&](std::size_t at) {
        while (at < items.size() && items[at].space()) ++at;
        begin = lastBreak = at;
        pen = 0;
        return at;
    };
    for (std::size_t i = 0; i < items.size();) {
        const Item& item = items[i];
        current = item.metrics;
        if (item.lineFeed) {
            lines.push_back({begin, i, current});
            begin = lastBreak = i + 1;
            pen = 0;
            ++i;
            continue;
        }
        if (i > begin && CanBreakBefore(items[i - 1], item)) lastBreak = i;
        const float right = pen + (i > begin ? item.kerning : 0) + item.advance;
        // The first item of a line is accepted however wide it is; without that check the loop
        // would never advance. A space may hang over the edge, and a word with no break inside the
        // line is cut at the overflowing item.
        if (wrapWidth > 0 && i > begin && right > wrapWidth && !item.space()) {
            const std::size_t end = lastBreak > begin ? lastBreak : i;
            lines.push_back({begin, end, current});
            i = startAt(end);
            continue;
        }
        pen = right + item.spacing;
        ++i;
    }
    // Added even when nothing is left, so text ending in a line feed gets an empty last line, and
    // runs without characters give one line of the base size.
    lines.push_back({begin, items.size(), current});
    return lines;
}

}  // namespace

TextLayout TextLayout::Make(const std::vector<RichText::Run>& runs, const Options& options) {
    TextLayout layout;
    if (runs.empty()) return layout;
    const std::vector<Item> items = ItemsOf(runs, options);
    const std::vector<Line> lines =
        BreakLines(items, options.wrapWidth, MetricsOf(options.font, options.baseSize, options.kerning));

    std::vector<float> widths;
    std::vector<std::size_t> lineStarts;
    float lineTop = 0;
    for (const Line& line : lines) {
        float ascent = 0, lineSkip = 0, pen = 0, width = 0;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            // The largest ascent and line skip in the line count, so mixed sizes share a baseline:
            // with estimated ascents of 16 and 32, the smaller glyph starts 16 pixels lower.
            ascent = std::max(ascent, items[i].metrics.ascent());
            lineSkip = std::max(lineSkip, items[i].metrics.lineSkip());
        }
        if (line.begin == line.end) {
            ascent = line.emptyMetrics.ascent();
            lineSkip = line.emptyMetrics.lineSkip();
        }
        lineStarts.push_back(layout.glyphs.size());
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items[i];
            // Kerning is dropped at a line's start, just as when the lines were broken; the two
            // must agree or a line could outgrow the wrap width.
            if (i > line.begin) pen += item.kerning;
            if (!item.space()) {
                // Measured to the last visible glyph, so trailing spaces and character spacing do
                // not push aligned text aside.
                width = pen + item.advance;
                const float glyphAscent = item.metrics.ascent();
                layout.glyphs.push_back({item.cp, item.run, item.metrics.face, pen,
                                         lineTop + ascent - glyphAscent, item.run->size, item.run->color});
            }
            pen += item.advance + item.spacing;
        }
        widths.push_back(width);
        layout.width = std::max(layout.width, width);
        lineTop += lineSkip;
    }
    // Closing entry, so that the last line also finds its end at l + 1.
    lineStarts.push_back(layout.glyphs.size());
    for (std::size_t l = 0; l < widths.size(); ++l) {
        // Lines are aligned against the widest one, not the wrap width: at widths 100 and 60, the
        // shorter moves by 20 when centred and by 40 at the right.
        const float slack = layout.width - widths[l];
        const float shift = options.lineAlignment == HorizontalAlign::Left     ? 0
                            : options.lineAlignment == HorizontalAlign::Center ? slack / 2
                                                                               : slack;
        for (std::size_t g = lineStarts[l]; g < lineStarts[l + 1]; ++g) layout.glyphs[g].x += shift;
    }
    layout.height = lineTop;
    layout.lineCount = static_cast<int>(lines.size());
    return layout;
}

}  // namespace engine
