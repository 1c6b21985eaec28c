#pragma once
// Whole-file reads and crash-safe replacement. Write puts the bytes into a temporary file of this
// process ("<path>.<pid>.tmp", created exclusively, never through a symbolic link; one left by a
// dead process of the same id is replaced), fsyncs it, keeps the current <path> as "<path>.bak"
// (linked, or copied where links fail, to "<path>.bak.<pid>.tmp" and renamed over the backup),
// renames the temporary file over <path> and fsyncs the folder, so a reader sees the old file or the
// new one, never a mix, and neither <path> nor a backup once made is ever missing; on any failure
// <path> and the backup are untouched, the temporary files are removed and false comes back with a
// message naming the path and the system's reason. Writes of one process run one at a time.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AtomicFile {
public:
    static bool Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);
    static std::string TemporaryPath(const std::string& path);
    static std::string BackupPath(const std::string& path);
    // Removes the temporary files of <path> and of its backup that writers killed mid-write left
    // ("<path>.<pid>.tmp" and "<path>.bak.<pid>.tmp" of any process), never following a link; only for a
    // caller that knows no other process writes <path> now (it holds the data folder's lock). Gives the
    // number removed.
    static int RemoveTemporaries(const std::string& path);
    // Every byte of the file; false (and `out` empty) when it cannot be read or is longer than
    // maxBytes.
    static bool ReadAll(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                        std::string& error);

private:
    static int RemoveTemporariesOf(const std::string& path);
};

}  // namespace engine
