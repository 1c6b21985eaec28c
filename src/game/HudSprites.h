#pragma once
// Pictures the HUD draws before its art exists.
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace zuGame {

// A white ring `_thickness` pixels wide in a `_size` square, clear inside and out: a progress ring
// when drawn radially filled and tinted.
std::shared_ptr<engine::Sprite> RingSprite(const std::string& _name, int _size, int _thickness);

}  // namespace zuGame
