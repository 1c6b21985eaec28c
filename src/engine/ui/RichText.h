#pragma once
// Markup of the rich-text label. Recognised tags:
//   <size=28> .. </size>          size in pixels
//   <color=#RRGGBB> or <color=#RRGGBBAA> .. </color>   replaces the colour; its alpha is multiplied
//                                 by the label's, so fading a label fades its coloured parts too
//   <sprite="Sheet" index=1>, <sprite index=1>, <sprite=1>, <sprite name="icon">
//                                 an inline image one size square, from a sprite sheet
// Closing tags pop the last opening one (at the outermost level they are dropped). Anything else in
// angle brackets, or a tag with a bad value, is shown as it stands.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class RichText {
public:
    // A stretch of text in one style, or one inline sprite.
    struct Run {
        std::string text;  // UTF-8, may hold line feeds; empty for a sprite
        float size = 0;
        Color color;
        bool sprite = false;
        std::string spriteSheet;  // empty for the default sheet
        int spriteIndex = -1;
        std::string spriteName;
        bool operator==(const Run&) const = default;
    };

    RichText() = delete;
    // `parseCtrlCharacters` turns the two characters backslash and 'n' into a line feed.
    static std::vector<Run> Parse(std::string_view text, float size, Color color, bool parseCtrlCharacters);
};

}  // namespace engine
