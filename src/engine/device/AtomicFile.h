#pragma once
// Whole-file reads and crash-safe replacement. Write puts the bytes into "<path>.tmp", flushes and
// fsyncs it, renames it over <path> and fsyncs the folder, so a reader sees the old file or the new
// one, never a mix; on any failure the old file is untouched, the temporary file is removed and
// false comes back with a message naming the path and the system's reason.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AtomicFile {
public:
    static bool Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);
    // Every byte of the file; false (and `out` empty) when it cannot be read or is longer than
    // maxBytes.
    static bool ReadAll(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                        std::string& error);
};

}  // namespace engine
