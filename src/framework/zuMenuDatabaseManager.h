#pragma once
// The stage scene's registry of menu templates: each menu is made on request, by its template's
// name, under the canvas it is registered with. It also owns the camera that draws the menus.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "framework/zuSingletonBehaviour.h"

namespace zuSystem {

class zuMenuDatabaseManager : public zuSingletonBehaviour<zuMenuDatabaseManager> {
public:
    struct Data {
        engine::Ref<engine::GameObject> canvas;
        std::shared_ptr<engine::ObjectTemplate> menu;
    };

    // Editor-set.
    engine::Ref<engine::Camera> m_cameraMenu;
    std::vector<Data> m_menuList;

    void Awake() override;

    // A new copy of the menu registered under `_prefabName`, under its canvas with the template's
    // local placement; none for a name not registered. Every call makes a new copy.
    static engine::GameObject* InstanceMenu(const std::string& _prefabName);
    engine::GameObject* _InstanceMenu(const std::string& _prefabName);
    // Change-only; nothing without a registry or a menu camera.
    static void SetEnableMenuCamera(bool _enable);
    static bool IsEnableMenuCamera();

private:
    std::map<std::string, Data> m_menuTable;
    bool initialized = false;
};

}  // namespace zuSystem
