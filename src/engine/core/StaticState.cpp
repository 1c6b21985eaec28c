/*
 * Keeps the resets in a function-local vector built at first use, so static initialisers in other
 * source files can register at any time.
 */
#include "engine/core/StaticState.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

bool RegisterStaticReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void ResetStaticState() {
    for (auto& reset : Resets()) reset();
}

}  // namespace engine
