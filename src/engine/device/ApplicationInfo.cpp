/*
 * Serves the version compiled in.
 */
#include "engine/device/ApplicationInfo.h"

#ifndef HALVORA_APP_VERSION
#error "the build sets HALVORA_APP_VERSION to the project version"
#endif

namespace engine {

const std::string& ApplicationInfo::version() {
    // Built on the first call; later calls return the same string.
    static const std::string s_version = HALVORA_APP_VERSION;
    return s_version;
}

}  // namespace engine
