/*
 * Ties a folder's descriptor to a shared object, so it is closed when the last holder lets go.
 */
#include "engine/device/OpenFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::shared_ptr<const OpenFolder> OpenFolder::Open(const std::string& path, std::string& error) {
    // O_DIRECTORY makes a plain file fail here; O_CLOEXEC keeps the descriptor out of programs
    // started later.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int reason = errno;
        error = "cannot open the folder '" + path + "': " + std::strerror(reason);
        // Kept for a caller that words the failure itself.
        errno = reason;
        return nullptr;
    }
    // The constructor is private, which rules out make_shared.
    return std::shared_ptr<const OpenFolder>(new OpenFolder(fd, path));
}

OpenFolder::~OpenFolder() {
    ::close(m_fd);
}

bool OpenFolder::Deleted() const {
    struct stat info {};
    // A failed fstat counts as not deleted.
    return ::fstat(m_fd, &info) == 0 && info.st_nlink == 0;
}

}  // namespace engine
