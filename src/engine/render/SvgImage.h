#pragma once
// Vector pictures read with SDL2_image's SVG loader and rasterised at the size asked for.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SvgImage {
public:
    SvgImage() = delete;

    // Far above any real icon (the largest holds about 250 numbers): the loader's time grows faster
    // than its points, and an icon is drawn on the main thread.
    static constexpr std::size_t kMaxNumbers = 20000;

    // RGBA rows from the top, `width` x `height`: the picture scaled to fit, keeping its shape, and
    // centred on a clear ground. None, with the reason in `error`, when the file cannot be opened,
    // holds no SVG picture or holds more than kMaxNumbers numbers (coordinates, sizes, colours).
    static std::optional<std::vector<std::uint8_t>> Rasterise(const std::string& path, int width, int height,
                                                              std::string& error);
};

}  // namespace engine
