#include "engine/core/ReadStream.h"

#include <cstddef>

namespace engine {

std::string ReadRest(std::istream& in) {
    constexpr std::size_t kBlock = 64 * 1024;
    // A file's buffer knows how much is left: then one read takes it all (and one byte more, to meet
    // the end) into a string of its size.
    const std::streamsize left = in.rdbuf() ? in.rdbuf()->in_avail() : 0;
    std::string text;
    std::size_t size = 0;
    for (std::size_t block = left > 0 ? static_cast<std::size_t>(left) + 1 : kBlock; in; block = kBlock) {
        text.resize(size + block);
        in.read(text.data() + size, static_cast<std::streamsize>(block));
        size += static_cast<std::size_t>(in.gcount());
    }
    text.resize(size);
    // Kept texts hold no unread block.
    if (text.capacity() - size >= kBlock / 2) text.shrink_to_fit();
    return text;
}

}  // namespace engine
