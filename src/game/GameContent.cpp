#include "game/GameContent.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/device/Settings.h"
#include "game/GlobalReferences.h"

namespace zuGame {
namespace {

void RegisterBootScene() {
    engine::SceneManager::RegisterScene(kBootSceneName, [](engine::Scene&) {
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>();
        // The global root is made once, named exactly, and kept across scene loads.
        auto root = engine::Resources::Load<engine::ObjectTemplate>("zuGlobalReferences");
        const std::string rootName = "zuGlobalReferences";
        engine::DontDestroyOnLoad(engine::Engine::Current().Instantiate(*root, nullptr, false, &rootName));
    });
}

}  // namespace

bool RegisterGameContent(const std::string& assetsDir) {
    if (!engine::Settings::Load(assetsDir)) return false;
    RegisterGlobalReferencesTemplate();
    RegisterBootScene();
    return true;
}

}  // namespace zuGame
