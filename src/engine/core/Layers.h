#pragma once
// Layer numbers by name: the built-in layers plus those the game defines.
#include <string>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    // The layer number of a name, or -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static void Define(int layer, const std::string& name);
};

}  // namespace engine
