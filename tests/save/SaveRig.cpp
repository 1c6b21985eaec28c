/*
 * Builds the engine, tables and save manager in order over reset static state, and takes them down
 * again so that a later rig can start afresh.
 */
#include "SaveRig.h"

#include <stdexcept>

#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "engine/device/Settings.h"
#include "game/GameDataAssets.h"

SaveRig::SaveRig(const std::string& dataFolder) {
    engine::ResetStaticState();
    engine::Resources::Clear();
    m_engine = std::make_unique<engine::Engine>();
    engine::Settings::Load(HALVORA_SOURCE_DIR "/assets");
    zuGame::RegisterGameDataAssets(HALVORA_SOURCE_DIR "/assets/tables");
    engine::Resources::RegisterTemplate("zuGlobalReferences", [](engine::GameObject& root) {
        zuGame::AddGamedataManager(root);
        root.AddComponent<zuGame::SaveDataManager>();
    });
    m_manager = zuGame::SaveDataManager::Instance();
    if (!m_manager) throw std::runtime_error("SaveRig: no save manager on the global root");
    m_manager->SetDataFolder(dataFolder);
}

SaveRig::~SaveRig() {
    // The engine goes while the resources and static state still stand; left to the member's own
    // destructor, it would go after both were cleared.
    m_engine.reset();
    engine::Resources::Clear();
    engine::ResetStaticState();
}
