#pragma once
// One name-to-sprite table for every icon of the game. The ten lists only group the sprites for
// editing; lookup ignores the grouping, so names must be unique across all lists. A duplicate name
// or an empty element is skipped with a logged error, and the entries after it are still entered.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"
#include "framework/zuGlobalBehaviour.h"

namespace zuSystem {

class zuIconDatabase : public zuGlobalBehaviour<zuIconDatabase> {
public:
    using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

    // Editor-set, entered in this order.
    SpriteList iconStageList;
    SpriteList iconModuleList;
    SpriteList iconCommandList;
    SpriteList iconCrewList;
    SpriteList iconHyperCoreList;
    SpriteList iconPerkList;
    SpriteList iconGuideList;
    SpriteList iconDialogList;
    SpriteList iconOptionList;
    SpriteList iconShopList;

    static inline bool initialized = false;

    void Awake() override;

    // The sprite entered under `_key` (exact letter case) on the global instance, or none.
    static std::shared_ptr<engine::Sprite> GetIcon(const std::string& _key);
    std::shared_ptr<engine::Sprite> _GetIcon(const std::string& _key) const;

private:
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> m_iconTable;
};

}  // namespace zuSystem
