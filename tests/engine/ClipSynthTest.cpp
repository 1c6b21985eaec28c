/*
 * Checks two promises of the synthesised clips: the length a clip reports before its samples exist
 * matches the samples made later, and the same arguments give the same samples again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/ClipSynth.h"

namespace {
using engine::AudioClip;
using engine::ClipSynth;
using Wave = ClipSynth::Wave;

// The length is known before the samples are made (the silent device plays by it), so it must be
// the length of the samples made later.
TEST(ClipSynthTest, TheLengthKnownBeforeTheSamplesIsTheirs) {
    // The edge cases are a tone of zero length, a melody with no notes, a note of frequency 0 and
    // a note of uneven length, 0.1001 s.
    const std::vector<std::shared_ptr<AudioClip>> clips{
        ClipSynth::Tone("tone", Wave::Sine, 440, 880, 0.25f, 0.5f),
        ClipSynth::Tone("blip", Wave::Noise, 3000, 800, 0.0f, 0.3f),
        ClipSynth::Tone("loop", Wave::Square, 300, 300, 1.0f, 0.3f, ClipSynth::Envelope::Sustain),
        ClipSynth::Melody("tune", Wave::Triangle, {{523, 0.1f}, {0, 0.05f}, {784, 0.1001f}}, 0.4f),
        ClipSynth::Melody("none", Wave::Saw, {}, 0.4f),
    };
    for (const auto& clip : clips) {
        // Must be read before samples(), which makes the samples; afterwards the length has to be
        // exactly equal, not just near.
        const float before = clip->length();
        ASSERT_EQ(clip->samples().size(),
                  static_cast<std::size_t>(std::lround(before * ClipSynth::kFrequency)))
            << clip->name();
        EXPECT_EQ(clip->length(), before) << clip->name();
    }
}

TEST(ClipSynthTest, AClipIsTheSameEachTimeItIsMade) {
    const auto a = ClipSynth::Tone("noise", Wave::Noise, 1500, 200, 0.1f, 0.6f);
    const auto b = ClipSynth::Tone("noise", Wave::Noise, 1500, 200, 0.1f, 0.6f);
    EXPECT_EQ(a->samples(), b->samples());
    // Only the name differs here, so the noise depends on the name as well as on the other
    // arguments.
    EXPECT_NE(a->samples(), ClipSynth::Tone("other", Wave::Noise, 1500, 200, 0.1f, 0.6f)->samples());
}

}  // namespace
