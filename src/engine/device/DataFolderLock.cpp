#include "engine/device/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

DataFolderLock::~DataFolderLock() {
    if (m_fd >= 0) ::close(m_fd);
}

DataFolderLock::Outcome DataFolderLock::Take(const std::string& folder, std::string& message) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + "/" + kFileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    // A lock file already there locks a read-only folder too.
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        message =
            "the data folder '" + folder + "' cannot be locked (" + path + ": " + std::strerror(errno) + ")";
        return Outcome::notLocked;
    }
    int result;
    while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
        const int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK) {
            message = "the data folder '" + folder + "' is in use by another game";
            return Outcome::inUse;
        }
        message =
            "the data folder '" + folder + "' cannot be locked (" + path + ": " + std::strerror(reason) + ")";
        return Outcome::notLocked;
    }
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
    return Outcome::locked;
}

}  // namespace engine
