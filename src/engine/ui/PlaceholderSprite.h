#pragma once
// Icons for a game without art: a rounded square in a colour drawn from the sprite's name, with a
// simple light glyph that tells the icon's kind. The same name always gives the same picture.
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

class PlaceholderSprite {
public:
    enum class Glyph { Planet, Square, Triangle, Lock, Person, Diamond, Plus, Frame, Ring, Bars, Circle };

    // The picture is painted on the first read of the sprite's pixels.
    static std::shared_ptr<Sprite> Make(const std::string& name, int width, int height, Glyph glyph);
    // The square's colour: a hue from the name's hash at fixed saturation and brightness.
    static Color ColorOf(const std::string& name);
};

}  // namespace engine
