#pragma once
// What an off-screen renderer drew inside a screen rectangle (origin lower left, as
// RectTransform::screenRect gives it), for tests that check what a player sees.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SdlRenderer.h"

namespace screen_pixels {

// The pixels of the last drawn frame inside `r`, row by row.
inline std::vector<engine::Color> Inside(const engine::SdlRenderer& renderer, const engine::Rect& r) {
    int width = 0, height = 0;
    const std::vector<std::uint8_t> rgba = renderer.ReadPixels(width, height);
    std::vector<engine::Color> inside;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(height, static_cast<int>(r.y + r.height)); ++y)
        for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(width, static_cast<int>(r.x + r.width));
             ++x) {
            const std::size_t at =
                (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)) *
                4;
            inside.push_back({rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f, 1});
        }
    return inside;
}

inline engine::Color Mean(const std::vector<engine::Color>& pixels) {
    engine::Color sum{0, 0, 0, 1};
    for (const engine::Color& c : pixels) {
        sum.r += c.r;
        sum.g += c.g;
        sum.b += c.b;
    }
    const float n = pixels.empty() ? 1.0f : static_cast<float>(pixels.size());
    return {sum.r / n, sum.g / n, sum.b / n, 1};
}

// The mean of the per-pixel distances (0 to about 1.7) between two pictures of one rectangle.
inline float Distance(const std::vector<engine::Color>& a, const std::vector<engine::Color>& b) {
    if (a.size() != b.size() || a.empty()) return 0;
    float sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += std::sqrt((a[i].r - b[i].r) * (a[i].r - b[i].r) + (a[i].g - b[i].g) * (a[i].g - b[i].g) +
                         (a[i].b - b[i].b) * (a[i].b - b[i].b));
    return sum / static_cast<float>(a.size());
}

}  // namespace screen_pixels
