#pragma once
// One game per data folder: advisory locks (flock) on the folder itself, opened as a directory, and
// on the file "halvora.lock" in it, held until the object is destroyed (or the process ends, however
// it ends). The folder's lock holds whatever becomes of the file (deleted, replaced) while a game
// runs; a lock file that cannot be opened or locked (a folder, a link, unreadable) is not worked
// around: the folder is not locked, and the game refuses to start.
#include <memory>
#include <string>

#include "engine/device/OpenFolder.h"

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "halvora.lock";
    enum class Outcome { locked, inUse, notLocked };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Creates the folder when missing and takes both locks without waiting. `message` says why when
    // the outcome is not `locked`, naming the folder or the lock file.
    Outcome Take(const std::string& folder, std::string& message);
    // The folder locked, held open: the one to write in while the lock holds. Null when not locked.
    const std::shared_ptr<const OpenFolder>& folder() const { return m_folder; }

private:
    void Release();

    std::shared_ptr<const OpenFolder> m_folder;
    int m_fileFd = -1;
};

}  // namespace engine
