#include "engine/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Settings.h"

extern char** environ;

namespace engine {
namespace {
std::vector<pid_t> s_openers;
}

bool UrlOpener::Open(const std::string& url) {
    ReapFinished();
    ENGINE_FAIL_RETURN(url.empty(), false, "no URL to open");
    // The opener would take it for one of its own options.
    ENGINE_FAIL_RETURN(url.front() == '-', false, "refusing to open '", url, "': it starts with '-'");
    std::string opener = Settings::GetString("urlOpener", "xdg-open");
    std::string argument = url;
    char* argv[] = {opener.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ);
    // A machine without an opener (a server, a bare container) is no fault of the game's.
    if (error == ENOENT) {
        Log::Warning("no ", opener, " on this machine to open ", url, "; it stays closed");
        return false;
    }
    ENGINE_FAIL_RETURN(error != 0, false, "could not start ", opener, " for ", url, ": ",
                       std::strerror(error));
    s_openers.push_back(pid);
    Log::Info("opening ", url, " with ", opener);
    return true;
}

void UrlOpener::ReapFinished() {
    std::erase_if(s_openers, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace engine
