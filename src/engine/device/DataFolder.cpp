#include "engine/device/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"

namespace engine {
namespace {
const bool kResetRegistered = RegisterStaticReset([] { DataFolder::SetOverride(""); });

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : "";
}
}  // namespace

void DataFolder::SetOverride(std::string path) { s_override = std::move(path); }

std::string DataFolder::Path() {
    if (!s_override.empty()) return s_override;
    if (auto dir = FromEnvironment("HALVORA_DATA_DIR"); !dir.empty()) return dir;
    if (auto xdg = FromEnvironment("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/halvora";
    if (auto home = FromEnvironment("HOME"); !home.empty()) return home + "/.local/share/halvora";
    return "halvora-data";
}

bool DataFolder::Ensure() {
    std::error_code ec;
    const std::string path = Path();
    std::filesystem::create_directories(path, ec);
    if (ec) {
        Log::Error("data folder '", path, "' cannot be created: ", ec.message());
        return false;
    }
    return true;
}

}  // namespace engine
