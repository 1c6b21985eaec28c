#pragma once
// One game per data folder: an advisory lock (flock) on the file "halvora.lock" in it, held until
// the object is destroyed (or the process ends, however it ends). A folder where the lock file
// cannot be opened (read-only, not a folder) is not locked: the game goes on with a warning, and
// its saves report their own failure.
#include <string>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "halvora.lock";
    enum class Outcome { locked, inUse, notLocked };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Creates the folder when missing and takes the lock without waiting. `message` says why when
    // the outcome is not `locked`.
    Outcome Take(const std::string& folder, std::string& message);

private:
    int m_fd = -1;
};

}  // namespace engine
