#pragma once
// The process's audio back end. It is silent (AudioDevice calls are tracked, nothing is heard)
// until OpenDevice finds a sound card; headless runs and tests never open one. A device change
// gives every audio source a fresh voice at its next use.
#include <cstdint>

#include "engine/audio/AudioDevice.h"

namespace engine {

class Audio {
public:
    static AudioDevice& device();
    // Switches to the sound card through SDL2_mixer; false, staying silent, when there is none.
    static bool OpenDevice();
    // Back to a fresh silent device (also the static reset of every test).
    static void UseSilentDevice();
    static bool isSilent() { return s_silent; }
    // Counts device changes, so sources know when their voice belongs to a closed device.
    static std::uint32_t generation() { return s_generation; }

private:
    static inline bool s_silent = true;
    static inline std::uint32_t s_generation = 0;
};

}  // namespace engine
