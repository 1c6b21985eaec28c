#pragma once
// A named sound: mono 16-bit samples in memory at their own sample rate. Clips are resources, found
// by name; the back ends convert them to the device's format themselves. A clip may be given a
// synthesiser and its sample count instead of samples: the samples are made on their first read, so
// that a run that plays nothing (headless, tests) never makes them. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Resource.h"

namespace engine {

class AudioClip final : public Resource {
public:
    using Synth = std::function<std::vector<std::int16_t>()>;

    AudioClip(std::string name, int frequency, std::vector<std::int16_t> samples)
        : m_name(std::move(name)),
          m_frequency(frequency),
          m_sampleCount(samples.size()),
          m_samples(std::move(samples)) {}
    // `synth` must make exactly `sampleCount` samples.
    AudioClip(std::string name, int frequency, std::size_t sampleCount, Synth synth)
        : m_name(std::move(name)),
          m_frequency(frequency),
          m_sampleCount(sampleCount),
          m_synth(std::move(synth)) {}

    const std::string& name() const { return m_name; }
    // Samples per second.
    int frequency() const { return m_frequency; }
    const std::vector<std::int16_t>& samples() const {
        if (m_synth) {
            m_samples = m_synth();
            m_synth = nullptr;
            m_sampleCount = m_samples.size();
        }
        return m_samples;
    }
    // Seconds at pitch 1, known without making the samples.
    float length() const {
        return m_frequency > 0 ? static_cast<float>(m_sampleCount) / static_cast<float>(m_frequency) : 0.0f;
    }

private:
    std::string m_name;
    int m_frequency;
    mutable std::size_t m_sampleCount;
    mutable Synth m_synth;
    mutable std::vector<std::int16_t> m_samples;
};

}  // namespace engine
