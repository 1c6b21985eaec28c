/*
 * Averages an RGBA picture down to a small float copy, blurs that in two one-dimensional passes,
 * then either returns it as bytes or stretches it back over the original pixels. Both public entry
 * points check the sizes first and share one reduction and blur. Values stay floats until the end,
 * so rounding to bytes happens once per result. Alpha is treated like the colour channels, and
 * nothing is kept between calls.
 */
#include "engine/fx/GaussianBlur.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Index of a pixel's first channel. The casts come before the multiplication, so it is not done in
// int: x 2, y 1, w 10 gives (10 + 2) * 4 = 48.
std::size_t At(int x, int y, int w) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
}

// Signs are tested before the casts, since a negative size would become a huge unsigned one. A
// buffer longer than needed passes.
bool Usable(const std::vector<std::uint8_t>& rgba, int width, int height, int resolution) {
    return resolution > 0 && width > 0 && height > 0 &&
           rgba.size() >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// One pass of the symmetric kernel along x or y, edges clamped.
void Convolve(const std::vector<float>& in, std::vector<float>& out, int w, int h, bool alongX,
              const std::vector<float>& weights) {
    const int taps = static_cast<int>(weights.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sum[4] = {0, 0, 0, 0};
            // The weights hold the centre and one side, so 4 of them give offsets -3 to 3.
            // Clamping repeats the border pixel, which keeps the total weight at the edges. The
            // input and output must be different buffers, because neighbours are still read after
            // a pixel is written.
            for (int i = -(taps - 1); i < taps; ++i) {
                const int sx = alongX ? std::clamp(x + i, 0, w - 1) : x;
                const int sy = alongX ? y : std::clamp(y + i, 0, h - 1);
                const float weight = weights[static_cast<std::size_t>(std::abs(i))];
                const float* p = &in[At(sx, sy, w)];
                for (int c = 0; c < 4; ++c) sum[c] += weight * p[c];
            }
            float* o = &out[At(x, y, w)];
            for (int c = 0; c < 4; ++c) o[c] = sum[c];
        }
}

// The two passes at the reduced size, in floats.
std::vector<float> BlurReduced(const std::vector<std::uint8_t>& rgba, int width, int height, int resolution,
                               int& rw, int& rh) {
    rw = std::max(1, width / resolution);
    rh = std::max(1, height / resolution);
    std::vector<float> reduced(static_cast<std::size_t>(rw) * static_cast<std::size_t>(rh) * 4, 0.0f);
    for (int ry = 0; ry < rh; ++ry) {
        // Borders are scaled from the reduced index, so a remainder is spread over the blocks
        // instead of dropped: width 10 at resolution 4 gives rw 2 and the columns 0..4 and 5..9.
        const int y0 = ry * height / rh, y1 = std::max(y0 + 1, (ry + 1) * height / rh);
        for (int rx = 0; rx < rw; ++rx) {
            const int x0 = rx * width / rw, x1 = std::max(x0 + 1, (rx + 1) * width / rw);
            std::uint32_t sum[4] = {0, 0, 0, 0};
            for (int y = y0; y < y1; ++y) {
                const std::uint8_t* p = &rgba[At(x0, y, width)];
                for (int x = x0; x < x1; ++x, p += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
            }
            const float n = static_cast<float>((y1 - y0) * (x1 - x0));
            float* o = &reduced[At(rx, ry, rw)];
            for (int c = 0; c < 4; ++c) o[c] = static_cast<float>(sum[c]) / n;
        }
    }
    const std::vector<float> weights = GaussianBlur::Weights(GaussianBlur::kDispersion, GaussianBlur::kTaps);
    std::vector<float> pass(reduced.size());
    Convolve(reduced, pass, rw, rh, true, weights);
    Convolve(pass, reduced, rw, rh, false, weights);
    return reduced;
}

// Adding a half before the cut rounds to the nearest value, so 127.5 becomes 128; the clamp keeps
// the result within a byte.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
}

}  // namespace

std::vector<float> GaussianBlur::Weights(float dispersion, int count) {
    if (count < 1) return {};
    std::vector<float> w(static_cast<std::size_t>(count), 0.0f);
    if (dispersion <= 0) {
        w[0] = 1;
        return w;
    }
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        w[static_cast<std::size_t>(i)] = std::exp(-0.5f * static_cast<float>(i * i) / dispersion);
        // Off-centre weights count twice because each serves both sides. Dispersion 2 and count 4
        // give 1, 0.779, 0.368 and 0.105, a sum of about 3.504, and so the weights 0.285, 0.222,
        // 0.105 and 0.030.
        sum += (i == 0 ? 1.0f : 2.0f) * w[static_cast<std::size_t>(i)];
    }
    for (float& v : w) v /= sum;
    return w;
}

std::vector<std::uint8_t> GaussianBlur::Reduced(const std::vector<std::uint8_t>& rgba, int width, int height,
                                                int resolution, int& reducedWidth, int& reducedHeight) {
    // Cleared first, so a refused picture leaves both sizes at 0.
    reducedWidth = reducedHeight = 0;
    if (!Usable(rgba, width, height, resolution)) return {};
    const std::vector<float> blurred =
        BlurReduced(rgba, width, height, resolution, reducedWidth, reducedHeight);
    std::vector<std::uint8_t> out(blurred.size());
    for (std::size_t i = 0; i < blurred.size(); ++i) out[i] = ToByte(blurred[i]);
    return out;
}

void GaussianBlur::Apply(std::vector<std::uint8_t>& rgba, int width, int height, int resolution) {
    if (!Usable(rgba, width, height, resolution)) return;
    int rw = 0, rh = 0;
    const std::vector<float> reduced = BlurReduced(rgba, width, height, resolution, rw, rh);

    // Back to full size, sampling the reduced picture bilinearly at each pixel's centre: the
    // columns' sample points once, then each row blended from two reduced rows.
    struct Tap {
        std::size_t i0, i1;
        float t;
    };
    // Maps a full-size pixel centre to two reduced neighbours and the share of the second. From 2
    // to 8 pixels, index 3 lands on 3.5 * 2 / 8 - 0.5 = 0.375, between 0 and 1; index 7 is clamped
    // to 1, where both neighbours are the last pixel.
    const auto tap = [](int full, int small, int index) {
        const float f = std::clamp(
            (static_cast<float>(index) + 0.5f) * static_cast<float>(small) / static_cast<float>(full) - 0.5f,
            0.0f, static_cast<float>(small - 1));
        const int i0 = static_cast<int>(f);
        return Tap{static_cast<std::size_t>(i0), static_cast<std::size_t>(std::min(i0 + 1, small - 1)),
                   f - static_cast<float>(i0)};
    };
    std::vector<Tap> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) columns[static_cast<std::size_t>(x)] = tap(width, rw, x);
    std::vector<float> row(static_cast<std::size_t>(rw) * 4);
    for (int y = 0; y < height; ++y) {
        const Tap r = tap(height, rh, y);
        const float* a = &reduced[r.i0 * static_cast<std::size_t>(rw) * 4];
        const float* b = &reduced[r.i1 * static_cast<std::size_t>(rw) * 4];
        for (std::size_t i = 0; i < row.size(); ++i) row[i] = a[i] + (b[i] - a[i]) * r.t;
        std::uint8_t* out = &rgba[At(0, y, width)];
        for (const Tap& c : columns) {
            const float* p0 = &row[c.i0 * 4];
            const float* p1 = &row[c.i1 * 4];
            for (int k = 0; k < 4; ++k) *out++ = ToByte(p0[k] + (p1[k] - p0[k]) * c.t);
        }
    }
}

}  // namespace engine
