#include "engine/render/JpegImage.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/ImageLibrary.h"

namespace engine {
namespace {

// An SDL stream that appends what is written to a byte vector.
struct Sink {
    std::vector<std::uint8_t>* bytes;
};

size_t WriteToSink(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* sink = static_cast<Sink*>(stream->hidden.unknown.data1);
    const auto* from = static_cast<const std::uint8_t*>(data);
    sink->bytes->insert(sink->bytes->end(), from, from + size * count);
    return count;
}
Sint64 SinkSize(SDL_RWops* stream) {
    return static_cast<Sint64>(static_cast<Sink*>(stream->hidden.unknown.data1)->bytes->size());
}
Sint64 SinkSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    // Only asking where the end is is supported: the encoder writes front to back.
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

std::vector<std::uint8_t> JpegImage::Encode(const std::vector<std::uint8_t>& rgba, int width, int height,
                                            int quality) {
    ENGINE_FAIL_RETURN(
        width <= 0 || height <= 0 ||
            rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4,
        {}, "JPEG: the picture is not ", width, " x ", height, " RGBA pixels");
    std::string error;
    const ImageLibrary* images = Images(error);
    ENGINE_FAIL_RETURN(!images, {}, "JPEG: no encoder (", error, ")");
    // SDL reads the rows without changing them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    ENGINE_FAIL_RETURN(!surface, {}, "JPEG: ", SDL_GetError());
    std::vector<std::uint8_t> bytes;
    Sink sink{&bytes};
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        SDL_FreeSurface(surface);
        ENGINE_FAIL_RETURN(true, {}, "JPEG: ", SDL_GetError());
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = SinkSize;
    stream->seek = SinkSeek;
    stream->read = ReadNothing;
    stream->write = WriteToSink;
    stream->close = CloseSink;
    stream->hidden.unknown.data1 = &sink;
    // The stream is closed by the call.
    const bool encoded = images->SaveJPG_RW(surface, stream, 1, quality) == 0;
    SDL_FreeSurface(surface);
    ENGINE_FAIL_RETURN(!encoded || bytes.empty(), {},
                       "JPEG: the picture cannot be encoded: ", SDL_GetError());
    return bytes;
}

}  // namespace engine
