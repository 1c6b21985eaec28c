/*
 * Keeps one process-wide table of effects by name, filled from a file on the first look-up or by
 * an explicit load. Setting a file only stores the path and empties the table. Look-ups hand out
 * pointers into the table, which last until it is replaced by a load, a new path or the static
 * reset, so longer-lived users copy the data.
 */
#include "engine/fx/ParticleEffects.h"

#include <map>

#include "engine/core/AssetFile.h"
#include "engine/core/Log.h"
#include "engine/core/QuickJson.h"
#include "engine/core/StaticState.h"

namespace engine {
namespace {

struct Library {
    // Set by the program from its assets folder; none until then.
    std::string file;
    // Means that a load was tried, not that it worked.
    bool loaded = false;
    std::map<std::string, ParticleEffectData, std::less<>> effects;
};

Library& Lib() {
    static Library library;
    return library;
}

// The constant exists for its initialiser, which registers the reset at start-up.
const bool kResetRegistered = RegisterStaticReset([] { Lib() = Library{}; });

bool Read(const std::string& path, std::map<std::string, ParticleEffectData, std::less<>>& effects,
          std::string& error) {
    std::string text, why;
    JsonDocument document(JsonDocument::Order::ByName);
    // The parser runs only if the file could be read, so the reason comes from the step that
    // failed.
    if (!ReadAssetFile(path, AssetKind::Effects, text, why) || !ReadJson(std::move(text), document, why)) {
        error = path + ": " + why;
        return false;
    }
    if (!document.root().isObject()) {
        error = path + ": must hold a JSON object of effects by name";
        return false;
    }
    for (const JsonNode& effect : document.root()) {
        ParticleEffectData data;
        const std::string name(effect.name());
        if (!ParticleEffectData::Parse(effect, path, name, data, error)) return false;
        // emplace keeps the first entry if a name comes twice.
        effects.emplace(name, std::move(data));
    }
    return true;
}

}  // namespace

// Reads into a local table first, so a failure leaves the current path and effects in use.
bool ParticleEffects::LoadFile(const std::string& path, std::string& error) {
    std::map<std::string, ParticleEffectData, std::less<>> effects;
    if (!Read(path, effects, error)) return false;
    Lib().file = path;
    Lib().loaded = true;
    Lib().effects = std::move(effects);
    return true;
}

const ParticleEffectData* ParticleEffects::Find(const std::string& name) {
    Library& lib = Lib();
    if (!lib.loaded) {
        // Set before the attempt, so that a broken file is not read and reported again at each
        // look-up.
        lib.loaded = true;
        std::string error = "no particle-effect file is set";
        if (lib.file.empty() || !Read(lib.file, lib.effects, error)) {
            // Effects ahead of the broken one are already in the table; dropping them makes the
            // failure complete.
            lib.effects.clear();
            Log::Error("particle effects: ", error);
        }
    }
    auto it = lib.effects.find(name);
    if (it != lib.effects.end()) return &it->second;
    Log::Warning("particle effects: no effect named \"", name, "\" in ", lib.file);
    return nullptr;
}

void ParticleEffects::SetFile(const std::string& path) {
    Lib() = Library{};
    Lib().file = path;
}

const std::string& ParticleEffects::file() {
    return Lib().file;
}

}  // namespace engine
