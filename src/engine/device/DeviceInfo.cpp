/*
 * Looks each fact up afresh on every call, from the forced setting to the system's answer to
 * "unknown", so the result is never empty.
 */
#include "engine/device/DeviceInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <string>

#include "engine/device/Settings.h"

namespace engine {
namespace {

std::string Trimmed(std::string text) {
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    // Blank text has no last character to keep, so npos erases all of it and the search below
    // finds nothing either. "  X1 \n" becomes "  X1" here and "X1" at the end.
    text.erase(end == std::string::npos ? 0 : end + 1);
    const std::size_t begin = text.find_first_not_of(" \t");
    return begin == std::string::npos ? std::string() : text.substr(begin);
}

}  // namespace

std::string DeviceInfo::operatingSystem() {
    std::string forced = Settings::GetString("deviceOperatingSystem", "");
    if (!forced.empty()) return forced;
    utsname name{};
    if (::uname(&name) != 0) return "unknown";
    return std::string(name.sysname) + " " + name.release;
}

std::string DeviceInfo::deviceModel() {
    std::string forced = Settings::GetString("deviceModel", "");
    if (!forced.empty()) return forced;
    std::string product;
    // When the file cannot be opened or read, product stays empty and the hardware type is used
    // instead.
    std::getline(std::ifstream("/sys/devices/virtual/dmi/id/product_name"), product);
    product = Trimmed(product);
    if (!product.empty()) return product;
    utsname name{};
    if (::uname(&name) == 0 && name.machine[0] != '\0') return name.machine;
    return "unknown";
}

}  // namespace engine
