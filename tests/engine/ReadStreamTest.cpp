/*
 * Reads streams to their end through ReadRest and compares the text with a known pattern. Files
 * cover sources whose size can be found out, and a chunked buffer covers one whose size cannot.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <streambuf>
#include <string>

#include "ScratchDir.h"
#include "engine/core/ReadStream.h"

namespace {

// Hands out its text a thousand bytes at a time and never tells how much is left, as a pipe does.
class ChunkedBuffer : public std::streambuf {
public:
    explicit ChunkedBuffer(std::string text) : m_text(std::move(text)) {}

protected:
    // Called once the current chunk is used up; it exposes the next one without consuming its
    // first character. The last chunk may be shorter, and an empty text ends at once.
    int_type underflow() override {
        if (m_at >= m_text.size()) return traits_type::eof();
        const std::size_t n = std::min<std::size_t>(1000, m_text.size() - m_at);
        char* start = m_text.data() + m_at;
        setg(start, start, start + n);
        m_at += n;
        return traits_type::to_int_type(*start);
    }

private:
    std::string m_text;
    std::size_t m_at = 0;
};

std::string Pattern(std::size_t size) {
    std::string text(size, '\0');
    // Repeats every 26 characters, which does not divide the 1000 of a chunk, so swapped or
    // repeated chunks show.
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i * 7 % 26);
    return text;
}

TEST(ReadStreamTest, ReadsFilesOfAnySizeWholeAndStreamsThatTellNoSize) {
    ScratchDir dir;
    for (const std::size_t size : {0u, 1u, 65536u, 200001u}) {
        const std::string text = Pattern(size);
        // The temporary stream closes, and so flushes, before the file is opened for reading.
        std::ofstream(dir.File("f"), std::ios::binary | std::ios::trunc) << text;
        std::ifstream in(dir.File("f"), std::ios::binary);
        EXPECT_EQ(engine::ReadRest(in), text) << size;
        EXPECT_TRUE(in.eof() && !in.bad()) << size;
    }
    ChunkedBuffer chunks(Pattern(150000));
    std::istream in(&chunks);
    const std::string read = engine::ReadRest(in);
    EXPECT_EQ(read, Pattern(150000));
    EXPECT_LT(read.capacity(), read.size() + 32 * 1024) << "no unread block is kept";
}

}  // namespace
