#pragma once
// What an audio back end offers the audio sources: voices, each playing one clip at a time.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // A free voice, or -1 when the back end has none left.
    virtual int OpenVoice() = 0;
    // Stops the voice and gives it back.
    virtual void CloseVoice(int voice) = 0;

    // Starts the clip from its beginning, replacing whatever the voice played. Volume is 0..1.
    virtual void Play(int voice, std::shared_ptr<const AudioClip> clip, float pitch, bool loop,
                      float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetPitch(int voice, float pitch) = 0;
    // Sounding: started, not yet ended or stopped, and not paused.
    virtual bool IsPlaying(int voice) = 0;
    virtual bool IsPaused(int voice) = 0;
};

}  // namespace engine
