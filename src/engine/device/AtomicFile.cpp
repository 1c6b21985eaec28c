#include "engine/device/AtomicFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/device/OpenFolder.h"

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

// Opens `name` in the folder `dirFd` for reading (with `extraFlags`) and fills `info`; -1 with the
// reason, naming `shown`, when it cannot be opened or is not a regular file.
int OpenRegularFile(int dirFd, const std::string& name, const std::string& shown, int extraFlags,
                    struct stat& info, std::string& error) {
    const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_CLOEXEC | extraFlags);
    if (fd < 0) {
        error = Reason("cannot open", shown);
        return -1;
    }
    if (::fstat(fd, &info) != 0) {
        error = Reason("cannot read", shown);
        CloseQuietly(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "'" + shown + "' is not a file";
        ::close(fd);
        return -1;
    }
    return fd;
}

// A copy for file systems without hard links: written whole and synced under `to`, created
// exclusively and never through a link.
bool CopyFile(const OpenFolder& folder, const std::string& from, const std::string& to, std::string& error) {
    struct stat info {};
    const int in = OpenRegularFile(folder.fd(), from, folder.PathOf(from), O_NOFOLLOW, info, error);
    if (in < 0) return false;
    const int out =
        ::openat(folder.fd(), to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out < 0) {
        error = Reason("cannot create", folder.PathOf(to));
        CloseQuietly(in);
        return false;
    }
    std::vector<std::uint8_t> buffer(64 * 1024);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Reason("cannot read", folder.PathOf(from));
            break;
        }
        if (n == 0) {
            if (::fsync(out) != 0) {
                error = Reason("cannot sync", folder.PathOf(to));
                break;
            }
            ::close(in);
            if (::close(out) != 0) {
                error = Reason("cannot close", folder.PathOf(to));
                return false;
            }
            return true;
        }
        if (!WriteAllBytes(out, std::span(buffer.data(), static_cast<std::size_t>(n)))) {
            error = Reason("cannot write", folder.PathOf(to));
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
bool KeepAsBackup(const OpenFolder& folder, const std::string& name, std::string& error) {
    const int dir = folder.fd();
    const std::string backup = AtomicFile::BackupPath(name);
    const std::string staging = AtomicFile::TemporaryPath(backup);
    // Left by a dead process of the same id.
    ::unlinkat(dir, staging.c_str(), 0);
    if (::linkat(dir, name.c_str(), dir, staging.c_str(), 0) != 0) {
        struct stat info {};
        if (errno == ENOENT ||
            (::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT))
            return true;
        std::string why;
        if (!CopyFile(folder, name, staging, why)) {
            error = "cannot keep the previous file as '" + folder.PathOf(backup) + "': " + why;
            ::unlinkat(dir, staging.c_str(), 0);
            return false;
        }
    }
    if (::renameat(dir, staging.c_str(), dir, backup.c_str()) != 0) {
        error = Reason("cannot keep the previous file as", folder.PathOf(backup));
        ::unlinkat(dir, staging.c_str(), 0);
        return false;
    }
    return true;
}

// The temporary name of a file is this process's own: one write at a time here, none of another
// process.
std::mutex& OneAtATime() {
    static std::mutex mutex;
    return mutex;
}

// `bytes` whole and synced under `temporary` in the folder, created exclusively with `mode` (cut
// by the umask unless `exactMode`); on failure nothing is left there.
bool WriteTemporary(const OpenFolder& folder, const std::string& temporary,
                    std::span<const std::uint8_t> bytes, mode_t mode, bool exactMode, std::string& error) {
    const int dir = folder.fd();
    const std::string shown = folder.PathOf(temporary);
    constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(dir, temporary.c_str(), kCreate, mode);
    // Left by a process of the same id that died: removed (a planted link itself, never its target).
    if (fd < 0 && errno == EEXIST && ::unlinkat(dir, temporary.c_str(), 0) == 0)
        fd = ::openat(dir, temporary.c_str(), kCreate, mode);
    if (fd < 0) {
        error = Reason("cannot create", shown);
        return false;
    }
    const auto fail = [&](const char* what) {
        error = Reason(what, shown);
        ::unlinkat(dir, temporary.c_str(), 0);
        return false;
    };
    if (exactMode && ::fchmod(fd, mode) != 0) {
        CloseQuietly(fd);
        return fail("cannot set the permissions of");
    }
    if (!WriteAllBytes(fd, bytes)) {
        CloseQuietly(fd);
        return fail("cannot write");
    }
    if (::fsync(fd) != 0) {
        CloseQuietly(fd);
        return fail("cannot sync");
    }
    if (::close(fd) != 0) return fail("cannot close");
    return true;
}

// The temporary file renamed over `name`, and the folder synced so that the rename lasts; the
// temporary file is removed when the rename fails.
bool Publish(const OpenFolder& folder, const std::string& temporary, const std::string& name,
             std::string& error) {
    const int dir = folder.fd();
    if (::renameat(dir, temporary.c_str(), dir, name.c_str()) != 0) {
        error = Reason("cannot rename '" + folder.PathOf(temporary) + "' over", folder.PathOf(name));
        ::unlinkat(dir, temporary.c_str(), 0);
        return false;
    }
    // The rename is only durable once the folder's entry is on disk too.
    if (::fsync(dir) != 0 && errno != EINVAL) {
        error = Reason("cannot sync folder", folder.path());
        return false;
    }
    return true;
}

// A device, FIFO or terminal, which no rename can replace: written as it stands. A reader that
// went away gives an error here, not a SIGPIPE that would end the program before it saves.
bool WriteInPlace(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = Reason("cannot open", path);
        return false;
    }
    sigset_t pipe{}, before{};
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &before);
    bool written = WriteAllBytes(fd, bytes);
    if (!written) {
        const bool brokenPipe = errno == EPIPE;
        error = Reason("cannot write", path);
        // The signal it raised is taken, unless one was held back before.
        if (brokenPipe && !sigismember(&before, SIGPIPE)) {
            const timespec now{};
            sigtimedwait(&pipe, nullptr, &now);
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (::close(fd) != 0 && written) {
        error = Reason("cannot close", path);
        written = false;
    }
    return written;
}

// The folder a file's path names it in ("." for a bare name).
std::shared_ptr<const OpenFolder> OpenParent(const std::filesystem::path& file, std::string& error) {
    return OpenFolder::Open(file.has_parent_path() ? file.parent_path().string() : ".", error);
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    const std::filesystem::path file(path);
    const auto folder = OpenParent(file, error);
    return folder && Write(*folder, file.filename().string(), bytes, error);
}

bool AtomicFile::Write(const OpenFolder& folder, const std::string& name, std::span<const std::uint8_t> bytes,
                       std::string& error) {
    const std::lock_guard lock(OneAtATime());
    // Nothing can be made in a deleted folder; this says why.
    if (folder.Deleted()) {
        error = "the folder '" + folder.path() + "' was deleted: '" + name + "' cannot be written in it";
        return false;
    }
    const std::string temporary = TemporaryPath(name);
    if (!WriteTemporary(folder, temporary, bytes, 0644, false, error)) return false;
    if (!KeepAsBackup(folder, name, error)) {
        ::unlinkat(folder.fd(), temporary.c_str(), 0);
        return false;
    }
    return Publish(folder, temporary, name, error);
}

bool AtomicFile::WriteOutput(const std::string& path, std::span<const std::uint8_t> bytes,
                             std::string& error) {
    struct stat info {};
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (!exists && errno != ENOENT) {
        error = Reason("cannot write", path);
        return false;
    }
    if (exists && S_ISDIR(info.st_mode)) {
        error = "'" + path + "' is a folder";
        return false;
    }
    if (exists && !S_ISREG(info.st_mode)) return WriteInPlace(path, bytes, error);
    const std::filesystem::path file(Destination(path));
    const auto folder = OpenParent(file, error);
    if (!folder) return false;
    const std::lock_guard lock(OneAtATime());
    const std::string name = file.filename().string();
    const std::string temporary = TemporaryPath(name);
    // A file replaced keeps its permissions; a new one gets what the umask leaves.
    return WriteTemporary(*folder, temporary, bytes, exists ? info.st_mode & 07777 : 0666, exists, error) &&
           Publish(*folder, temporary, name, error);
}

std::string AtomicFile::Destination(const std::string& path) {
    std::filesystem::path at(path);
    // As many links as the system follows; a longer chain is left for the open to refuse.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec))) break;
        const std::filesystem::path target = std::filesystem::read_symlink(at, ec);
        if (ec) break;
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return at.string();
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
    return ReadAllAt(AT_FDCWD, path, path, 0, maxBytes, out, error);
}

bool AtomicFile::ReadAll(const OpenFolder& folder, const std::string& name, std::size_t maxBytes,
                         std::vector<std::uint8_t>& out, std::string& error) {
    return ReadAllAt(folder.fd(), name, folder.PathOf(name), O_NOFOLLOW, maxBytes, out, error);
}

bool AtomicFile::ReadAllAt(int dirFd, const std::string& name, const std::string& path, int extraFlags,
                           std::size_t maxBytes, std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    struct stat info {};
    // Not blocking: the open of a FIFO waits for a writer.
    const int fd = OpenRegularFile(dirFd, name, path, extraFlags | O_NONBLOCK, info, error);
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
