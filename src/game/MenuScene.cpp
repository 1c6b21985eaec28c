#include "game/MenuScene.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "framework/zuMenuControllerBase.h"
#include "framework/zuMenuDatabaseManager.h"
#include "game/SceneParts.h"
#include "ui/menus/DialogMenuController.h"

namespace zuGame {

const std::vector<std::string>& StageMenuTemplates() {
    static const std::vector<std::string> kMenus = {DialogMenuController::kTemplateName};
    return kMenus;
}

void BuildMenuDatabase() {
    // Made inactive so the editor-set values are in place before the registry's creation step.
    engine::GameObject* root = engine::GameObject::Create("MenuDatabaseManager");
    root->SetActive(false);
    auto* manager = root->AddComponent<zuSystem::zuMenuDatabaseManager>();
    manager->m_cameraMenu = Child("MenuCamera", *root)->AddComponent<engine::Camera>();

    engine::GameObject* canvasObject = engine::GameObject::Create("CanvasMenu");
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder =
        zuSystem::zuMenuControllerBase::kMenuCanvasOrder;
    for (const std::string& name : StageMenuTemplates()) {
        auto menu = engine::Resources::Load<engine::ObjectTemplate>(name);
        if (!menu) {
            engine::Log::Error("the stage scene's menu \"", name, "\" has no template; skipped");
            continue;
        }
        manager->m_menuList.push_back({canvasObject, menu});
    }
    root->SetActive(true);
}

}  // namespace zuGame
