#pragma once
// The full-screen blur as an image operation: the picture is reduced by `resolution` (each reduced
// pixel the mean of its block), blurred horizontally, then vertically with a Gaussian kernel, and
// scaled back to full size bilinearly. A larger resolution gives a stronger, cheaper blur; 0 (or
// less) leaves the picture as it is. A renderer that can scale a texture with linear filtering
// takes the reduced picture (Reduced) and lets the scaling do the last step.
#include <cstdint>
#include <vector>

namespace engine {

class GaussianBlur {
public:
    // Taps of the kernel on each side of the centre, the centre included.
    static constexpr int kTaps = 4;
    // Variance of the kernel, in reduced pixels squared.
    static constexpr float kDispersion = 2.0f;

    // w(i) = e^(-0.5 i^2 / dispersion) for i = 0 .. count - 1, each divided by
    // w(0) + 2 (w(1) + .. + w(count - 1)): the weights of a symmetric kernel of 2 count - 1 taps
    // that sum to 1. Empty for a count below 1; a dispersion of 0 or less keeps only the centre.
    static std::vector<float> Weights(float dispersion, int count);

    // Blurs RGBA rows (width x height x 4 bytes) in place.
    static void Apply(std::vector<std::uint8_t>& rgba, int width, int height, int resolution);
    // The blurred picture at the reduced size (width / resolution x height / resolution, at least
    // 1 x 1), as RGBA rows; empty for a resolution of 0 or less or a picture of the wrong size.
    static std::vector<std::uint8_t> Reduced(const std::vector<std::uint8_t>& rgba, int width, int height,
                                             int resolution, int& reducedWidth, int& reducedHeight);
};

}  // namespace engine
