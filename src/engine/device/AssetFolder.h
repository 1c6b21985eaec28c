#pragma once
// Where the program finds its assets when not told: <folder of the executable>/../share/halvora/assets.
// An installed copy has bin/halvora beside share/halvora/assets; the build tree links
// <build>/share/halvora/assets to the checkout's assets, so build/<preset>/app/halvora finds them too.
#include <string>

namespace engine {

class AssetFolder {
public:
    // The folder for the running executable (resolved through /proc/self/exe); "assets" in the
    // working folder when the executable's own path cannot be read.
    static std::string Default();
    // The folder for an executable at `executable`.
    static std::string ForExecutable(const std::string& executable);
};

}  // namespace engine
