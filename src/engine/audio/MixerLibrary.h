#pragma once
// SDL2_mixer, opened on first use rather than linked: it links the libraries of every codec it
// decodes, and a run that plays and decodes no sound (headless, the tests) maps none of them.
#include <SDL_mixer.h>

#include <string>

namespace engine {

struct MixerLibrary {
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_QuerySpec) QuerySpec;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_Pause) Pause;
    decltype(&::Mix_Resume) Resume;
    decltype(&::Mix_Volume) Volume;
    decltype(&::Mix_Playing) Playing;
    decltype(&::Mix_Paused) Paused;
};

// The mixer's functions, opened at the first call and kept; none, with the reason in `error`, when
// the library cannot be opened (every later call says the same).
const MixerLibrary* Mixer(std::string& error);

}  // namespace engine
