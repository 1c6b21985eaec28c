/*
 * Plays clips on SDL2_mixer channels, with the voice number used directly as the channel number.
 * Open brings up the mixer library, the audio subsystem and the device in that order. Play has
 * ChunkFor turn the clip into samples in the device's format, cached by clip and rounded pitch,
 * and starts the channel on that cached buffer. m_voiceOpen records which channels are taken, and
 * calls on a voice that is closed or out of range do nothing.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Clamps before scaling, since a negative volume would make Mix_Volume only query the channel.
// With MIX_MAX_VOLUME at 128, 0.5 gives 64 and 1.7 gives 128.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    std::string error;
    const MixerLibrary* mix = Mixer(error);
    if (!mix) {
        Log::Info("audio: no mixer (", error, "); sound stays silent");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("audio: no audio subsystem (", SDL_GetError(), "); sound stays silent");
        return nullptr;
    }
    if (mix->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Info("audio: no audio device (", SDL_GetError(), "); sound stays silent");
        // Balances the SDL_InitSubSystem above, as no object exists yet whose destructor would do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may run at another rate or channel count than requested, so clips are converted
    // to what it reports here.
    mix->QuerySpec(&frequency, &format, &channels);
    // Drops the mixer's default channels, so its count starts level with the empty m_voiceOpen and
    // OpenVoice can grow both by one.
    mix->AllocateChannels(0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(*mix, frequency, format, channels));
}

SdlAudioDevice::SdlAudioDevice(const MixerLibrary& mix, int frequency, Uint16 format, int channels)
    : m_mix(mix), m_frequency(frequency), m_format(format), m_channels(channels) {}

SdlAudioDevice::~SdlAudioDevice() {
    // The mixer must be closed before the chunk buffers go.
    m_mix.HaltChannel(-1);
    m_mix.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Reuses the lowest closed voice before adding a channel: with 0 and 2 open and 1 closed it
// returns 1; with all three open it asks for 4 channels and returns 3. Returns -1 when the mixer
// grants no further channel.
int SdlAudioDevice::OpenVoice() {
    for (std::size_t i = 0; i < m_voiceOpen.size(); ++i) {
        if (!m_voiceOpen[i]) {
            m_voiceOpen[i] = true;
            return static_cast<int>(i);
        }
    }
    const int count = static_cast<int>(m_voiceOpen.size()) + 1;
    if (m_mix.AllocateChannels(count) != count) return -1;
    // Recorded only after the mixer has agreed, so each index in m_voiceOpen has a real channel
    // behind it.
    m_voiceOpen.push_back(true);
    return count - 1;
}

void SdlAudioDevice::CloseVoice(int voice) {
    if (!Valid(voice)) return;
    m_mix.HaltChannel(voice);
    m_voiceOpen[static_cast<std::size_t>(voice)] = false;
}

void SdlAudioDevice::Play(int voice, std::shared_ptr<const AudioClip> clip, float pitch, bool loop,
                          float volume) {
    if (!Valid(voice) || !clip) return;
    const Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return;
    // A channel keeps its volume between plays, so it is set before the start; otherwise the clip
    // would begin at the level of the voice's last use.
    m_mix.Volume(voice, MixerVolume(volume));
    // The mixer only reads the chunk; its API is not const-correct.
    if (m_mix.PlayChannelTimed(voice, const_cast<Mix_Chunk*>(chunk), loop ? -1 : 0, -1) < 0)
        Log::Warning("audio: cannot play \"", clip->name(), "\": ", SDL_GetError());
}

void SdlAudioDevice::Stop(int voice) {
    if (Valid(voice)) m_mix.HaltChannel(voice);
}

void SdlAudioDevice::Pause(int voice) {
    if (Valid(voice)) m_mix.Pause(voice);
}

void SdlAudioDevice::Resume(int voice) {
    if (Valid(voice)) m_mix.Resume(voice);
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    if (Valid(voice)) m_mix.Volume(voice, MixerVolume(volume));
}

void SdlAudioDevice::SetPitch(int, float) {}

// Mix_Playing also counts paused channels, so playing and paused can only be told apart by asking
// both questions.
bool SdlAudioDevice::IsPlaying(int voice) {
    return Valid(voice) && m_mix.Playing(voice) && !m_mix.Paused(voice);
}

bool SdlAudioDevice::IsPaused(int voice) {
    return Valid(voice) && m_mix.Playing(voice) && m_mix.Paused(voice);
}

bool SdlAudioDevice::Valid(int voice) const {
    return voice >= 0 && voice < static_cast<int>(m_voiceOpen.size()) &&
           m_voiceOpen[static_cast<std::size_t>(voice)];
}

const Mix_Chunk* SdlAudioDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
    // Rounding to thousandths lets nearly equal pitches share one conversion: 1.25 and 1.2504 both
    // give 1250.
    const auto key = std::make_pair(clip.get(), std::lround(pitch * 1000.0f));
    if (auto it = m_converted.find(key); it != m_converted.end()) return &it->second->chunk;

    // Playing at pitch p is playing samples recorded at rate f as if they were recorded at f x p.
    const int sourceRate = static_cast<int>(std::lround(clip->frequency() * std::fabs(pitch)));
    SDL_AudioCVT cvt;
    // The source is described as mono 16-bit. The result is 1 when a conversion is needed, 0 when
    // the samples already fit the device, and negative on failure.
    const int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, sourceRate, m_format,
                                        static_cast<Uint8>(m_channels), m_frequency);
    if (built < 0 || clip->samples().empty()) {
        Log::Warning("audio: cannot convert \"", clip->name(), "\" at pitch ", pitch, ": ",
                     built < 0 ? SDL_GetError() : "no samples");
        return nullptr;
    }
    auto converted = std::make_unique<Converted>();
    converted->clip = clip;
    const int bytes = static_cast<int>(clip->samples().size() * sizeof(std::int16_t));
    // SDL converts in place and may need up to len_mult times the source size on the way, so 2000
    // bytes with a len_mult of 4 need an 8000-byte buffer.
    converted->data.resize(static_cast<std::size_t>(bytes) *
                           static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(converted->data.data(), clip->samples().data(), static_cast<std::size_t>(bytes));
    int length = bytes;
    if (built == 1) {
        cvt.buf = converted->data.data();
        cvt.len = bytes;
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Warning("audio: cannot convert \"", clip->name(), "\": ", SDL_GetError());
            return nullptr;
        }
        length = cvt.len_cvt;
    }
    // Cut to the converted length before abuf is taken; resizing the vector after that could leave
    // the chunk pointing at freed memory.
    converted->data.resize(static_cast<std::size_t>(length));
    converted->chunk.allocated = 0;
    converted->chunk.abuf = converted->data.data();
    converted->chunk.alen = static_cast<Uint32>(length);
    converted->chunk.volume = MIX_MAX_VOLUME;
    // The map holds pointers, so a chunk's address stays put while later conversions are added and
    // a channel may still be reading it.
    return &m_converted.emplace(key, std::move(converted)).first->second->chunk;
}

}  // namespace engine
