#pragma once
// A named sound: mono 16-bit samples in memory at their own sample rate. Clips are resources, found
// by name; the back ends convert them to the device's format themselves.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Resource.h"

namespace engine {

class AudioClip final : public Resource {
public:
    AudioClip(std::string name, int frequency, std::vector<std::int16_t> samples)
        : m_name(std::move(name)), m_frequency(frequency), m_samples(std::move(samples)) {}

    const std::string& name() const { return m_name; }
    // Samples per second.
    int frequency() const { return m_frequency; }
    const std::vector<std::int16_t>& samples() const { return m_samples; }
    // Seconds at pitch 1.
    float length() const {
        return m_frequency > 0 ? static_cast<float>(m_samples.size()) / static_cast<float>(m_frequency)
                               : 0.0f;
    }

private:
    std::string m_name;
    int m_frequency;
    std::vector<std::int16_t> m_samples;
};

}  // namespace engine
