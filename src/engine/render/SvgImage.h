#pragma once
// Vector pictures read with SDL2_image's SVG loader and rasterised at the size asked for.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SvgImage {
public:
    SvgImage() = delete;

    // RGBA rows from the top, `width` x `height`: the picture scaled to fit, keeping its shape, and
    // centred on a clear ground. None, with the reason in `error`, when the file cannot be opened or
    // holds no SVG picture.
    static std::optional<std::vector<std::uint8_t>> Rasterise(const std::string& path, int width, int height,
                                                              std::string& error);
};

}  // namespace engine
