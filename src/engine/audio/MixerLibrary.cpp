/*
 * Fills a table of SDL2_mixer function pointers by symbol name and hands out one copy shared by
 * the whole process, so callers reach the mixer through the table rather than through linked
 * symbols.
 */
#include "engine/audio/MixerLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {
namespace {

BoundFunctions<MixerLibrary> Open() {
    // SDL2_mixer's ABI name on every 2.x release.
    SharedLibrary library("libSDL2_mixer-2.0.so.0");
    BoundFunctions<MixerLibrary> opened;
    MixerLibrary& f = opened.functions;
    library.Bind(f.OpenAudio, "Mix_OpenAudio");
    library.Bind(f.CloseAudio, "Mix_CloseAudio");
    library.Bind(f.QuerySpec, "Mix_QuerySpec");
    library.Bind(f.AllocateChannels, "Mix_AllocateChannels");
    library.Bind(f.LoadWAV_RW, "Mix_LoadWAV_RW");
    library.Bind(f.FreeChunk, "Mix_FreeChunk");
    library.Bind(f.PlayChannelTimed, "Mix_PlayChannelTimed");
    library.Bind(f.HaltChannel, "Mix_HaltChannel");
    library.Bind(f.Pause, "Mix_Pause");
    library.Bind(f.Resume, "Mix_Resume");
    library.Bind(f.Volume, "Mix_Volume");
    library.Bind(f.Playing, "Mix_Playing");
    library.Bind(f.Paused, "Mix_Paused");
    opened.error = library.error();
    return opened;
}

}  // namespace

const MixerLibrary* Mixer(std::string& error) {
    // A function-local static: Open runs once, at the first call, even if threads arrive together.
    // A failed opening is kept too and not tried again.
    static const BoundFunctions<MixerLibrary> opened = Open();
    return opened.Get(error);
}

}  // namespace engine
