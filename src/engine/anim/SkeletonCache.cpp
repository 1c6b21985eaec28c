/*
 * Keeps parsed skeletons in one process-wide map keyed by name and filled on request. The logging
 * Load answers straight from the map and otherwise passes to its overload, which reads the file,
 * stores the result and hands back the reason for a failure. SetFolder has to come before the
 * first load, because a name asked for without a folder is stored as a failure until the map is
 * cleared.
 */
#include "engine/anim/SkeletonCache.h"

#include <filesystem>
#include <map>

#include "engine/core/AssetFile.h"
#include "engine/core/Log.h"
#include "engine/core/QuickJson.h"
#include "engine/core/StaticState.h"

namespace engine {
namespace {

struct CacheState {
    // Set by the program from its assets folder; none until then.
    std::string folder;
    // Failures are kept as none, so a broken file is reported once and not read every frame.
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> loaded;
};

CacheState& State() {
    // Never destroyed, as the resources are not: the process gives the skeletons' memory back whole.
    static auto& state = *new CacheState;
    return state;
}

// Drops the folder along with the skeletons, so after a reset loads fail until SetFolder is called
// again.
const bool kResetRegistered = RegisterStaticReset([] { State() = CacheState{}; });

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonCache::LoadFile(const std::string& path, std::string& error) {
    std::string text, why;
    JsonDocument document(JsonDocument::Order::ByName);
    if (!ReadAssetFile(path, AssetKind::Skeleton, text, why) || !ReadJson(std::move(text), document, why)) {
        error = path + ": " + why;
        return nullptr;
    }
    return SkeletonData::Read(std::filesystem::path(path).stem().string(), document.root(), path, error);
}

std::shared_ptr<const SkeletonData> SkeletonCache::Load(const std::string& name) {
    if (auto it = State().loaded.find(name); it != State().loaded.end()) return it->second;
    std::string error;
    auto data = Load(name, error);
    if (!data) Log::Error("skeleton \"", name, "\": ", error);
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonCache::Load(const std::string& name, std::string& error) {
    CacheState& state = State();
    if (auto it = state.loaded.find(name); it != state.loaded.end()) {
        if (!it->second) error = Path(name) + ": could not be loaded";
        return it->second;
    }
    // Stands only when the folder is empty; otherwise LoadFile replaces it, and Read clears it
    // before parsing.
    error = "no skeleton folder is set";
    auto data = state.folder.empty() ? nullptr : LoadFile(Path(name), error);
    state.loaded.emplace(name, data);
    return data;
}

void SkeletonCache::Add(const std::string& name, std::shared_ptr<const SkeletonData> data) {
    State().loaded.insert_or_assign(name, std::move(data));
}

std::string SkeletonCache::Path(const std::string& name) {
    return State().folder + "/" + name + ".json";
}

void SkeletonCache::SetFolder(const std::string& folder) {
    State().folder = folder;
    // Entries are keyed by name alone, so those read from the former folder must go; holders keep
    // theirs through the shared pointer.
    State().loaded.clear();
}

const std::string& SkeletonCache::folder() {
    return State().folder;
}

void SkeletonCache::Clear() {
    State().loaded.clear();
}

}  // namespace engine
