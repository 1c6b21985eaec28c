/*
 * Turns an SVG asset into tightly packed RGBA rows, giving up with none at the first step that
 * fails. The text is read whole and its numbers counted before the SVG loader sees it, so the
 * limit bounds the parsing itself. The surface that comes back is converted if its byte order
 * differs, then copied out, centred when it is smaller than asked.
 */
#include "engine/render/SvgImage.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "engine/core/AssetFile.h"
#include "engine/render/ImageLibrary.h"

namespace engine {
namespace {

// How many numbers the text holds, as SVG reads them: a run of digits and points is one number, or
// one per point when it holds several (".5.5" is two).
std::size_t CountNumbers(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto inNumber = [&](std::size_t at) {
            return at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == '.');
        };
        // Nothing is parsed here, so digits in names and colours count too: `x1="5"` gives two.
        if (!inNumber(i)) {
            ++i;
            continue;
        }
        std::size_t points = 0;
        for (; inNumber(i); ++i) points += text[i] == '.';
        // A run without a point still counts once, hence the floor of 1; "1.5.5" has two points
        // and counts as two, 1.5 and .5.
        count += std::max<std::size_t>(points, 1);
    }
    return count;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> SvgImage::Rasterise(const std::string& path, int width, int height,
                                                             std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "no size to draw it at";
        return std::nullopt;
    }
    const ImageLibrary* images = Images(error);
    if (!images) return std::nullopt;
    std::string text;
    if (!ReadAssetFile(path, AssetKind::Icon, text, error)) return std::nullopt;
    if (const std::size_t numbers = CountNumbers(text); numbers > kMaxNumbers) {
        error = "it holds " + std::to_string(numbers) + " numbers; an icon holds at most " +
                std::to_string(kMaxNumbers);
        return std::nullopt;
    }
    // The stream reads straight from `text` without copying it, so `text` must outlive it.
    SDL_RWops* file = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!file) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // Told apart first: the loader keeps what it parsed when a text holds no sized picture.
    if (!images->isSVG(file)) {
        SDL_RWclose(file);
        error = "not an SVG picture";
        return std::nullopt;
    }
    // The check above puts the stream back where it began, so the loader reads from the start. The
    // loader leaves the stream open, which is why it is closed here whether or not a surface came
    // back.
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
    // Borrowed from whichever surface holds the right format, and null when the conversion failed.
    const SDL_Surface* rgba =
        loaded->format->format == SDL_PIXELFORMAT_RGBA32 ? loaded.get() : converted.get();
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) {
        error = rgba ? "the picture has no area" : SDL_GetError();
        return std::nullopt;
    }
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    // With the size asked for and no padding at the row ends, the pixels are one block and can be
    // copied at once.
    if (rgba->w == width && rgba->h == height && rgba->pitch == width * 4)
        return std::vector<std::uint8_t>(
            source, source + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    const int w = std::min(width, rgba->w), h = std::min(height, rgba->h);
    // A 64 x 32 picture asked for at 64 x 64 gets left 0 and top 16, so its first row lands at
    // byte 16 * 64 * 4 = 4096. An odd spare pixel goes to the right or bottom.
    const int left = (width - w) / 2, top = (height - h) / 2;
    // Source rows step by the pitch, which may include padding, and output rows by `width`.
    for (int y = 0; y < h; ++y)
        std::copy_n(source + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), w * 4,
                    out.begin() + (static_cast<std::ptrdiff_t>(top + y) * width + left) * 4);
    return out;
}

}  // namespace engine
