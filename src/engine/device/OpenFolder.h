#pragma once
// A folder held open by its descriptor: files made, renamed and synced through it stay in this
// folder whatever becomes of the path it was opened by (renamed, deleted, a link on the way
// re-pointed); once the folder is deleted nothing more can be made in it.
#include <memory>
#include <string>

namespace engine {

class OpenFolder {
public:
    // The folder at `path` (never made here); null with the reason (and errno) when it cannot be
    // opened.
    static std::shared_ptr<const OpenFolder> Open(const std::string& path, std::string& error);

    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    int fd() const { return m_fd; }
    // The path it was opened by, for messages: where it was then, not where it is now.
    const std::string& path() const { return m_path; }
    std::string PathOf(const std::string& name) const { return m_path + "/" + name; }
    // Whether the folder was deleted since it was opened (its last link is gone).
    bool Deleted() const;

private:
    OpenFolder(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}

    int m_fd;
    std::string m_path;
};

}  // namespace engine
