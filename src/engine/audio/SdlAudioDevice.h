#pragma once
// The sound card through SDL2_mixer: one mixer channel per voice. Clips are converted to the
// device's format once per clip and pitch (a pitch is a resampling of the clip) and kept until the
// device closes, so repeated plays allocate nothing. A pitch change reaches a voice at its next
// play: the mixer cannot resample a chunk that is already playing.
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerLibrary.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
public:
    // The opened device, or none when the system has no audio output or no SDL2_mixer (the reason
    // is logged).
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int OpenVoice() override;
    void CloseVoice(int voice) override;
    void Play(int voice, std::shared_ptr<const AudioClip> clip, float pitch, bool loop,
              float volume) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetPitch(int voice, float pitch) override;
    bool IsPlaying(int voice) override;
    bool IsPaused(int voice) override;

private:
    struct Converted {
        std::shared_ptr<const AudioClip> clip;  // keeps the key's clip alive
        std::vector<Uint8> data;
        Mix_Chunk chunk{};
    };
    SdlAudioDevice(const MixerLibrary& mix, int frequency, Uint16 format, int channels);
    bool Valid(int voice) const;
    const Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch);

    const MixerLibrary& m_mix;
    int m_frequency;
    Uint16 m_format;
    int m_channels;
    std::vector<bool> m_voiceOpen;
    std::map<std::pair<const AudioClip*, long>, std::unique_ptr<Converted>> m_converted;
};

}  // namespace engine
