#pragma once
// The stage scene's sound facade: every sound is played, stopped and faded by its SoundDataID
// through static operations on the scene's one manager. Each id has one SoundPlayer; the table
// rows and the bank of 30 audio sources are set by the scene's builder. Four master volumes, one
// per SoundType, scale everything; they are 0 until StartGame and can be faded and switched off.
//
// Ids outside the table are ignored (negative ones are the usual "none"). When a play takes an
// audio source that another id's player still holds, that player goes idle, so the two never
// fight over the source's volume and the old one cannot stop the new sound.
#include <array>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/zuEaseUtility.h"
#include "stage/SoundPlayer.h"
#include "stage/SoundSet.h"

namespace zuGame {

class SoundManager : public engine::Behaviour {
public:
    struct FadeData {
        float startVolume = 0;
        float endVolume = 0;
        float fadeTime = -1;  // below 0: no fade
        float elaspeadTime = -1;
        zuSystem::EaseType easeType = zuSystem::EaseType::linear;
    };

    // The BGM and SE_SUB master levels while a menu is open, and the fades when the last menu
    // closes (back to 1) and the first one opens (down to the menu levels).
    static constexpr float s_volumeMenuBGM = 0.5f;
    static constexpr float s_volumeMenuSE = 0.3f;
    static constexpr float s_timeMenuBGMFadeIn = 0.5f;
    static constexpr float s_timeMenuBGMFadeOut = 0.6f;

    SoundManager();

    // Editor-set: the sound table (row i is id i) and the channel bank (indexed by SoundChannel).
    std::vector<SoundSet> m_soundSets;
    std::vector<engine::Ref<engine::AudioSource>> m_audioSources;

    void Awake() override;
    void Update() override;

    static void Play(SoundDataID _id);
    static void Stop(SoundDataID _id);
    static void ForceStop(SoundDataID _id);
    static void Pause(SoundDataID _id);
    static void ResumeBGM(SoundDataID _id);
    // The player's target volume, applied from the next frame.
    static void SetVolume(SoundDataID _id, float _volume);
    static void FadeVolume(SoundDataID _id, float _volume, float _fadeTime, zuSystem::EaseType _easeType);
    static void CrossFadeVolume(SoundDataID _fadeInID, SoundDataID _fadeOutID, float _volume, float _fadeTime,
                                zuSystem::EaseType _easeType);
    static void SetPitch(SoundDataID _id, float _pitch);
    // Each starts a fade of that master volume from its present value, replacing a running one.
    static void FadeMasterVolumeBGM(float _volume, float _fadeTime, zuSystem::EaseType _easeType);
    static void FadeMasterVolumeSE(float _volume, float _fadeTime, zuSystem::EaseType _easeType);
    static void FadeMasterVolumeSESUB(float _volume, float _fadeTime, zuSystem::EaseType _easeType);
    static void FadeMasterVolumeENV(float _volume, float _fadeTime, zuSystem::EaseType _easeType);
    // The option switches; the SE switch silences SE and SE_SUB.
    static void SetEnableMasterVolumeBGM(bool _enable);
    static void SetEnableMasterVolumeSE(bool _enable);
    static void SetEnableMasterVolumeENV(bool _enable);
    // All four master volumes to 1 at once: the start of play.
    static void StartGame();
    static const SoundSet* GetSoundSet(SoundDataID _id);
    static engine::AudioSource* GetAudioSource(SoundChannel _channel);
    // The master volume of the type as heard: 0 while the type's switch is off.
    static float GetMasterVolume(SoundType _type);

    // The same on this manager; the players use them.
    const SoundSet* _GetSoundSet(SoundDataID _id) const;
    engine::AudioSource* _GetAudioSource(SoundChannel _channel) const;
    float _GetMasterVolume(SoundType _type) const;
    // The id's player, or none for an id outside 0..41 (for inspection).
    const SoundPlayer* _GetSoundPlayer(SoundDataID _id) const;

private:
    // The scene's manager, or none (logged: the stage scene always holds one, until the engine
    // quits and destroys it among the rest).
    static SoundManager* Require();
    // The id's player, or none for an id outside the table.
    SoundPlayer* Player(SoundDataID _id);
    void PlayHere(SoundDataID _id);
    void FadeMaster(SoundType _type, float _volume, float _fadeTime, zuSystem::EaseType _easeType);

    static inline engine::Ref<SoundManager> m_instance;

    std::vector<SoundPlayer> m_soundPlayers;
    // The players that may hold a source, in id order: a play that takes a source adds its player,
    // the per-frame walk drops those gone idle. Most of the ids are silent most of the time.
    std::vector<std::size_t> m_holding;
    std::array<float, 4> m_masterVolumes{1, 1, 1, 1};
    std::array<FadeData, 4> m_masterFadeData{};
    bool m_enableMasterVolumeBGM = true;
    bool m_enableMasterVolumeSE = true;
    bool m_enableMasterVolumeENV = true;
};

}  // namespace zuGame
