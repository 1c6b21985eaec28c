#pragma once
// Places the runs of a rich text (RichText.h) glyph by glyph: measured with SDL2_ttf when a font is
// loaded, estimated otherwise (0.55 of the size per narrow character, a full size per East Asian
// wide one, lines 1.2 sizes apart), so headless runs without fonts still lay text out.
// With a wrap width, lines break at spaces (which are then dropped) and between East Asian wide
// characters and inline sprites, never before closing or after opening punctuation; a word longer
// than the width breaks between characters. Lines are aligned left, centred or right within the
// widest line.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RichText.h"

struct _TTF_Font;

namespace engine {

class Font;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

class TextLayout {
public:
    struct Glyph {
        char32_t cp = 0;  // 0 for an inline sprite
        const RichText::Run* run = nullptr;
        _TTF_Font* face = nullptr;  // none when estimated
        float x = 0;
        float top = 0;
        float size = 0;  // the run's size: a sprite's side
        Color color;
    };
    struct Options {
        const Font* font = nullptr;
        bool kerning = true;
        // Extra advance after each character, in hundredths of its size.
        float spacing = 0;
        float baseSize = 36;
        // 0 or less: lines break only at line feeds.
        float wrapWidth = 0;
        HorizontalAlign lineAlignment = HorizontalAlign::Center;
    };

    static TextLayout Make(const std::vector<RichText::Run>& runs, const Options& options);

    float width = 0;
    float height = 0;
    int lineCount = 0;
    std::vector<Glyph> glyphs;
};

}  // namespace engine
