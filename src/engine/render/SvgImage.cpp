#include "engine/render/SvgImage.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/core/AssetFile.h"
#include "engine/render/ImageLibrary.h"

namespace engine {

std::optional<std::vector<std::uint8_t>> SvgImage::Rasterise(const std::string& path, int width, int height,
                                                             std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "no size to draw it at";
        return std::nullopt;
    }
    const ImageLibrary* images = Images(error);
    if (!images) return std::nullopt;
    SDL_RWops* file = OpenAssetStream(path, AssetKind::Icon, error);
    if (!file) return std::nullopt;
    // Told apart first: the loader keeps what it parsed when a text holds no sized picture.
    if (!images->isSVG(file)) {
        SDL_RWclose(file);
        error = "not an SVG picture";
        return std::nullopt;
    }
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(images->LoadSizedSVG_RW(file, width, height),
                                                                SDL_FreeSurface);
    SDL_RWclose(file);
    if (!loaded) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // Converted only when the loader gives another byte order: a copy to the same one is a copy.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> converted(nullptr, SDL_FreeSurface);
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32)
        converted.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    const SDL_Surface* rgba =
        loaded->format->format == SDL_PIXELFORMAT_RGBA32 ? loaded.get() : converted.get();
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) {
        error = rgba ? "the picture has no area" : SDL_GetError();
        return std::nullopt;
    }
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    if (rgba->w == width && rgba->h == height && rgba->pitch == width * 4)
        return std::vector<std::uint8_t>(
            source, source + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    const int w = std::min(width, rgba->w), h = std::min(height, rgba->h);
    const int left = (width - w) / 2, top = (height - h) / 2;
    for (int y = 0; y < h; ++y)
        std::copy_n(source + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), w * 4,
                    out.begin() + (static_cast<std::ptrdiff_t>(top + y) * width + left) * 4);
    return out;
}

}  // namespace engine
