/*
 * Warns about each missing picture by name once, remembering reported names in a set that a static
 * reset empties.
 */
#include "engine/render/NoArt.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"

namespace engine {
namespace {

// Built on first call, so it is ready whatever order static initialisers run in.
std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> names;
    return names;
}
const bool kResetRegistered = RegisterStaticReset([] { Reported().clear(); });

}  // namespace

void NoArt::Report(std::string_view name) {
    std::set<std::string, std::less<>>& reported = Reported();
    if (reported.find(name) != reported.end()) return;
    reported.emplace(name);
    Log::Warning("no art for '", name, "'");
}

}  // namespace engine
