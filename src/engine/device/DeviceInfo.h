#pragma once
// Facts about the device that reports and forms ask for: its operating system and its model. The
// settings deviceOperatingSystem and deviceModel, when not empty, stand in for what the system
// reports (a desktop has no phone model to give).
#include <string>

namespace engine {

class DeviceInfo {
public:
    DeviceInfo() = delete;

    // The system's name and release ("Linux 6.1.0"); "unknown" when the system gives none.
    static std::string operatingSystem();
    // The machine's product name, else its hardware type ("x86_64"); "unknown" when neither is known.
    static std::string deviceModel();
};

}  // namespace engine
