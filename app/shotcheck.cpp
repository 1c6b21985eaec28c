// halvora_shotcheck: says whether a screenshot shows something. The background is the picture's
// most common colour; the picture must hold another, and each --region (pixels of the 750 x 1334
// reference screen, origin lower left, scaled to the picture) must hold a pixel that is not
// background. Exit 0 when it does, 1 when not, 2 for a wrong argument or an unreadable picture.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr float kReferenceWidth = 750, kReferenceHeight = 1334;

struct Region {
    float x, y, w, h;
};

// The whole text must be a number: "12px" leaves characters unread and is refused. from_chars also
// accepts "inf" and "nan", so isfinite turns them away; a nan would pass both range comparisons.
// On failure out keeps its old value.
bool ParseNumber(std::string_view text, float& out) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0 ||
        value > 1e5)
        return false;
    out = static_cast<float>(value);
    return true;
}

int Usage(const std::string& why) {
    std::fprintf(stderr, "halvora_shotcheck: %s\nusage: halvora_shotcheck PICTURE [--region X Y W H]...\n",
                 why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage("needs a picture");
    const std::string path = argv[1];
    std::vector<Region> regions;
    // A region takes five arguments, so i lands on a flag each round: the flag at 2, its numbers
    // at 3 to 6, the next flag at 7.
    for (int i = 2; i < argc; i += 5) {
        if (std::string_view(argv[i]) != "--region")
            return Usage(std::string("unknown argument '") + argv[i] + "'");
        // i + 4 is the index of H, checked before the numbers are read: with the flag at 2, argc
        // must be at least 7.
        if (i + 4 >= argc) return Usage("--region needs X Y W H");
        Region r{};
        float* fields[] = {&r.x, &r.y, &r.w, &r.h};
        for (int k = 0; k < 4; ++k)
            if (!ParseNumber(argv[i + 1 + k], *fields[k]))
                return Usage(std::string("--region needs numbers from 0 to 1e5, not '") + argv[i + 1 + k] +
                             "'");
        if (r.w <= 0 || r.h <= 0) return Usage("--region needs a width and a height above 0");
        regions.push_back(r);
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        std::fprintf(stderr, "halvora_shotcheck: cannot read '%s': %s\n", path.c_str(), IMG_GetError());
        return 2;
    }
    // One layout of four bytes a pixel lets the code below read any picture format. The result is
    // a separate surface, so the loaded one can go at once, whether or not the conversion worked.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!picture) {
        std::fprintf(stderr, "halvora_shotcheck: cannot convert '%s': %s\n", path.c_str(), SDL_GetError());
        return 2;
    }
    const int width = picture->w, height = picture->h;
    // Rows are found by pitch, since a surface may pad them beyond width * 4. The four bytes are
    // compared as one value, so two pixels that differ in alpha alone count as two colours.
    auto pixel = [&](int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(picture->pixels) +
                          static_cast<std::ptrdiff_t>(y) * picture->pitch;
        std::uint32_t value = 0;
        SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
        return value;
    };
    std::unordered_map<std::uint32_t, long> counts;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) ++counts[pixel(x, y)];
    std::uint32_t background = 0;
    // Starting below zero lets the first colour win. Between equally common colours the map's
    // unspecified order decides.
    long most = -1;
    for (const auto& [colour, n] : counts)
        if (n > most) {
            background = colour;
            most = n;
        }
    const long others = static_cast<long>(width) * height - most;
    std::printf("%s: %d x %d, %zu colours, %ld pixels not background\n", path.c_str(), width, height,
                counts.size(), others);
    // A blank picture does not end the run: the regions are still checked, so their failures are
    // reported too.
    bool ok = counts.size() >= 2;
    if (!ok) std::fprintf(stderr, "halvora_shotcheck: '%s' is blank\n", path.c_str());
    const float sx = static_cast<float>(width) / kReferenceWidth,
                sy = static_cast<float>(height) / kReferenceHeight;
    for (const Region& r : regions) {
        // Reference pixels (origin lower left) to picture rows (origin upper left).
        const int x0 = std::max(0, static_cast<int>(std::floor(r.x * sx)));
        const int x1 = std::min(width, static_cast<int>(std::ceil((r.x + r.w) * sx)));
        // The range is widened to whole pixels, then cut to the picture. At 375 x 667 the scale is
        // 0.5, so the region 0 0 100 200 covers columns 0 to 49 and rows 567 to 666. A region
        // outside the picture gives an empty range and so fails.
        const int y0 =
            std::max(0, static_cast<int>(std::floor(static_cast<float>(height) - (r.y + r.h) * sy)));
        const int y1 = std::min(height, static_cast<int>(std::ceil(static_cast<float>(height) - r.y * sy)));
        bool shown = false;
        for (int y = y0; y < y1 && !shown; ++y)
            for (int x = x0; x < x1 && !shown; ++x) shown = pixel(x, y) != background;
        if (!shown) {
            std::fprintf(stderr, "halvora_shotcheck: '%s' shows nothing in the region %g %g %g %g\n",
                         path.c_str(), r.x, r.y, r.w, r.h);
            ok = false;
        }
    }
    SDL_FreeSurface(picture);
    return ok ? 0 : 1;
}
