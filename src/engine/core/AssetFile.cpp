/*
 * Opens content files through one gate, OpenChecked, which yields a descriptor only for a regular
 * file within its kind's size limit. ReadAssetFile then reads that descriptor into a string, and
 * OpenAssetStream wraps it in an SDL stream. Whoever holds the descriptor must close it on
 * failure. Error texts are worded to follow the file's path, as in "is a folder, not a regular
 * file".
 */
#include "engine/core/AssetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

constexpr std::size_t kMiB = 1024 * 1024;

const char* KindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Table:
            return "a table";
        case AssetKind::Text:
            return "a text table";
        case AssetKind::Skeleton:
            return "a skeleton";
        case AssetKind::Effects:
            return "an effects file";
        case AssetKind::Settings:
            return "the settings";
        case AssetKind::Icon:
            return "an icon";
        case AssetKind::Sound:
            return "a sound file";
        case AssetKind::Font:
            return "a font";
        case AssetKind::Script:
            return "an input script";
    }
    // Reached only by a value outside the enum. With no default label above, a compiler can warn
    // when a new kind is not handled.
    return "an asset";
}

const char* TypeName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no regular file";
}

// Reads errno, so it must be called straight after the failing call, before another one can
// overwrite it.
std::string SystemReason(const char* what) {
    return std::string(what) + " (" + std::strerror(errno) + ")";
}

// A settings file of 2000000 bytes gives "holds 2000000 bytes, more than the 1048576 the settings
// may hold".
std::string TooLarge(unsigned long long size, AssetKind kind) {
    return "holds " + std::to_string(size) + " bytes, more than the " + std::to_string(AssetSizeLimit(kind)) +
           " " + KindName(kind) + " may hold";
}

// The file open to read, or -1 with the reason. Opened without blocking (a FIFO's open waits for a
// writer), then looked at: only a regular file within the limit is kept. The flag does nothing to
// reads of a regular file.
int OpenChecked(const std::string& path, AssetKind kind, std::string& error) {
    // O_CLOEXEC keeps the descriptor out of programs started later, and O_NOCTTY stops a terminal
    // opened by mistake from becoming the process's controlling terminal.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = SystemReason("cannot be opened");
        return -1;
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the path is replaced in between.
    if (::fstat(fd, &info) != 0) {
        error = SystemReason("cannot be read");
    } else if (!S_ISREG(info.st_mode)) {
        error = std::string("is ") + TypeName(info.st_mode) + ", not a regular file";
    } else if (static_cast<unsigned long long>(info.st_size) > AssetSizeLimit(kind)) {
        error = TooLarge(static_cast<unsigned long long>(info.st_size), kind);
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

}  // namespace

std::size_t AssetSizeLimit(AssetKind kind) {
    switch (kind) {
        case AssetKind::Settings:
            return 1 * kMiB;
        case AssetKind::Icon:
            return 8 * kMiB;
        case AssetKind::Font:
            return 64 * kMiB;
        case AssetKind::Sound:
            return 128 * kMiB;
        case AssetKind::Table:
        case AssetKind::Text:
        case AssetKind::Skeleton:
        case AssetKind::Effects:
        // The soak's 24 game hours of random input are about 2 MB.
        case AssetKind::Script:
            break;
    }
    // The limit for the kinds that break out of the switch, and for a value outside the enum.
    return 16 * kMiB;
}

bool ReadAssetFile(const std::string& path, AssetKind kind, std::string& text, std::string& error) {
    text.clear();
    const int fd = OpenChecked(path, kind, error);
    if (fd < 0) return false;
    struct stat info {};
    ::fstat(fd, &info);
    // One byte more than its size meets the end in the same read; a file that grew since is read on
    // to the limit.
    const std::size_t limit = AssetSizeLimit(kind);
    std::size_t size = 0;
    text.resize(static_cast<std::size_t>(info.st_size) + 1);
    for (;;) {
        // Reached only when the file outgrew its first size. The buffer is never empty, so
        // doubling always makes room, and the cap of limit + 1 leaves one byte by which an
        // oversized file shows itself: with a limit of 1048576, reading byte 1048577 is what
        // refuses it.
        if (size == text.size()) text.resize(std::min(limit + 1, size * 2));
        const ssize_t n = ::read(fd, text.data() + size, text.size() - size);
        // A signal interrupted the read before any data arrived; that is no failure, so it is
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = SystemReason("cannot be read");
            break;
        }
        if (n == 0) {
            ::close(fd);
            // Drops the unused tail. An empty file ends here at once, with an empty text and
            // success.
            text.resize(size);
            return true;
        }
        size += static_cast<std::size_t>(n);
        if (size > limit) {
            error = TooLarge(size, kind);
            break;
        }
    }
    ::close(fd);
    // A failed read leaves no partial content with the caller.
    text.clear();
    return false;
}

SDL_RWops* OpenAssetStream(const std::string& path, AssetKind kind, std::string& error) {
    const int fd = OpenChecked(path, kind, error);
    if (fd < 0) return nullptr;
    // Ownership moves from descriptor to FILE to stream. Each failure closes only the present
    // owner, since fclose also closes the descriptor under it; SDL_TRUE makes the stream close the
    // FILE.
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        error = SystemReason("cannot be opened");
        ::close(fd);
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
    if (!stream) {
        error = std::string("cannot be opened (") + SDL_GetError() + ")";
        std::fclose(file);
    }
    return stream;
}

}  // namespace engine
