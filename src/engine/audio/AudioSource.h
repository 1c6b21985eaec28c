#pragma once
// A component that plays one clip at a time on its own voice of the audio back end (Audio.h).
// Volume and pitch act on a playing clip at once (on the sound card, pitch from the next play).
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource final : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return m_clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { m_clip = std::move(clip); }
    // 0..1; values outside are clamped.
    float volume() const { return m_volume; }
    void SetVolume(float volume);
    float pitch() const { return m_pitch; }
    void SetPitch(float pitch);
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    // Kept for the editor's data; every source has a voice of its own, so nothing is ever culled.
    int priority() const { return m_priority; }
    void SetPriority(int priority) { m_priority = priority; }

    // Starts the clip from its beginning, cutting off what this source played.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Sounding: a paused or ended clip is not playing.
    bool isPlaying();
    bool isPaused();

private:
    // This source's voice on the current device, opened at first use; -1 when there is none.
    int Voice();

    std::shared_ptr<const AudioClip> m_clip;
    float m_volume = 1;
    float m_pitch = 1;
    bool m_loop = false;
    int m_priority = 128;
    int m_voice = -1;
    std::uint32_t m_voiceGeneration = 0;
};

}  // namespace engine
