/*
 * Builds the name-to-sprite table when the component wakes and answers lookups from it. The static
 * query goes through the global instance, which may first create the root, and yields null when
 * there is none. A static flag shared by all copies of the component lets only the first one fill
 * its table.
 */
#include "framework/zuIconDatabase.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"

namespace zuSystem {
namespace {
// The constant exists so that the registration runs at static initialisation. Without the reset, a
// flag left true would make a new instance return from Awake with an empty table.
const bool kResetRegistered = engine::RegisterStaticReset([] { zuIconDatabase::initialized = false; });
}  // namespace

void zuIconDatabase::Awake() {
    // The stage scene's copy of the root finds the flag set and enters nothing.
    if (initialized) return;
    const std::pair<const char*, const SpriteList*> lists[] = {
        {"iconStageList", &iconStageList},         {"iconModuleList", &iconModuleList},
        {"iconCommandList", &iconCommandList},     {"iconCrewList", &iconCrewList},
        {"iconHyperCoreList", &iconHyperCoreList}, {"iconPerkList", &iconPerkList},
        {"iconGuideList", &iconGuideList},         {"iconDialogList", &iconDialogList},
        {"iconOptionList", &iconOptionList},       {"iconShopList", &iconShopList},
    };
    for (const auto& [listName, list] : lists) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::shared_ptr<engine::Sprite>& sprite = (*list)[i];
            if (!sprite) {
                engine::Log::Error("zuIconDatabase: ", listName, "[", i, "] is empty; skipped");
                continue;
            }
            // An emplace never overwrites, so of two sprites with the same name the one from the
            // earlier list stays.
            if (!m_iconTable.emplace(sprite->name(), sprite).second) {
                engine::Log::Error("zuIconDatabase: ", listName, "[", i, "] \"", sprite->name(),
                                   "\" is already entered by an earlier element; skipped");
            }
        }
    }
    initialized = true;
}

std::shared_ptr<engine::Sprite> zuIconDatabase::GetIcon(const std::string& _key) {
    const zuIconDatabase* database = Instance();
    return database ? database->_GetIcon(_key) : nullptr;
}

std::shared_ptr<engine::Sprite> zuIconDatabase::_GetIcon(const std::string& _key) const {
    if (_key.empty()) return nullptr;
    auto it = m_iconTable.find(_key);
    return it == m_iconTable.end() ? nullptr : it->second;
}

}  // namespace zuSystem
