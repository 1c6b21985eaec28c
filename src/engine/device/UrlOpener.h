#pragma once
// The device's browser: opens a URL with the desktop's opener (xdg-open, or the setting urlOpener),
// started with an argument vector and never through a shell, so no character of the URL can change
// what runs. Every request is logged. The opener runs on its own; finished openers are reaped at the
// next request.
#include <string>

namespace engine {

class UrlOpener {
public:
    // False (logged) for an empty URL, one that would read as an option, or when the opener cannot
    // be started: a warning when the machine has no such program, an error otherwise.
    static bool Open(const std::string& url);

private:
    static void ReapFinished();
};

}  // namespace engine
