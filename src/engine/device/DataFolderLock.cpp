#include "engine/device/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

// The lock without waiting; errno tells why not.
bool LockNow(int fd) {
    int result;
    while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    return result == 0;
}

std::string CannotLock(const std::string& folder, const std::string& what, int reason) {
    return "the data folder '" + folder + "' cannot be locked (" + what + ": " + std::strerror(reason) + ")";
}

}  // namespace

DataFolderLock::~DataFolderLock() {
    Release();
}

void DataFolderLock::Release() {
    m_folder.reset();
    if (m_fileFd >= 0) ::close(m_fileFd);
    m_fileFd = -1;
}

DataFolderLock::Outcome DataFolderLock::Take(const std::string& folder, std::string& message) {
    Release();
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    std::string why;
    auto opened = OpenFolder::Open(folder, why);
    if (!opened) {
        // A folder that could not be made is missing for that reason (a read-only file system, a
        // parent without write permission).
        message = CannotLock(folder, folder, made && errno == ENOENT ? made.value() : errno);
        return Outcome::notLocked;
    }
    const int folderFd = opened->fd();
    const auto refuse = [&](int reason, const std::string& what, int fileFd) {
        if (fileFd >= 0) ::close(fileFd);
        if (reason == EWOULDBLOCK) {
            message = "the data folder '" + folder + "' is in use by another game";
            return Outcome::inUse;
        }
        message = CannotLock(folder, what, reason);
        return Outcome::notLocked;
    };
    if (!LockNow(folderFd)) return refuse(errno, folder, -1);
    const std::string path = opened->PathOf(kFileName);
    // In the folder just locked, whatever its path leads to by now.
    int fd = ::openat(folderFd, kFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    // A lock file already there locks a read-only folder too; none there is missing because the
    // folder is read-only.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        const int readOnly = errno;
        fd = ::openat(folderFd, kFileName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) errno = readOnly;
    }
    if (fd < 0) return refuse(errno, path, -1);
    if (!LockNow(fd)) return refuse(errno, path, fd);
    m_folder = std::move(opened);
    m_fileFd = fd;
    return Outcome::locked;
}

}  // namespace engine
