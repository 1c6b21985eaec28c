#pragma once
// JPEG encoding of a picture read back from the screen, in memory, so the caller decides how the
// bytes reach the disk.
#include <cstdint>
#include <vector>

namespace engine {

class JpegImage {
public:
    JpegImage() = delete;

    // The encoder's default quality.
    static constexpr int kDefaultQuality = 75;

    // RGBA rows from the top; empty (logged) when the picture is empty, not `width` x `height`, or
    // the encoder fails.
    static std::vector<std::uint8_t> Encode(const std::vector<std::uint8_t>& rgba, int width, int height,
                                            int quality = kDefaultQuality);
};

}  // namespace engine
