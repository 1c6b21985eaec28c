/*
 * Plays one table row on a rotating set of channels and follows the source until the sound ends or
 * is stopped. Play picks channel, clip and pitch and takes the row's volume; UpdateSource then
 * keeps the source's volume in step with target, fade and master. Holding a source is what makes a
 * player active: without one, the stop, pause, volume and pitch calls do nothing. m_refPlaying
 * counts plays against stops.
 */
#include "stage/SoundPlayer.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "stage/SoundManager.h"

namespace zuGame {
namespace {

// The draw has one more outcome than `clips` has entries: with two of them it gives 0 to 2, where
// 0 is `clip` and 2 is clips[1].
std::shared_ptr<const engine::AudioClip> PickClip(const SoundSet& set) {
    if (set.clips.empty()) return set.clip;
    const int i = engine::Random::RangeInclusive(0, static_cast<int>(set.clips.size()));
    return i == 0 ? set.clip : set.clips[static_cast<std::size_t>(i - 1)];
}

// One of the two bounds or the natural pitch, each a third of the time; never a value between.
float PickPitch(const SoundSet& set) {
    // Equal bounds fix the pitch; without this test the draw could still return the natural 1.0.
    if (set.pitchMin == set.pitchMax) return set.pitchMin;
    switch (engine::Random::RangeInclusive(0, 2)) {
        case 0:
            return set.pitchMin;
        case 1:
            return set.pitchMax;
        default:
            return 1.0f;
    }
}

// A fade of 0 s ends at once.
float Progress(float elapsed, float duration) {
    return duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

engine::AudioSource* SoundPlayer::Play(const SoundManager& _manager) {
    const SoundSet* set = _manager._GetSoundSet(m_id);
    if (!set) return nullptr;
    // Counted before the refusal below, so a refused play also needs its own Stop: two plays of a
    // notOverwrite sound take two Stops to silence it.
    ++m_refPlaying;
    if (engine::AudioSource* current = m_audioSource.get();
        set->notOverwrite && current && current->isPlaying())
        return nullptr;
    // A new play drops the fade of the previous one.
    m_fadeTime = -1;
    m_fadeElaspeadTime = 0;
    // Asked for only after the refusal test, so a refused play does not advance the rotation.
    engine::AudioSource* source = _manager._GetAudioSource(NextChannel(*set));
    if (!source) {
        engine::Log::Error("the sound bank has no audio source for a channel of sound ",
                           static_cast<int>(m_id));
        Release();
        return nullptr;
    }
    // A source held from an earlier play is let go without being stopped, so sounds on different
    // channels can overlap.
    m_audioSource = source;
    source->SetClip(PickClip(*set));
    source->SetPriority(set->priority);
    source->SetPitch(PickPitch(*set));
    source->SetLoop(set->loop);
    m_type = set->type;
    m_currentVolume = m_targetVolume = set->volume;
    source->SetVolume(set->volume * _manager._GetMasterVolume(m_type));
    source->Play();
    return source;
}

// The index lives on between plays. With two sub-channels the first four calls give the main
// channel, sub 0, sub 1 and the main channel, and the fourth sets the index back to 0.
SoundChannel SoundPlayer::NextChannel(const SoundSet& _set) {
    const int n = static_cast<int>(_set.channelSub.size());
    if (m_channelIndex == 0) {
        m_channelIndex = 1;
        return _set.channel;
    }
    if (m_channelIndex <= n) return _set.channelSub[static_cast<std::size_t>(m_channelIndex++ - 1)];
    m_channelIndex = 0;
    return _set.channel;
}

void SoundPlayer::Stop(bool _force) {
    engine::AudioSource* source = m_audioSource.get();
    // An idle player leaves the count alone, so extra stops cannot push it below 0.
    if (!source) return;
    --m_refPlaying;
    if (_force || m_refPlaying <= 0) {
        m_refPlaying = 0;
        source->Stop();
        m_audioSource = nullptr;
    }
}

void SoundPlayer::Pause() {
    if (engine::AudioSource* source = m_audioSource.get()) source->Pause();
}

void SoundPlayer::Resume() {
    if (engine::AudioSource* source = m_audioSource.get()) source->UnPause();
}

void SoundPlayer::SetVolume(float _volume) {
    if (m_audioSource) m_targetVolume = _volume;
}

void SoundPlayer::FadeVolume(float _volume, float _fadeTime, zuSystem::EaseType _easeType) {
    engine::AudioSource* source = m_audioSource.get();
    if (!source) return;
    m_currentVolume = source->volume();
    m_fadeElaspeadTime = 0;
    m_targetVolume = _volume;
    m_fadeTime = _fadeTime;
    m_easeType = _easeType;
}

void SoundPlayer::SetPitch(float _pitch) {
    if (engine::AudioSource* source = m_audioSource.get()) source->SetPitch(_pitch);
}

// Runs once a frame while a source is held. A sound that ended with three references open takes
// three frames to go idle, through Stop.
void SoundPlayer::UpdateSource(engine::AudioSource& _source, const SoundManager& _manager) {
    if (_source.isPlaying()) {
        const float master = _manager._GetMasterVolume(m_type);
        if (m_fadeTime < 0) {
            // Held at its level (nearly every frame of a sound): the source is told only a change.
            const float volume = std::clamp(m_targetVolume * master, 0.0f, 1.0f);
            if (std::bit_cast<std::uint32_t>(volume) != std::bit_cast<std::uint32_t>(_source.volume()))
                _source.SetVolume(volume);
            return;
        }
        m_fadeElaspeadTime += engine::Time::fixedUnscaledDeltaTime;
        const float t = Progress(m_fadeElaspeadTime, m_fadeTime);
        _source.SetVolume(zuSystem::zuEaseUtility::Ease(m_currentVolume, m_targetVolume, t, m_easeType) *
                          master);
        // Clearing the fade hands over to the branch above, which holds the target from the next
        // frame on.
        if (t >= 1) {
            m_fadeTime = -1;
            m_fadeElaspeadTime = 0;
        }
    } else if (!_source.isPaused() && m_refPlaying > 0) {
        // A paused sound is kept; an ended one gives up one reference a frame.
        Stop(false);
    }
}

void SoundPlayer::Release() {
    m_audioSource = nullptr;
    m_refPlaying = 0;
    m_fadeTime = -1;
    m_fadeElaspeadTime = 0;
}

}  // namespace zuGame
