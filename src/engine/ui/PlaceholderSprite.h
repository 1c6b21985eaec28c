#pragma once
// Icons for a game without art: a rounded square in a colour drawn from the sprite's name, with a
// simple light glyph that tells the icon's kind. The same name always gives the same picture.
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

class PlaceholderSprite {
public:
    enum class Glyph {
        Planet,
        Square,
        Triangle,
        Lock,
        Person,
        Diamond,
        Plus,
        Frame,
        Ring,
        Bars,
        Circle,
        PointDown
    };

    // The picture is painted on the first read of the sprite's pixels; the sprite is marked as a
    // placeholder.
    static std::shared_ptr<Sprite> Make(const std::string& name, int width, int height, Glyph glyph);
    // A plain panel for backgrounds: a rounded rectangle in `fill` with a 3-pixel edge in `edge`,
    // painted at its size (so it is drawn unstretched at that size).
    static std::shared_ptr<Sprite> Panel(const std::string& name, int width, int height, Color fill,
                                         Color edge);
    // The square's colour: a hue from the name's hash at fixed saturation and brightness.
    static Color ColorOf(const std::string& name);
};

}  // namespace engine
