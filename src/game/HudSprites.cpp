#include "game/HudSprites.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Sprite.h"

namespace zuGame {

std::shared_ptr<engine::Sprite> RingSprite(const std::string& _name, int _size, int _thickness) {
    auto sprite = std::make_shared<engine::Sprite>(_name, _size, _size);
    const std::size_t side = static_cast<std::size_t>(std::max(_size, 0));
    std::vector<std::uint8_t> pixels(side * side * 4, 255);
    const float centre = static_cast<float>(_size) / 2;
    const float outer = centre;
    const float inner = centre - static_cast<float>(_thickness);
    // Only a thin band at each edge is soft: squared distances (exact in double for these
    // half-pixel offsets) settle every other pixel as clear or solid without a square root.
    const double clearWithin = inner > 0 ? static_cast<double>(inner) * inner : -1.0;
    const double clearFrom = static_cast<double>(outer) * outer;
    const double solidFrom = std::max(inner + 1, 0.0f), solidTo = outer - 1;
    const double solidFromSq = solidFrom * solidFrom,
                 solidToSq = solidTo >= solidFrom ? solidTo * solidTo : -1.0;
    auto alpha = [&](float dx, float dy) -> std::uint8_t {
        const double squared = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
        if (squared <= clearWithin || squared >= clearFrom) return 0;
        if (squared >= solidFromSq && squared <= solidToSq) return 255;
        const float d = std::hypot(dx, dy);
        // One pixel of soft edge on both sides.
        const float a =
            std::fmin(std::fmax(outer - d, 0.0f), 1.0f) * std::fmin(std::fmax(d - inner, 0.0f), 1.0f);
        return static_cast<std::uint8_t>(std::lround(a * 255));
    };
    // The ring is the same in all four quarters: each pixel of one is mirrored to the others.
    const int half = (_size + 1) / 2;
    for (int y = 0; y < half; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - centre;
        for (int x = 0; x < half; ++x) {
            const std::uint8_t a = alpha(static_cast<float>(x) + 0.5f - centre, dy);
            for (const int py : {y, _size - 1 - y})
                for (const int px : {x, _size - 1 - x})
                    pixels[(static_cast<std::size_t>(py) * side + static_cast<std::size_t>(px)) * 4 + 3] = a;
        }
    }
    sprite->SetPixels(std::move(pixels));
    return sprite;
}

}  // namespace zuGame
