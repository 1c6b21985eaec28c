/*
 * Awake turns the edited menu list into a table keyed by template name, and the static calls then
 * find the scene's instance themselves. InstanceMenu looks a name up there and instantiates its
 * template. The camera starts off and is switched through SetEnableMenuCamera, which
 * zuMenuControllerBase calls for its first and last open menu.
 */
#include "framework/zuMenuDatabaseManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace zuSystem {

void zuMenuDatabaseManager::Awake() {
    // A second pass would report every listed menu as a repeat and switch the camera off under an
    // open menu.
    if (initialized) return;
    for (std::size_t i = 0; i < m_menuList.size(); ++i) {
        const Data& data = m_menuList[i];
        // A bad entry is skipped alone, so one slip does not drop every menu listed after it.
        if (!data.menu) {
            engine::Log::Error("zuMenuDatabaseManager: m_menuList[", i, "] has no menu template; skipped");
            continue;
        }
        // emplace keeps the existing entry, so the first of two templates with the same name wins.
        if (!m_menuTable.emplace(data.menu->name(), data).second)
            engine::Log::Error("zuMenuDatabaseManager: m_menuList[", i, "] repeats the menu \"",
                               data.menu->name(), "\"; skipped");
    }
    if (engine::Camera* camera = m_cameraMenu.get()) camera->SetEnabled(false);
    initialized = true;
}

engine::GameObject* zuMenuDatabaseManager::InstanceMenu(const std::string& _prefabName) {
    zuMenuDatabaseManager* manager = Instance();
    if (!manager) {
        engine::Log::Error("zuMenuDatabaseManager: no menu registry in the loaded scenes for \"", _prefabName,
                           "\"");
        return nullptr;
    }
    return manager->_InstanceMenu(_prefabName);
}

engine::GameObject* zuMenuDatabaseManager::_InstanceMenu(const std::string& _prefabName) {
    // find, unlike operator[], adds no empty entry for an unknown name.
    auto it = m_menuTable.find(_prefabName);
    if (it == m_menuTable.end()) return nullptr;
    engine::GameObject* canvas = it->second.canvas.get();
    // The canvas is optional: without one the menu is made with no parent.
    return engine::Instantiate(*it->second.menu, canvas ? canvas->transform() : nullptr, false);
}

void zuMenuDatabaseManager::SetEnableMenuCamera(bool _enable) {
    zuMenuDatabaseManager* manager = Instance();
    engine::Camera* camera = manager ? manager->m_cameraMenu.get() : nullptr;
    if (camera && camera->enabled() != _enable) camera->SetEnabled(_enable);
}

bool zuMenuDatabaseManager::IsEnableMenuCamera() {
    zuMenuDatabaseManager* manager = Instance();
    engine::Camera* camera = manager ? manager->m_cameraMenu.get() : nullptr;
    return camera && camera->enabled();
}

}  // namespace zuSystem
