#include "game/GameContent.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Settings.h"
#include "framework/zuGDBase.h"
#include "game/GameDataAssets.h"
#include "game/GameServices.h"
#include "game/GlobalReferences.h"
#include "game/SoundAssets.h"
#include "game/TextAssets.h"
#include "stage/GameMain.h"

namespace zuGame {
namespace {

void RegisterBootScene() {
    engine::SceneManager::RegisterScene(kBootSceneName, [](engine::Scene&) {
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>();
        // GameMain makes the global root and loads the stage scene on top of this one.
        engine::GameObject::Create("GameMain")->AddComponent<GameMain>()->m_stageScenePath = kStageSceneName;
    });
}

// The battle scene: its own copy of the global root (so it runs alone too; the boot drops it) and
// the scene managers (so far the sound manager).
void RegisterStageScene() {
    engine::SceneManager::RegisterScene(kStageSceneName, [](engine::Scene&) {
        const std::string rootName = "zuGlobalReferences";
        auto root = engine::Resources::Load<engine::ObjectTemplate>(rootName);
        engine::Engine::Current().Instantiate(*root, nullptr, false, &rootName);
        BuildSoundManager(*engine::GameObject::Create("SoundManager"));
    });
}

}  // namespace

bool RegisterGameContent(const std::string& assetsDir) {
    if (!engine::Settings::Load(assetsDir)) return false;
    try {
        RegisterGameDataAssets(assetsDir + "/tables");
        RegisterTextAssets(assetsDir + "/text");
        RegisterSoundAssets(assetsDir + "/sounds");
    } catch (const zuSystem::zuDataLoadError& e) {
        engine::Log::Error("cannot start: ", e.what());
        return false;
    }
    InstallGameServices();
    RegisterGlobalReferencesTemplate();
    RegisterBootScene();
    RegisterStageScene();
    return true;
}

}  // namespace zuGame
