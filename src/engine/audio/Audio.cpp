/*
 * Holds the one current back end behind a function-local static, so it exists before any caller
 * can reach it, and counts a generation up on each swap so that voice numbers from the replaced
 * device can be recognised as stale.
 */
#include "engine/audio/Audio.h"

#include <memory>

#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/StaticState.h"

namespace engine {
namespace {
std::unique_ptr<AudioDevice>& Current() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
    return device;
}
const bool kResetRegistered = RegisterStaticReset([] { Audio::UseSilentDevice(); });
}  // namespace

AudioDevice& Audio::device() {
    return *Current();
}

bool Audio::OpenDevice() {
    auto sdl = SdlAudioDevice::Open();
    // On failure the device and generation stay untouched, so sources keep their open voices.
    if (!sdl) return false;
    Current() = std::move(sdl);
    s_silent = false;
    ++s_generation;
    return true;
}

void Audio::UseSilentDevice() {
    Current() = std::make_unique<SilentAudioDevice>();
    s_silent = true;
    ++s_generation;
}

}  // namespace engine
