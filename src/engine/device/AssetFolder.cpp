/*
 * Turns the executable's path into the asset folder's, without checking that the folder exists.
 */
#include "engine/device/AssetFolder.h"

#include <filesystem>
#include <system_error>

namespace engine {

std::string AssetFolder::Default() {
    std::error_code error;
    // With an error_code, a failed read does not throw.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "assets";
    return ForExecutable(executable.string());
}

std::string AssetFolder::ForExecutable(const std::string& executable) {
    const std::filesystem::path bin = std::filesystem::path(executable).parent_path();
    // /opt/bin/halvora gives /opt/bin, then /opt/share/halvora/assets.
    return (bin.parent_path() / "share" / "halvora" / "assets").string();
}

}  // namespace engine
