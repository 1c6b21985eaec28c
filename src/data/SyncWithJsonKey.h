#pragma once
// The key mark of an imported constant: the JSON key its value is read from.
#include <string_view>

namespace zuGame {

struct SyncWithJsonKey {
    std::string_view jsonKeyOverride;
};

}  // namespace zuGame
