#pragma once
// Reads sound files (WAV, OGG and the other formats SDL2_mixer decodes) into clips: mono 16-bit
// samples at the mixer's rate. SDL2_mixer decodes only through an open mixer, so without one open
// the decoder opens its own on SDL's silent "dummy" audio driver for as long as it lives: it needs no
// sound card and works headless. Main thread only; keep one for a batch of files.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

struct MixerLibrary;

class ClipDecoder {
public:
    ClipDecoder();
    ~ClipDecoder();
    ClipDecoder(const ClipDecoder&) = delete;
    ClipDecoder& operator=(const ClipDecoder&) = delete;

    // The file's sound as a clip named `name`, or none with the reason in `error`.
    std::shared_ptr<AudioClip> Decode(const std::string& name, const std::string& path, std::string& error);

private:
    // None when SDL2_mixer cannot be opened (m_error says why).
    const MixerLibrary* m_mix = nullptr;
    // What the decoder opened itself, to close again.
    bool m_openedAudio = false;
    bool m_openedMixer = false;
    // Why no mixer could be opened; empty when one is open.
    std::string m_error;
};

}  // namespace engine
