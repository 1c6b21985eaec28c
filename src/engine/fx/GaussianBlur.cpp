#include "engine/fx/GaussianBlur.h"

#include <algorithm>
#include <cmath>

namespace engine {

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
        sum += (i == 0 ? 1.0f : 2.0f) * w[static_cast<std::size_t>(i)];
    }
    for (float& v : w) v /= sum;
    return w;
}

namespace {

// One pass of the symmetric kernel along x (dx 1) or y (dx 0), edges clamped.
void Convolve(const std::vector<float>& in, std::vector<float>& out, int w, int h, bool alongX,
              const std::vector<float>& weights) {
    const int taps = static_cast<int>(weights.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                float sum = 0;
                for (int i = -(taps - 1); i < taps; ++i) {
                    const int sx = alongX ? std::clamp(x + i, 0, w - 1) : x;
                    const int sy = alongX ? y : std::clamp(y + i, 0, h - 1);
                    sum += weights[static_cast<std::size_t>(std::abs(i))] *
                           in[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) +
                               static_cast<std::size_t>(sx)) *
                                  4 +
                              static_cast<std::size_t>(c)];
                }
                out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                     static_cast<std::size_t>(x)) *
                        4 +
                    static_cast<std::size_t>(c)] = sum;
            }
}

}  // namespace

void GaussianBlur::Apply(std::vector<std::uint8_t>& rgba, int width, int height, int resolution) {
    if (resolution <= 0 || width <= 0 || height <= 0) return;
    if (rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return;
    const int rw = std::max(1, width / resolution);
    const int rh = std::max(1, height / resolution);
    const auto at = [](int x, int y, int w) {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    };

    // Reduce: each reduced pixel is the mean of the source block it covers.
    std::vector<float> reduced(static_cast<std::size_t>(rw) * static_cast<std::size_t>(rh) * 4, 0.0f);
    for (int ry = 0; ry < rh; ++ry) {
        const int y0 = ry * height / rh, y1 = std::max(y0 + 1, (ry + 1) * height / rh);
        for (int rx = 0; rx < rw; ++rx) {
            const int x0 = rx * width / rw, x1 = std::max(x0 + 1, (rx + 1) * width / rw);
            float sum[4] = {0, 0, 0, 0};
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    for (int c = 0; c < 4; ++c) sum[c] += rgba[at(x, y, width) + static_cast<std::size_t>(c)];
            const float n = static_cast<float>((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 4; ++c) reduced[at(rx, ry, rw) + static_cast<std::size_t>(c)] = sum[c] / n;
        }
    }

    const std::vector<float> weights = Weights(kDispersion, kTaps);
    std::vector<float> pass(reduced.size());
    Convolve(reduced, pass, rw, rh, true, weights);
    Convolve(pass, reduced, rw, rh, false, weights);

    // Back to full size, sampling the reduced picture bilinearly at each pixel's centre.
    for (int y = 0; y < height; ++y) {
        const float fy = std::clamp(
            (static_cast<float>(y) + 0.5f) * static_cast<float>(rh) / static_cast<float>(height) - 0.5f, 0.0f,
            static_cast<float>(rh - 1));
        const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, rh - 1);
        const float ty = fy - static_cast<float>(y0);
        for (int x = 0; x < width; ++x) {
            const float fx = std::clamp(
                (static_cast<float>(x) + 0.5f) * static_cast<float>(rw) / static_cast<float>(width) - 0.5f,
                0.0f, static_cast<float>(rw - 1));
            const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, rw - 1);
            const float tx = fx - static_cast<float>(x0);
            for (int c = 0; c < 4; ++c) {
                const auto sample = [&](int sx, int sy) {
                    return reduced[at(sx, sy, rw) + static_cast<std::size_t>(c)];
                };
                const float top = sample(x0, y0) + (sample(x1, y0) - sample(x0, y0)) * tx;
                const float bottom = sample(x0, y1) + (sample(x1, y1) - sample(x0, y1)) * tx;
                const float v = top + (bottom - top) * ty;
                rgba[at(x, y, width) + static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            }
        }
    }
}

}  // namespace engine
