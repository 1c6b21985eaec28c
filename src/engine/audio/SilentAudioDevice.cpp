/*
 * Simulates playback as a clip position per voice that moves with unscaled time. Nothing ticks by
 * itself: Advance catches a voice up when it is paused, repitched or asked whether it plays, while
 * Play and Resume take a fresh clock reading instead. Find turns a closed or unknown voice into
 * null, which callers treat as nothing to do.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

int SilentAudioDevice::OpenVoice() {
    for (std::size_t i = 0; i < m_voices.size(); ++i) {
        if (!m_voices[i].open) {
            m_voices[i] = Voice{};
            m_voices[i].open = true;
            return static_cast<int>(i);
        }
    }
    m_voices.push_back(Voice{});
    m_voices.back().open = true;
    return static_cast<int>(m_voices.size() - 1);
}

void SilentAudioDevice::CloseVoice(int voice) {
    if (Voice* v = Find(voice)) *v = Voice{};
}

void SilentAudioDevice::Play(int voice, std::shared_ptr<const AudioClip> clip, float pitch, bool loop,
                             float) {
    Voice* v = Find(voice);
    if (!v || !clip) return;
    v->underWay = true;
    v->paused = false;
    v->loop = loop;
    v->length = clip->length();
    v->pitch = pitch;
    v->position = 0;
    v->clock = Time::unscaledTime();
}

void SilentAudioDevice::Stop(int voice) {
    if (Voice* v = Find(voice)) {
        v->underWay = false;
        v->paused = false;
        v->position = 0;
    }
}

void SilentAudioDevice::Pause(int voice) {
    Voice* v = Find(voice);
    if (!v) return;
    // Catching up first freezes the position at this moment, and a one-shot that has already run
    // out ends here instead of becoming paused.
    Advance(*v);
    if (v->underWay) v->paused = true;
}

void SilentAudioDevice::Resume(int voice) {
    Voice* v = Find(voice);
    if (!v || !v->paused) return;
    // Leaves the paused time out: paused at 10 s and resumed at 15 s, the voice must not jump
    // ahead by those 5 seconds.
    v->clock = Time::unscaledTime();
    v->paused = false;
}

void SilentAudioDevice::SetVolume(int, float) {}

void SilentAudioDevice::SetPitch(int voice, float pitch) {
    Voice* v = Find(voice);
    if (!v) return;
    // Time up to now is counted at the old pitch; the new one applies only from here on.
    Advance(*v);
    v->pitch = pitch;
}

bool SilentAudioDevice::IsPlaying(int voice) {
    Voice* v = Find(voice);
    if (!v) return false;
    Advance(*v);
    return v->underWay && !v->paused;
}

bool SilentAudioDevice::IsPaused(int voice) {
    Voice* v = Find(voice);
    return v && v->underWay && v->paused;
}

SilentAudioDevice::Voice* SilentAudioDevice::Find(int voice) {
    if (voice < 0 || voice >= static_cast<int>(m_voices.size())) return nullptr;
    Voice& v = m_voices[static_cast<std::size_t>(voice)];
    return v.open ? &v : nullptr;
}

void SilentAudioDevice::Advance(Voice& v) {
    const double now = Time::unscaledTime();
    // A fresh engine restarts the clock; time never runs backwards for a voice.
    const double elapsed = std::max(0.0, now - v.clock);
    v.clock = now;
    if (!v.underWay || v.paused) return;
    // For a 2-second loop at position 1.5, one second at pitch 1.5 gives 3.0, which wraps to 1.0
    // below.
    v.position += elapsed * std::fabs(v.pitch);
    if (v.position < v.length) return;
    // A loop of zero length ends like a one-shot, because fmod by zero would make the position
    // NaN.
    if (v.loop && v.length > 0) {
        v.position = std::fmod(v.position, static_cast<double>(v.length));
    } else {
        v.underWay = false;
        v.position = 0;
    }
}

}  // namespace engine
