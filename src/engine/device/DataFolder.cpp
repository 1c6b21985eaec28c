/*
 * Picks the path of the persistent data folder and opens it. Path takes the first source that is
 * not empty, and Open prefers the held folder before it touches the file system. The override and
 * the held folder are static state, which a registered reset clears together.
 */
#include "engine/device/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/StaticState.h"

namespace engine {
namespace {
const bool kResetRegistered = RegisterStaticReset([] {
    DataFolder::SetOverride("");
    DataFolder::Hold(nullptr);
});

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // Unset and set to nothing both give "", so an empty XDG_DATA_HOME falls through to HOME.
    return value && *value ? value : "";
}
}  // namespace

void DataFolder::SetOverride(std::string path) {
    s_override = std::move(path);
}

std::string DataFolder::Path() {
    if (!s_override.empty()) return s_override;
    if (auto dir = FromEnvironment("HALVORA_DATA_DIR"); !dir.empty()) return dir;
    if (auto xdg = FromEnvironment("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/halvora";
    if (auto home = FromEnvironment("HOME"); !home.empty()) return home + "/.local/share/halvora";
    return "halvora-data";
}

bool DataFolder::InCurrentFolder() {
    // Tests the same sources as Path; one added there has to be added here too.
    return s_override.empty() && FromEnvironment("HALVORA_DATA_DIR").empty() &&
           FromEnvironment("XDG_DATA_HOME").empty() && FromEnvironment("HOME").empty();
}

void DataFolder::Hold(std::shared_ptr<const OpenFolder> folder) {
    s_held = std::move(folder);
}

std::shared_ptr<const OpenFolder> DataFolder::Open(const std::string& path, std::string& error) {
    // Compared as text: a folder held as "/data" is not matched by "/data/", which is opened anew.
    if (s_held && s_held->path() == path) return s_held;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        error = "the folder '" + path + "' cannot be created: " + ec.message();
        return nullptr;
    }
    return OpenFolder::Open(path, error);
}

}  // namespace engine
