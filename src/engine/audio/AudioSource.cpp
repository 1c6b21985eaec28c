/*
 * Keeps a source's settings in its own fields and forwards them to a voice that is opened lazily.
 * Each call that touches the device goes through Voice(), which replaces a voice left over from an
 * earlier device, so callers only check for -1. Play hands over clip, pitch, loop and volume
 * together, so values set while no voice was free still take effect then.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace engine {

AudioSource::~AudioSource() {
    // After a device change the same number may belong to another source's voice, so only a voice
    // of the current generation is closed.
    if (m_voice >= 0 && m_voiceGeneration == Audio::generation()) Audio::device().CloseVoice(m_voice);
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (const int v = Voice(); v >= 0) Audio::device().SetVolume(v, m_volume);
}

void AudioSource::SetPitch(float pitch) {
    m_pitch = pitch;
    if (const int v = Voice(); v >= 0) Audio::device().SetPitch(v, m_pitch);
}

void AudioSource::Play() {
    if (!m_clip) {
        Log::Warning("sound \"", name(), "\" has no clip; nothing plays");
        return;
    }
    if (const int v = Voice(); v >= 0) Audio::device().Play(v, m_clip, m_pitch, m_loop, m_volume);
}

void AudioSource::Stop() {
    if (const int v = Voice(); v >= 0) Audio::device().Stop(v);
}

void AudioSource::Pause() {
    if (const int v = Voice(); v >= 0) Audio::device().Pause(v);
}

void AudioSource::UnPause() {
    if (const int v = Voice(); v >= 0) Audio::device().Resume(v);
}

bool AudioSource::isPlaying() {
    const int v = Voice();
    return v >= 0 && Audio::device().IsPlaying(v);
}

bool AudioSource::isPaused() {
    const int v = Voice();
    return v >= 0 && Audio::device().IsPaused(v);
}

int AudioSource::Voice() {
    // A failed open leaves -1, so the next call tries again and may warn again.
    if (m_voice < 0 || m_voiceGeneration != Audio::generation()) {
        m_voice = Audio::device().OpenVoice();
        m_voiceGeneration = Audio::generation();
        if (m_voice < 0) Log::Warning("AudioSource: \"", name(), "\" finds no free voice; it stays silent");
    }
    return m_voice;
}

}  // namespace engine
