#pragma once
// Whole-file reads and crash-safe replacement. Write puts the bytes into a temporary file of this
// process ("<path>.<pid>.tmp", created exclusively, never through a symbolic link; one left by a
// dead process of the same id is replaced), fsyncs it, keeps the current <path> as "<path>.bak"
// (linked, or copied where links fail, to "<path>.bak.<pid>.tmp" and renamed over the backup),
// renames the temporary file over <path> and fsyncs the folder, so a reader sees the old file or the
// new one, never a mix, and neither <path> nor a backup once made is ever missing; on any failure
// <path> and the backup are untouched, the temporary files are removed and false comes back with a
// message naming the path and the system's reason. Writes of one process run one at a time. Given
// an open folder, every step goes through its descriptor, so the file stays in that folder wherever
// its path now leads, and a folder deleted meanwhile gets nothing.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class OpenFolder;

class AtomicFile {
public:
    // In the folder that holds `path` now.
    static bool Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);
    static bool Write(const OpenFolder& folder, const std::string& name, std::span<const std::uint8_t> bytes,
                      std::string& error);
    // A file named for the program's output (a picture, a state dump), whole or not at all: a
    // regular file, or none yet, is replaced as Write replaces one, without a backup, and through
    // symbolic links (the file they lead to is replaced); anything else but a folder (a device such
    // as /dev/full, a FIFO, a terminal) cannot be replaced and is written directly, every step
    // checked. False with a message naming the path and the system's reason; what was there before
    // a failed replacement stays as it was.
    static bool WriteOutput(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);
    // The path a write through `path` reaches: its symbolic links followed, also to a file not made
    // yet; `path` itself when it is no link.
    static std::string Destination(const std::string& path);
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
    // The same of `name` in `folder`, never through a symbolic link.
    static bool ReadAll(const OpenFolder& folder, const std::string& name, std::size_t maxBytes,
                        std::vector<std::uint8_t>& out, std::string& error);

private:
    static bool ReadAllAt(int dirFd, const std::string& name, const std::string& path, int extraFlags,
                          std::size_t maxBytes, std::vector<std::uint8_t>& out, std::string& error);
    static int RemoveTemporariesOf(const std::string& path);
};

}  // namespace engine
