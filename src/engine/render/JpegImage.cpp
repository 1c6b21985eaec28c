/*
 * Encodes RGBA pixels as JPEG by wrapping them in an SDL surface and running SDL2_image's saver
 * through SaveToMemory. Each failure is logged and gives an empty vector.
 */
#include "engine/render/JpegImage.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/ImageLibrary.h"

namespace engine {

std::vector<std::uint8_t> JpegImage::Encode(const std::vector<std::uint8_t>& rgba, int width, int height,
                                            int quality) {
    // The surface reads the vector's memory directly, so a short one would be read past its end: 2
    // x 2 needs exactly 16 bytes. Widening before multiplying avoids int overflow.
    ENGINE_FAIL_RETURN(
        width <= 0 || height <= 0 ||
            rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4,
        {}, "JPEG: the picture is not ", width, " x ", height, " RGBA pixels");
    std::string error;
    const ImageLibrary* images = Images(error);
    ENGINE_FAIL_RETURN(!images, {}, "JPEG: no encoder (", error, ")");
    // SDL reads the rows without changing them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    ENGINE_FAIL_RETURN(!surface, {}, "JPEG: ", SDL_GetError());
    std::vector<std::uint8_t> bytes;
    const bool encoded = SaveToMemory(
        [&](SDL_RWops* stream) { return images->SaveJPG_RW(surface, stream, 1, quality); }, bytes);
    // Freed before the result is checked, so failure does not leak it; the pixels still belong to
    // `rgba`.
    SDL_FreeSurface(surface);
    ENGINE_FAIL_RETURN(!encoded, {}, "JPEG: the picture cannot be encoded: ", SDL_GetError());
    return bytes;
}

}  // namespace engine
