/*
 * Assembles the registry from which the stage scene makes its menus. A fixed list of template
 * names is resolved through the resources, and each template found is stored beside the one canvas
 * that the menus share. The registry object stays inactive while its camera and list are filled
 * and is activated at the end, so the templates have to be registered in the resources before this
 * runs.
 */
#include "game/MenuScene.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "framework/zuMenuDatabaseManager.h"
#include "game/SceneParts.h"
#include "ui/guide/DialogShareMenuController.h"
#include "ui/guide/OptionMenuController.h"
#include "ui/guide/RecordMenuController.h"
#include "ui/guide/ReviewMenuController.h"
#include "ui/kit/Canvases.h"
#include "ui/menus/CaptainMenuController.h"
#include "ui/menus/CaptainCommandMenuController.h"
#include "ui/menus/CrewMenuController.h"
#include "ui/menus/DialogMenuController.h"
#include "ui/menus/EquipMenuController.h"
#include "ui/menus/HyperCoreMenuController.h"
#include "ui/menus/MissionMenuController.h"
#include "ui/menus/PresentMenuController.h"
#include "ui/menus/ShopMenuController.h"
#include "ui/menus/StageChangeMenuController.h"
#include "ui/menus/WarpMenuController.h"

namespace zuGame {

const std::vector<std::string>& StageMenuTemplates() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // and every caller sees the same fifteen names.
    static const std::vector<std::string> kMenus = {
        DialogMenuController::kTemplateName,
        StageChangeMenuController::kTemplateName,
        WarpMenuController::kTemplateName,
        CaptainMenuController::kTemplateName,
        EquipMenuController::kTemplateName,
        CaptainCommandMenuController::kTemplateName,
        CrewMenuController::kTemplateName,
        HyperCoreMenuController::kTemplateName,
        MissionMenuController::kTemplateName,
        ShopMenuController::kTemplateName,
        OptionMenuController::kTemplateName,
        ReviewMenuController::kTemplateName,
        DialogShareMenuController::kTemplateName,
        PresentMenuController::kTemplateName,
        RecordMenuController::kTemplateName,
    };
    return kMenus;
}

void BuildMenuDatabase() {
    // Made inactive so the editor-set values are in place before the registry's creation step.
    engine::GameObject* root = engine::GameObject::Create("MenuDatabaseManager");
    root->SetActive(false);
    auto* manager = root->AddComponent<zuSystem::zuMenuDatabaseManager>();
    manager->m_cameraMenu = Child("MenuCamera", *root)->AddComponent<engine::Camera>();

    // Menus take taps: the kit's menu canvas comes with its raycaster.
    engine::GameObject* canvasObject = kit::Canvases::Menu("CanvasMenu");
    for (const std::string& name : StageMenuTemplates()) {
        auto menu = engine::Resources::Load<engine::ObjectTemplate>(name);
        if (!menu) {
            engine::Log::Error("the stage scene's menu \"", name, "\" has no template; skipped");
            continue;
        }
        // A skipped name leaves no gap: with one of the fifteen unavailable the list holds
        // fourteen entries and the later ones move up, so an index here need not match one in
        // StageMenuTemplates().
        manager->m_menuList.push_back({canvasObject, menu});
    }
    root->SetActive(true);
}

}  // namespace zuGame
