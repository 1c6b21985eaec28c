#pragma once
// The playing state of one sound id: the audio source it last played on (none while idle), its
// play references and its volume fade.
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/zuEaseUtility.h"
#include "stage/SoundSet.h"

namespace zuGame {

class SoundManager;

class SoundPlayer {
public:
    SoundPlayer(SoundDataID _id, SoundType _type) : m_id(_id), m_type(_type) {}

    // Adds a play reference and plays the id's row on the next channel of its rotation. Returns the
    // source it started, or none when the request was refused.
    engine::AudioSource* Play(const SoundManager& _manager);
    // Drops one play reference (all with `_force`); at none the source stops and is let go.
    void Stop(bool _force);
    void Pause();
    void Resume();
    void SetVolume(float _volume);
    void FadeVolume(float _volume, float _fadeTime, zuSystem::EaseType _easeType);
    void SetPitch(float _pitch);
    // Per frame: volume (target or fade) times the master volume, or a stop once the clip ended.
    // Inline: most of the players hold no source between their sounds.
    void Update(const SoundManager& _manager) {
        if (engine::AudioSource* source = m_audioSource.get()) UpdateSource(*source, _manager);
    }
    // Goes idle without touching the source: a later play of another id has taken it.
    void Release();

    engine::AudioSource* audioSource() const { return m_audioSource.get(); }
    // Holds no source: nothing to step (most players, most of the time).
    bool idle() const { return m_audioSource.unset(); }
    SoundDataID id() const { return m_id; }
    SoundType type() const { return m_type; }
    int refPlaying() const { return m_refPlaying; }

private:
    SoundChannel NextChannel(const SoundSet& _set);
    void UpdateSource(engine::AudioSource& _source, const SoundManager& _manager);

    engine::Ref<engine::AudioSource> m_audioSource;
    SoundDataID m_id;
    SoundType m_type;
    zuSystem::EaseType m_easeType = zuSystem::EaseType::linear;
    int m_refPlaying = 0;
    int m_channelIndex = 0;
    float m_currentVolume = 0;
    float m_targetVolume = 1;
    float m_fadeTime = -1;
    float m_fadeElaspeadTime = 0;
};

}  // namespace zuGame
