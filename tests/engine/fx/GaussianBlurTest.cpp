/*
 * These tests check the blur from its kernel up: the weights, the reduced picture, then Apply,
 * which changes an RGBA buffer in place. Dot builds a picture with a known bright block, and Red
 * and Sum read the result back. Expectations are mostly relations such as symmetry, kept light and
 * wider spread, so they do not fix exact blurred values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "engine/fx/GaussianBlur.h"

namespace engine {
namespace {

using Pixels = std::vector<std::uint8_t>;

// A black square of `size` pixels with one white, opaque pixel block of `dot` pixels in the middle.
Pixels Dot(int size, int dot) {
    Pixels p(static_cast<std::size_t>(size * size * 4), 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Doubling the coordinates compares pixel centres with the middle without fractions:
            // size 16 and dot 2 light x = 7 and 8, where the left side is 1, but not 6 or 9, where
            // it is 3.
            const bool in = std::abs(2 * x + 1 - size) < dot && std::abs(2 * y + 1 - size) < dot;
            for (int c = 0; c < 3; ++c) p[static_cast<std::size_t>((y * size + x) * 4 + c)] = in ? 255 : 0;
            p[static_cast<std::size_t>((y * size + x) * 4 + 3)] = 255;
        }
    return p;
}

std::uint8_t Red(const Pixels& p, int size, int x, int y) {
    return p[static_cast<std::size_t>((y * size + x) * 4)];
}

// Adds up the red bytes alone, which is enough because Dot gives red, green and blue the same
// value.
long Sum(const Pixels& p) {
    long s = 0;
    for (std::size_t i = 0; i < p.size(); i += 4) s += p[i];
    return s;
}

TEST(GaussianBlurTest, WeightsOfASymmetricKernelSumToOne) {
    const std::vector<float> w = GaussianBlur::Weights(1, 3);
    ASSERT_EQ(w.size(), 3u);
    EXPECT_NEAR(w[0], 0.4026f, 1e-4f);
    EXPECT_NEAR(w[1], 0.2442f, 1e-4f);
    EXPECT_NEAR(w[2], 0.0545f, 1e-4f);
    // The list holds the centre and one side, so the side weights count twice: 0.4026 + 2 *
    // (0.2442 + 0.0545) = 1.
    EXPECT_NEAR(w[0] + 2 * (w[1] + w[2]), 1.0f, 1e-6f);
    EXPECT_TRUE(GaussianBlur::Weights(1, 0).empty());
    // With no spread the centre takes the whole weight, without a division by zero.
    EXPECT_EQ(GaussianBlur::Weights(0, 2), (std::vector<float>{1, 0}));
}

TEST(GaussianBlurTest, ResolutionZeroLeavesThePicture) {
    Pixels p = Dot(16, 2);
    const Pixels before = p;
    GaussianBlur::Apply(p, 16, 16, 0);
    EXPECT_EQ(p, before);
}

TEST(GaussianBlurTest, UniformPictureStaysUniform) {
    Pixels p(20 * 12 * 4, 90);
    int w = 0, h = 0;
    const Pixels reduced = GaussianBlur::Reduced(p, 20, 12, 4, w, h);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    ASSERT_EQ(reduced.size(), 5u * 3u * 4u);
    for (std::uint8_t v : reduced) ASSERT_EQ(v, 90);
    GaussianBlur::Apply(p, 20, 12, 4);
    for (std::uint8_t v : p) ASSERT_EQ(v, 90);
    EXPECT_TRUE(GaussianBlur::Reduced(p, 20, 12, 0, w, h).empty());
    // A 21 by 12 picture needs 1008 bytes and p has 960.
    EXPECT_TRUE(GaussianBlur::Reduced(p, 21, 12, 4, w, h).empty());  // not that picture's size
}

// A bright dot spreads symmetrically into its neighbours, keeps roughly its light, and a larger
// resolution spreads it further.
TEST(GaussianBlurTest, SpreadsADotSymmetrically) {
    const int n = 32;
    Pixels p = Dot(n, 4);
    const long light = Sum(p);
    GaussianBlur::Apply(p, n, n, 1);
    EXPECT_LT(Red(p, n, 15, 15), 255);
    // The dot covers 14 to 17, so 19 was black before. Its mirror is 12, because mirrored
    // coordinates add up to 31.
    EXPECT_GT(Red(p, n, 19, 15), 0);
    EXPECT_EQ(Red(p, n, 19, 15), Red(p, n, 12, 15));
    EXPECT_EQ(Red(p, n, 15, 19), Red(p, n, 15, 12));
    EXPECT_EQ(Red(p, n, 0, 0), 0);
    EXPECT_NEAR(static_cast<double>(Sum(p)), static_cast<double>(light), light * 0.02);
    EXPECT_EQ(p[3], 255);

    Pixels strong = Dot(n, 4);
    GaussianBlur::Apply(strong, n, n, 4);
    EXPECT_GT(Red(strong, n, 23, 15), Red(p, n, 23, 15));
    EXPECT_LT(Red(strong, n, 15, 15), Red(p, n, 15, 15));
}

}  // namespace
}  // namespace engine
