/*
 * Builds clips that carry a recipe instead of samples: the sample count is worked out at once, and
 * the captured lambda runs an oscillator through AppendTone when the clip is first read. Both
 * steps take their lengths from SampleCount, which keeps the promised count equal to the samples
 * made. The noise seed comes from the name, so a clip sounds the same in every run.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kEdgeSeconds = 0.005f;

// An FNV-1a hash. Zero is replaced by 1 because the xorshift in NextNoise would stay at zero for
// ever.
std::uint32_t HashName(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h ? h : 1u;
}

// One wave, phase-continuous through a glide.
class Oscillator {
public:
    Oscillator(ClipSynth::Wave wave, std::uint32_t seed) : m_wave(wave), m_noise(seed) {}

    float Next(float hz) {
        const float step = hz / static_cast<float>(ClipSynth::kFrequency);
        // Adding up steps instead of computing the phase from time keeps the wave free of jumps
        // while hz changes.
        m_phase += step;
        const bool wrapped = m_phase >= 1.0f;
        m_phase -= std::floor(m_phase);
        switch (m_wave) {
            case ClipSynth::Wave::Sine:
                return std::sin(m_phase * 2.0f * math::kPi);
            case ClipSynth::Wave::Square:
                return m_phase < 0.5f ? 0.6f : -0.6f;
            case ClipSynth::Wave::Triangle:
                return 1.0f - 4.0f * std::fabs(m_phase - 0.5f);
            case ClipSynth::Wave::Saw:
                return 0.7f * (2.0f * m_phase - 1.0f);
            case ClipSynth::Wave::Noise:
                // A new random value is drawn once per cycle and held between. At 220.5 Hz the
                // step is 0.01, so each value lasts about 100 samples.
                if (wrapped || !m_started) m_held = NextNoise();
                m_started = true;
                return m_held;
        }
        return 0.0f;
    }

private:
    float NextNoise() {
        m_noise ^= m_noise << 13;
        m_noise ^= m_noise >> 17;
        m_noise ^= m_noise << 5;
        // Maps the 32-bit state onto -1 to 1.
        return static_cast<float>(m_noise) / 2147483648.0f - 1.0f;
    }

    ClipSynth::Wave m_wave;
    std::uint32_t m_noise;
    float m_phase = 0;
    float m_held = 0;
    bool m_started = false;
};

float Level(ClipSynth::Envelope envelope, float t, float seconds) {
    // The short ramp from zero avoids a click at the start; at 22050 samples a second it spans
    // about 110 samples.
    const float attack = std::min(1.0f, t / kEdgeSeconds);
    if (envelope == ClipSynth::Envelope::Sustain)
        return attack * std::min(1.0f, (seconds - t) / kEdgeSeconds);
    // Squaring makes the fade fast at first: halfway through, the level is 0.25.
    const float rest = std::max(0.0f, 1.0f - t / seconds);
    return attack * rest * rest;
}

std::int16_t ToSample(float v) {
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

int SampleCount(float seconds) {
    // Even a very short tone gets one sample; 0.1 seconds gives 2205.
    return std::max(1, static_cast<int>(std::lround(seconds * ClipSynth::kFrequency)));
}

void AppendTone(std::vector<std::int16_t>& out, Oscillator& osc, float startHz, float endHz, float seconds,
                float gain, ClipSynth::Envelope envelope) {
    const int count = SampleCount(seconds);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / ClipSynth::kFrequency;
        // k stays below 1, so a glide approaches endHz without reaching it: 440 to 880 Hz over
        // four samples runs 440, 550, 660, 770.
        const float k = static_cast<float>(i) / static_cast<float>(count);
        const float hz = startHz + (endHz - startHz) * k;
        // A rest writes zeros without advancing the oscillator, yet still fills its share of the
        // count.
        const float v = hz > 0 ? osc.Next(hz) * Level(envelope, t, seconds) * gain : 0.0f;
        out.push_back(ToSample(v));
    }
}

}  // namespace

std::shared_ptr<AudioClip> ClipSynth::Tone(std::string name, Wave wave, float startHz, float endHz,
                                           float seconds, float gain, Envelope envelope) {
    const std::size_t count = static_cast<std::size_t>(SampleCount(seconds));
    // Hashed before the name is moved into the clip.
    const std::uint32_t seed = HashName(name);
    return std::make_shared<AudioClip>(std::move(name), kFrequency, count, [=] {
        std::vector<std::int16_t> samples;
        samples.reserve(count);
        Oscillator osc(wave, seed);
        AppendTone(samples, osc, startHz, endHz, seconds, gain, envelope);
        return samples;
    });
}

std::shared_ptr<AudioClip> ClipSynth::Melody(std::string name, Wave wave, const std::vector<Note>& notes,
                                             float gain) {
    std::size_t count = 0;
    // Rounded note by note, as AppendTone does; rounding the total duration could give a different
    // count.
    for (const Note& note : notes) count += static_cast<std::size_t>(SampleCount(note.seconds));
    const std::uint32_t seed = HashName(name);
    // The notes are captured by copy, since the caller's list may be gone by the first read.
    return std::make_shared<AudioClip>(std::move(name), kFrequency, count, [=] {
        std::vector<std::int16_t> samples;
        samples.reserve(count);
        Oscillator osc(wave, seed);
        for (const Note& note : notes)
            AppendTone(samples, osc, note.hz, note.hz, note.seconds, gain, Envelope::Decay);
        return samples;
    });
}

}  // namespace engine
