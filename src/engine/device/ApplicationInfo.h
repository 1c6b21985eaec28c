#pragma once
// Facts about the running application as the platform reports them. The version is the one the
// build was made with (the project version in CMake).
#include <string>

namespace engine {

class ApplicationInfo {
public:
    ApplicationInfo() = delete;

    static const std::string& version();
};

}  // namespace engine
