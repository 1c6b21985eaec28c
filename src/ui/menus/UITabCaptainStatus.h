#pragma once
// The captain menu's Status page: the captain's picture, level and attack with the four sources of
// its bonus, the memories held, and the crew ranked by bond level (memory level), one row each,
// where a memory raises a member's bond. Its reset gives every spent memory back for batteries.
// Rows are keyed by their index in the ranking; they are made as members enter the ranking and
// relabelled for a changed order only when the page is hidden.
#include <memory>
#include <vector>

#include "data/CrewNameDef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "ui/menus/CaptainMenuController.h"

namespace zuSystem {
class zuScrollRect;
}

namespace zuGame {

class UITabCaptainStatus final : public engine::Behaviour {
public:
    struct CaptainInfo {
        engine::Ref<engine::Image> imgeCaptain;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlLevel;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlDPS;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlBase;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlSkill;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlModule;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlHyperCore;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlMemory;
    };
    struct Item {
        CrewNameDef type = CrewNameDef::Unknown;
        engine::Ref<zuSystem::zuIntBarItem> item;
    };

    // Editor-set.
    CaptainInfo m_captainInfo;
    std::shared_ptr<engine::ObjectTemplate> m_crewMemoryPrefab;
    engine::Ref<engine::GameObject> m_content;
    engine::Ref<zuSystem::zuScrollRect> m_scrollRectMemory;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlHaveMemoryNum;
    engine::Ref<zuSystem::zuButton2> m_btnMemoryReset;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlDoMemoryReset;
    std::vector<std::shared_ptr<engine::Sprite>> m_spriteCaptainCostume;

    // `_update` false redraws only the attack lines.
    void Show(bool _update);
    void Hide();
    void OnResetMenu(CaptainMenuController::ResetInfo& _info);
    void DoResetMenu();
    zuSystem::zuIntBarItem* GetCrewMemoryItem(int _index) const;
    // A row button's tap, with the button's object.
    void OnMemoryLevelup(engine::GameObject* _button);

    const std::vector<Item>& itemList() const { return m_itemList; }

private:
    // The ranked crew up to the first empty slot; an entry that names no crew member ends the
    // list there.
    int RankedCount();
    void BuildRows();
    void LabelRow(zuSystem::zuIntBarItem& _row, int _index, CrewNameDef _crew);
    void RefreshRowButtons();
    void DrawAttack();
    void DrawMemoryBonus();
    void DrawMemoryNum();
    void DrawCaptainPicture();

    std::vector<Item> m_itemList;
    bool m_loggedBadRanking = false;
    bool m_loggedBadCostume = false;
};

}  // namespace zuGame
