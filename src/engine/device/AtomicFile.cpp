#include "engine/device/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

namespace engine {
namespace {

std::string Reason(const std::string& what, const std::string& path) {
    return what + " '" + path + "': " + std::strerror(errno);
}

// Keeps errno of the failure that matters when closing after it.
void CloseQuietly(int fd) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

bool WriteAllBytes(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder's entry is on disk too.
bool SyncFolder(const std::string& path, std::string& error) {
    // Made whole: GCC 12 gives a false -Wrestrict for assigning "." over the parent's text.
    const std::string parent = std::filesystem::path(path).parent_path().string();
    const std::string folder = parent.empty() ? std::string(".") : parent;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason("cannot open folder", folder);
        return false;
    }
    if (::fsync(fd) != 0 && errno != EINVAL) {
        error = Reason("cannot sync folder", folder);
        CloseQuietly(fd);
        return false;
    }
    ::close(fd);
    return true;
}

// Opens `path` for reading (with `extraFlags`) and fills `info`; -1 with the reason when it cannot be
// opened or is not a regular file.
int OpenRegularFile(const std::string& path, int extraFlags, struct stat& info, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | extraFlags);
    if (fd < 0) {
        error = Reason("cannot open", path);
        return -1;
    }
    if (::fstat(fd, &info) != 0) {
        error = Reason("cannot read", path);
        CloseQuietly(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "'" + path + "' is not a file";
        ::close(fd);
        return -1;
    }
    return fd;
}

// A copy for file systems without hard links: written whole and synced under `to`, created
// exclusively and never through a link.
bool CopyFile(const std::string& from, const std::string& to, std::string& error) {
    struct stat info {};
    const int in = OpenRegularFile(from, O_NOFOLLOW, info, error);
    if (in < 0) return false;
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out < 0) {
        error = Reason("cannot create", to);
        CloseQuietly(in);
        return false;
    }
    std::vector<std::uint8_t> buffer(64 * 1024);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Reason("cannot read", from);
            break;
        }
        if (n == 0) {
            if (::fsync(out) != 0) {
                error = Reason("cannot sync", to);
                break;
            }
            ::close(in);
            if (::close(out) != 0) {
                error = Reason("cannot close", to);
                return false;
            }
            return true;
        }
        if (!WriteAllBytes(out, std::span(buffer.data(), static_cast<std::size_t>(n)))) {
            error = Reason("cannot write", to);
            break;
        }
    }
    CloseQuietly(in);
    CloseQuietly(out);
    return false;
}

// The current file becomes the backup: linked (or, where links fail, copied) under a temporary name
// of its own, then renamed over the backup, so a kill or a failure at any step leaves the old backup
// or the new one, never none. No current file (the first save) keeps what is there.
bool KeepAsBackup(const std::string& path, std::string& error) {
    const std::string backup = AtomicFile::BackupPath(path);
    const std::string staging = AtomicFile::TemporaryPath(backup);
    // Left by a dead process of the same id.
    ::unlink(staging.c_str());
    if (::link(path.c_str(), staging.c_str()) != 0) {
        struct stat info {};
        if (errno == ENOENT || (::lstat(path.c_str(), &info) != 0 && errno == ENOENT)) return true;
        std::string why;
        if (!CopyFile(path, staging, why)) {
            error = "cannot keep the previous file as '" + backup + "': " + why;
            ::unlink(staging.c_str());
            return false;
        }
    }
    if (::rename(staging.c_str(), backup.c_str()) != 0) {
        error = Reason("cannot keep the previous file as", backup);
        ::unlink(staging.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    // The temporary name is this process's own: one write at a time here, none of another process.
    static std::mutex oneAtATime;
    const std::lock_guard lock(oneAtATime);
    const std::string temporary = TemporaryPath(path);
    constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temporary.c_str(), kCreate, 0644);
    // Left by a process of the same id that died: removed (a planted link itself, never its target).
    if (fd < 0 && errno == EEXIST && ::unlink(temporary.c_str()) == 0)
        fd = ::open(temporary.c_str(), kCreate, 0644);
    if (fd < 0) {
        error = Reason("cannot create", temporary);
        return false;
    }
    const auto fail = [&](const char* what) {
        error = Reason(what, temporary);
        ::unlink(temporary.c_str());
        return false;
    };
    if (!WriteAllBytes(fd, bytes)) {
        CloseQuietly(fd);
        return fail("cannot write");
    }
    if (::fsync(fd) != 0) {
        CloseQuietly(fd);
        return fail("cannot sync");
    }
    if (::close(fd) != 0) return fail("cannot close");
    if (!KeepAsBackup(path, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = Reason("cannot rename '" + temporary + "' over", path);
        ::unlink(temporary.c_str());
        return false;
    }
    return SyncFolder(path, error);
}

std::string AtomicFile::TemporaryPath(const std::string& path) {
    return path + "." + std::to_string(::getpid()) + ".tmp";
}

std::string AtomicFile::BackupPath(const std::string& path) {
    return path + ".bak";
}

int AtomicFile::RemoveTemporaries(const std::string& path) {
    return RemoveTemporariesOf(path) + RemoveTemporariesOf(BackupPath(path));
}

int AtomicFile::RemoveTemporariesOf(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string prefix = file.filename().string() + ".";
    const std::string suffix = ".tmp";
    std::error_code ec;
    std::filesystem::directory_iterator it(file.has_parent_path() ? file.parent_path() : ".", ec);
    int removed = 0;
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
            !name.ends_with(suffix))
            continue;
        const std::string pid = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

bool AtomicFile::ReadAll(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                         std::string& error) {
    out.clear();
    struct stat info {};
    // Not blocking: the open of a FIFO waits for a writer.
    const int fd = OpenRegularFile(path, O_NONBLOCK, info, error);
    if (fd < 0) return false;
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        error = "'" + path + "' is " + std::to_string(info.st_size) + " bytes, more than " +
                std::to_string(maxBytes);
        ::close(fd);
        return false;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? Reason("cannot read", path) : "'" + path + "' became shorter while it was read";
            CloseQuietly(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out = std::move(bytes);
    return true;
}

}  // namespace engine
