/*
 * Turns a sound file into a mono 16-bit clip by letting the mixer load it and converting the
 * result where the mixer's format differs. The constructor borrows a mixer that is already open or
 * opens its own, and records what it opened so that the destructor closes just that. A failed
 * set-up is kept as text, which every later Decode returns as its error.
 */
#include "engine/audio/ClipDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/audio/MixerLibrary.h"
#include "engine/core/AssetFile.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;

}  // namespace

ClipDecoder::ClipDecoder() {
    std::string error;
    m_mix = Mixer(error);
    if (!m_mix) {
        m_error = "no mixer to decode with: " + error;
        return;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // A non-zero result means a mixer is already open; it is used as it is and left open at the
    // end.
    if (m_mix->QuerySpec(&frequency, &format, &channels) != 0) return;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        // Only for this set-up: the game's own device, opened later, takes the usual driver.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!initialised) {
            m_error = std::string("no audio driver to decode with: ") + SDL_GetError();
            return;
        }
        // Set before the mixer is tried, so the destructor shuts the audio subsystem down even
        // when opening the mixer fails.
        m_openedAudio = true;
    }
    // Mono 16-bit: the clips' own format, so decoded chunks need no conversion.
    if (m_mix->OpenAudio(kFrequency, AUDIO_S16SYS, 1, 1024) != 0) {
        m_error = std::string("no mixer to decode with: ") + SDL_GetError();
        return;
    }
    m_openedMixer = true;
}

ClipDecoder::~ClipDecoder() {
    // The mixer runs on the audio subsystem, so it closes first.
    if (m_openedMixer) m_mix->CloseAudio();
    if (m_openedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> ClipDecoder::Decode(const std::string& name, const std::string& path,
                                               std::string& error) {
    if (!m_error.empty()) {
        error = m_error;
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Asked again for each file, because the format actually in use decides how the chunk's bytes
    // must be read.
    m_mix->QuerySpec(&frequency, &format, &channels);
    SDL_RWops* file = OpenAssetStream(path, AssetKind::Sound, error);
    if (!file) return nullptr;
    // The 1 makes the loader close the stream, also when loading fails.
    Mix_Chunk* chunk = m_mix->LoadWAV_RW(file, 1);
    if (!chunk) {
        error = SDL_GetError();
        return nullptr;
    }
    // A header without samples leaves no buffer to copy or convert.
    if (chunk->alen == 0 || !chunk->abuf) {
        m_mix->FreeChunk(chunk);
        error = "it holds no sound";
        return nullptr;
    }
    // A mixer opened by someone else may be in another format.
    SDL_AudioCVT cvt;
    // The rate is the same on both sides, so only sample format and channel count change. The
    // result is 1 when a conversion is needed, 0 when none is and negative on failure.
    const int built =
        SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), frequency, AUDIO_S16SYS, 1, frequency);
    // SDL converts in place and may need len_mult times the input's size while it works, so the
    // buffer is made that large beforehand.
    std::vector<Uint8> bytes(static_cast<std::size_t>(chunk->alen) *
                             static_cast<std::size_t>(built > 0 ? std::max(1, cvt.len_mult) : 1));
    std::memcpy(bytes.data(), chunk->abuf, chunk->alen);
    int length = static_cast<int>(chunk->alen);
    m_mix->FreeChunk(chunk);
    if (built < 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (built == 1) {
        cvt.buf = bytes.data();
        cvt.len = length;
        if (SDL_ConvertAudio(&cvt) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        // For example, 4000 bytes of 16-bit stereo shrink to 2000 bytes, which are 1000 mono
        // samples.
        length = cvt.len_cvt;
    }
    std::vector<std::int16_t> samples(static_cast<std::size_t>(length) / sizeof(std::int16_t));
    // Fewer than two bytes make no whole sample, so the result is checked again after the
    // conversion.
    if (samples.empty()) {
        error = "it holds no sound";
        return nullptr;
    }
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    return std::make_shared<AudioClip>(name, frequency, std::move(samples));
}

}  // namespace engine
