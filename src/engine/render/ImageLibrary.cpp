/*
 * Binds the few SDL2_image functions the engine calls at run time, and lets its savers write to
 * memory. SaveToMemory builds a write-only SDL stream whose callbacks append to the caller's
 * vector, reached through the stream's user data pointer.
 */
#include "engine/render/ImageLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {
namespace {

BoundFunctions<ImageLibrary> Open() {
    // SDL2_image's ABI name on every 2.x release.
    SharedLibrary library("libSDL2_image-2.0.so.0");
    BoundFunctions<ImageLibrary> opened;
    ImageLibrary& f = opened.functions;
    library.Bind(f.isSVG, "IMG_isSVG");
    library.Bind(f.LoadSizedSVG_RW, "IMG_LoadSizedSVG_RW");
    library.Bind(f.SavePNG_RW, "IMG_SavePNG_RW");
    library.Bind(f.SaveJPG_RW, "IMG_SaveJPG_RW");
    opened.error = library.error();
    return opened;
}

// An SDL stream that appends what is written to a byte vector.
size_t WriteToSink(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(stream->hidden.unknown.data1);
    const auto* from = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size * count);
    // SDL counts objects, not bytes, so this reports the whole write as done.
    return count;
}
Sint64 SinkSize(SDL_RWops* stream) {
    return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(stream->hidden.unknown.data1)->size());
}
// Data is only appended, so the current position and the end are the same number; real moves, and
// any RW_SEEK_SET, return -1.
Sint64 SinkSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    // Only asking where the end is is supported: the encoders write front to back.
    return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? SinkSize(stream) : -1;
}
size_t ReadNothing(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
int CloseSink(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

}  // namespace

const ImageLibrary* Images(std::string& error) {
    // The static is initialised once, even with concurrent first callers, and a failed opening is
    // not retried.
    static const BoundFunctions<ImageLibrary> opened = Open();
    return opened.Get(error);
}

bool SaveToMemory(const std::function<int(SDL_RWops*)>& save, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return false;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = SinkSize;
    stream->seek = SinkSeek;
    stream->read = ReadNothing;
    stream->write = WriteToSink;
    stream->close = CloseSink;
    // The stream borrows the vector, which must stay in place until `save` returns.
    stream->hidden.unknown.data1 = &bytes;
    // The stream is not touched after `save`, which has closed and freed it. Success with no bytes
    // counts as failure, and partial output is dropped below.
    if (save(stream) == 0 && !bytes.empty()) return true;
    bytes.clear();
    return false;
}

}  // namespace engine
