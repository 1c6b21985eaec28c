#pragma once
// The back end of headless runs and tests: nothing is heard, but every voice keeps its clip
// position on the engine's unscaled clock, so playing, ending and looping behave as on a device.
// Volumes live on the audio sources; nothing here needs them.
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SilentAudioDevice final : public AudioDevice {
public:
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
    struct Voice {
        bool open = false;
        bool underWay = false;  // started and not yet ended or stopped (paused or not)
        bool paused = false;
        bool loop = false;
        float length = 0;
        float pitch = 1;
        double position = 0;  // clip seconds
        double clock = 0;     // unscaled engine time the position was taken at
    };
    Voice* Find(int voice);
    // Moves the position up to the present unscaled time and ends a finished one-shot.
    void Advance(Voice& v);

    std::vector<Voice> m_voices;
};

}  // namespace engine
