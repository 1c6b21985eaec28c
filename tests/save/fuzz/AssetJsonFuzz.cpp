// libFuzzer entry of the asset files' JSON readers: each input is read as a table (the table import),
// through the flat reader as a skeleton and as the particle effects, and as settings.json. A refused
// input is fine; a crash, a hang or a sanitizer finding is the fault.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/GDJsonReader.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"
#include "engine/core/QuickJson.h"
#include "engine/device/Settings.h"
#include "engine/fx/ParticleEffectData.h"
#include "framework/zuGDBase.h"

namespace {

// The settings are read from their file, as the game reads them.
std::string g_settingsFolder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    const auto folder = std::filesystem::temp_directory_path() / "halvora-json-fuzz";
    std::filesystem::create_directories(folder);
    g_settingsFolder = folder.string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        engine::JsonDocument table(engine::JsonDocument::Order::AsWritten);
        zuGame::GDJsonReader::ParseDocument("fuzz.json", text, table);
    } catch (const zuSystem::zuDataLoadError&) {
    }
    engine::JsonDocument document(engine::JsonDocument::Order::ByName);
    std::string error;
    if (engine::ReadJson(text, document, error)) {
        engine::SkeletonData::Read("fuzz", document.root(), "fuzz.json", error);
        for (const engine::JsonNode& effect : document.root()) {
            engine::ParticleEffectData parsed;
            engine::ParticleEffectData::Parse(effect, "fuzz.json", std::string(effect.name()), parsed, error);
        }
    }
    std::ofstream(g_settingsFolder + "/settings.json", std::ios::binary | std::ios::trunc) << text;
    engine::Settings::Load(g_settingsFolder);
    return 0;
}
