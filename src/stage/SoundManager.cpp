/*
 * Routes sound requests by id to one SoundPlayer each and scales what they play by a master volume
 * per SoundType. The static calls find the manager through Require and do nothing when there is
 * none. A play that takes a source also lists its player in m_holding; Update steps the master
 * fades first and then the listed players, so they use this frame's master level. Awake sets the
 * master volumes to 0, so StartGame or a master fade has to raise them before anything is heard.
 */
#include "stage/SoundManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "rules/GROption.h"

namespace zuGame {
namespace {

constexpr std::size_t kPlayerCount = static_cast<std::size_t>(SoundDataID::MAX_NUM);

// The type each player is made with; a play replaces it with its row's type.
constexpr std::array<SoundType, kPlayerCount> kPlayerTypes = [] {
    using enum SoundDataID;
    std::array<SoundType, kPlayerCount> types{};
    // Ids not named below stay SE_SUB, so a new id lands there unless it is added to the list.
    types.fill(SoundType::SE_SUB);
    types[static_cast<std::size_t>(MainBGM)] = SoundType::BGM;
    for (SoundDataID id :
         {GetItemJingle, OpenTabMenuSE, CloseTabMenuSE, ChangeTabMenuSE, OpenDialogMenuSE, CloseDialogMenuSE,
          OkDialogMenuSE, CaptainCommandButtonSE, CaptainCommandEffect001SE, CaptainCommandEffect002SE,
          CaptainCommandEffect003SE, CaptainCommandEffect004SE, CaptainCommandEffect005SE, LevelupSE, TapSE,
          ItemBoughtSE})
        types[static_cast<std::size_t>(id)] = SoundType::SE;
    types[static_cast<std::size_t>(OpeningEnv)] = SoundType::ENV;
    return types;
}();

// A fade of 0 s ends at once.
float Progress(float elapsed, float duration) {
    // The test also keeps a zero duration out of the division.
    return duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

// Player i is built for id i and the vector is not resized afterwards. Lookups by id, the indices
// in m_holding and the pointer arithmetic in PlayHere all rest on that.
SoundManager::SoundManager() {
    m_soundPlayers.reserve(kPlayerCount);
    for (std::size_t i = 0; i < kPlayerCount; ++i)
        m_soundPlayers.emplace_back(static_cast<SoundDataID>(i), kPlayerTypes[i]);
}

void SoundManager::Awake() {
    // The first manager to wake keeps the role for as long as it exists; a later one does not
    // replace it.
    if (!m_instance) m_instance = this;
    // Silence until play starts.
    m_masterVolumes.fill(0);
    // The save is loaded before the stage scene exists, so the options are known here.
    m_enableMasterVolumeBGM = GROption::enableBGM();
    // Ambience has no option of its own here and follows the BGM one.
    m_enableMasterVolumeENV = GROption::enableBGM();
    m_enableMasterVolumeSE = GROption::enableSE();
}

void SoundManager::Update() {
    for (std::size_t i = 0; i < m_masterFadeData.size(); ++i) {
        FadeData& fade = m_masterFadeData[i];
        // A negative time marks an idle slot. Zero is a real fade: it gets through here and
        // reaches its end volume in this same step.
        if (fade.fadeTime < 0) continue;
        fade.elaspeadTime += engine::Time::fixedUnscaledDeltaTime;
        // A linear fade from 1 to 0.5 over 0.6 s has t = 0.5 after 0.3 s, which gives 0.75.
        const float t = Progress(fade.elaspeadTime, fade.fadeTime);
        m_masterVolumes[i] = std::clamp(
            zuSystem::zuEaseUtility::Ease(fade.startVolume, fade.endVolume, t, fade.easeType), 0.0f, 1.0f);
        if (t >= 1) {
            fade.fadeTime = -1;
            fade.elaspeadTime = 0;
        }
    }
    // Only players that took a source are stepped. The idle ones are erased after the walk, not
    // during it, so the loop's iterators stay valid.
    for (std::size_t i : m_holding) m_soundPlayers[i].Update(*this);
    std::erase_if(m_holding, [this](std::size_t i) { return m_soundPlayers[i].idle(); });
}

// Starts the id's sound and settles who owns the source. An id without a player or a table row is
// dropped before any play reference is counted.
void SoundManager::PlayHere(SoundDataID _id) {
    SoundPlayer* player = Player(_id);
    if (!player || !_GetSoundSet(_id)) return;
    engine::AudioSource* taken = player->Play(*this);
    // Null means the player refused or found no source, so no other player has lost anything.
    if (!taken) return;
    // Two ids can share a channel, as ENV and SE_001 do. The earlier holder is released, not
    // stopped, because the source already plays the new sound.
    for (std::size_t i : m_holding)
        if (SoundPlayer& other = m_soundPlayers[i]; &other != player && other.audioSource() == taken)
            other.Release();
    const auto index = static_cast<std::size_t>(player - m_soundPlayers.data());
    // Keeps the list sorted and free of duplicates: adding 5 to {2, 7} gives {2, 5, 7}, and adding
    // 5 again changes nothing. A duplicate would step a player's fade twice a frame.
    if (const auto at = std::lower_bound(m_holding.begin(), m_holding.end(), index);
        at == m_holding.end() || *at != index)
        m_holding.insert(at, index);
}

// Starting from the present level lets a fade that replaces a running one go on without a jump.
// The new volume is first applied in the next Update.
void SoundManager::FadeMaster(SoundType _type, float _volume, float _fadeTime, zuSystem::EaseType _easeType) {
    const auto i = static_cast<std::size_t>(_type);
    m_masterFadeData[i] = {m_masterVolumes[i], _volume, _fadeTime, 0, _easeType};
}

// Negative ids return quietly, while ids past the end are logged, since those point to a wrong
// value and not to "none".
SoundPlayer* SoundManager::Player(SoundDataID _id) {
    const auto i = static_cast<int>(_id);
    if (i < 0) return nullptr;
    if (i >= static_cast<int>(m_soundPlayers.size())) {
        engine::Log::Warning("SoundManager: sound id ", i, " is outside the table; ignored");
        return nullptr;
    }
    return &m_soundPlayers[static_cast<std::size_t>(i)];
}

const SoundPlayer* SoundManager::_GetSoundPlayer(SoundDataID _id) const {
    const auto i = static_cast<int>(_id);
    if (i < 0 || i >= static_cast<int>(m_soundPlayers.size())) return nullptr;
    return &m_soundPlayers[static_cast<std::size_t>(i)];
}

// Checked against the rows actually set, so a table shorter than the id range gives null instead
// of reading past its end.
const SoundSet* SoundManager::_GetSoundSet(SoundDataID _id) const {
    const auto i = static_cast<int>(_id);
    if (i < 0 || i >= static_cast<int>(m_soundSets.size())) return nullptr;
    return &m_soundSets[static_cast<std::size_t>(i)];
}

engine::AudioSource* SoundManager::_GetAudioSource(SoundChannel _channel) const {
    const auto i = static_cast<int>(_channel);
    if (i < 0 || i >= static_cast<int>(m_audioSources.size())) return nullptr;
    return m_audioSources[static_cast<std::size_t>(i)].get();
}

// A switch that is off only masks the stored volume. Fades go on underneath, so switching back on
// gives the level the fade has reached by then.
float SoundManager::_GetMasterVolume(SoundType _type) const {
    switch (_type) {
        case SoundType::SE:
        case SoundType::SE_SUB:
            return m_enableMasterVolumeSE ? m_masterVolumes[static_cast<std::size_t>(_type)] : 0.0f;
        case SoundType::ENV:
            // The fixed indices here and in the BGM case must match the SoundType values that
            // FadeMaster uses to store the same volumes.
            return m_enableMasterVolumeENV ? m_masterVolumes[3] : 0.0f;
        case SoundType::BGM:
            return m_enableMasterVolumeBGM ? m_masterVolumes[0] : 0.0f;
        default:
            return 0.0f;
    }
}

SoundManager* SoundManager::Require() {
    SoundManager* manager = m_instance.get();
    // While the world ends the manager may go before what still calls it (a shown menu's destroy
    // lifts the ducking); nothing is heard any more, so that is no fault.
    const bool ending = engine::Engine::HasCurrent() && engine::Engine::Current().quitting();
    if (!manager && !ending) engine::Log::Error("no sound manager in the loaded scenes");
    return manager;
}

// ---- static operations ----

void SoundManager::Play(SoundDataID _id) {
    if (SoundManager* m = Require()) m->PlayHere(_id);
}

// Gives back one play reference; a sound played twice may go on after one Stop. ForceStop drops
// them all.
void SoundManager::Stop(SoundDataID _id) {
    if (SoundManager* m = Require())
        if (SoundPlayer* p = m->Player(_id)) p->Stop(false);
}

void SoundManager::ForceStop(SoundDataID _id) {
    if (SoundManager* m = Require())
        if (SoundPlayer* p = m->Player(_id)) p->Stop(true);
}

void SoundManager::Pause(SoundDataID _id) {
    if (SoundManager* m = Require())
        if (SoundPlayer* p = m->Player(_id)) p->Pause();
}

void SoundManager::ResumeBGM(SoundDataID _id) {
    if (SoundManager* m = Require())
        if (SoundPlayer* p = m->Player(_id)) p->Resume();
}

void SoundManager::SetVolume(SoundDataID _id, float _volume) {
    if (SoundManager* m = Require())
        if (SoundPlayer* p = m->Player(_id)) p->SetVolume(_volume);
}

// Works only on a player that holds a source, so the sound has to be played before it can be
// faded.
void SoundManager::FadeVolume(SoundDataID _id, float _volume, float _fadeTime, zuSystem::EaseType _easeType) {
    if (SoundManager* m = Require())
        if (SoundPlayer* p = m->Player(_id)) p->FadeVolume(_volume, _fadeTime, _easeType);
}

// Runs two independent fades with the same time and easing. The incoming sound must already be
// playing, and the outgoing one plays on at volume 0 until it ends or is stopped.
void SoundManager::CrossFadeVolume(SoundDataID _fadeInID, SoundDataID _fadeOutID, float _volume,
                                   float _fadeTime, zuSystem::EaseType _easeType) {
    FadeVolume(_fadeInID, _volume, _fadeTime, _easeType);
    FadeVolume(_fadeOutID, 0.0f, _fadeTime, _easeType);
}

void SoundManager::SetPitch(SoundDataID _id, float _pitch) {
    if (SoundManager* m = Require())
        if (SoundPlayer* p = m->Player(_id)) p->SetPitch(_pitch);
}

void SoundManager::FadeMasterVolumeBGM(float _volume, float _fadeTime, zuSystem::EaseType _easeType) {
    if (SoundManager* m = Require()) m->FadeMaster(SoundType::BGM, _volume, _fadeTime, _easeType);
}

void SoundManager::FadeMasterVolumeSE(float _volume, float _fadeTime, zuSystem::EaseType _easeType) {
    if (SoundManager* m = Require()) m->FadeMaster(SoundType::SE, _volume, _fadeTime, _easeType);
}

void SoundManager::FadeMasterVolumeSESUB(float _volume, float _fadeTime, zuSystem::EaseType _easeType) {
    if (SoundManager* m = Require()) m->FadeMaster(SoundType::SE_SUB, _volume, _fadeTime, _easeType);
}

void SoundManager::FadeMasterVolumeENV(float _volume, float _fadeTime, zuSystem::EaseType _easeType) {
    if (SoundManager* m = Require()) m->FadeMaster(SoundType::ENV, _volume, _fadeTime, _easeType);
}

// Sounding players pick the switch up in their next per-frame step, so nothing needs restarting.
void SoundManager::SetEnableMasterVolumeBGM(bool _enable) {
    if (SoundManager* m = Require()) m->m_enableMasterVolumeBGM = _enable;
}

void SoundManager::SetEnableMasterVolumeSE(bool _enable) {
    if (SoundManager* m = Require()) m->m_enableMasterVolumeSE = _enable;
}

void SoundManager::SetEnableMasterVolumeENV(bool _enable) {
    if (SoundManager* m = Require()) m->m_enableMasterVolumeENV = _enable;
}

// Does not cancel a master fade: one still running overwrites its volume again in the next Update.
void SoundManager::StartGame() {
    if (SoundManager* m = Require()) m->m_masterVolumes.fill(1);
}

const SoundSet* SoundManager::GetSoundSet(SoundDataID _id) {
    SoundManager* m = Require();
    return m ? m->_GetSoundSet(_id) : nullptr;
}

engine::AudioSource* SoundManager::GetAudioSource(SoundChannel _channel) {
    SoundManager* m = Require();
    return m ? m->_GetAudioSource(_channel) : nullptr;
}

float SoundManager::GetMasterVolume(SoundType _type) {
    SoundManager* m = Require();
    return m ? m->_GetMasterVolume(_type) : 0.0f;
}

}  // namespace zuGame
