#include "game/HudSprites.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Sprite.h"

namespace zuGame {

std::shared_ptr<engine::Sprite> RingSprite(const std::string& _name, int _size, int _thickness) {
    auto sprite = std::make_shared<engine::Sprite>(_name, _size, _size);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(_size) * static_cast<std::size_t>(_size) * 4,
                                     0);
    const float centre = static_cast<float>(_size) / 2;
    const float outer = centre;
    const float inner = centre - static_cast<float>(_thickness);
    for (int y = 0; y < _size; ++y) {
        for (int x = 0; x < _size; ++x) {
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
            // One pixel of soft edge on both sides.
            const float a =
                std::fmin(std::fmax(outer - d, 0.0f), 1.0f) * std::fmin(std::fmax(d - inner, 0.0f), 1.0f);
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_size) +
                                       static_cast<std::size_t>(x)) *
                                      4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    }
    sprite->SetPixels(std::move(pixels));
    return sprite;
}

}  // namespace zuGame
