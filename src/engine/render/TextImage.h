#pragma once
// A text drawn into pixels, as a label hands it to the renderer: RGBA rows from the top, straight
// alpha. `version` changes whenever the pixels do and is never shared by two images, so a renderer keeps one
// texture per image and uploads it again only then.
#include <cstdint>
#include <vector>

namespace engine {

struct TextImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t version = 0;
};

}  // namespace engine
