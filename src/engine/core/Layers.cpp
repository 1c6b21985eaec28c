/*
 * Translates between layer numbers and names through one shared table of 32 strings, filled with
 * the built-in names on first use and overwritten by Define.
 */
#include "engine/core/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match one, at first slot
    // 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < kCount ? Names()[static_cast<std::size_t>(layer)] : std::string();
}

void Layers::Define(int layer, const std::string& name) {
    if (layer < 0 || layer >= kCount) {
        Log::Error("layer ", layer, " is outside 0..31; it is not defined");
        return;
    }
    // Replaces built-in names too; if two layers share a name, NameToLayer finds the lower number.
    Names()[static_cast<std::size_t>(layer)] = name;
}

}  // namespace engine
