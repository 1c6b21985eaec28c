#pragma once
// The crew page of the main tab panel: one bar per joined crew member in join order (level-up by the
// page's multiplier, or the free unlock of a skill step the member's level has reached), and below
// them the build bar that joins the next member. A warp clears the bars.
#include <memory>
#include <vector>

#include "data/CrewNameDef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuIntBarItem.h"
#include "framework/zuScrollRect.h"
#include "framework/zuTabParts.h"

namespace zuGame {

class UITabMainCrew : public zuSystem::zuTabParts {
public:
    static constexpr float kDefaultItemSize = 140;
    static constexpr float kContentMargin = 25;

    // Editor-set.
    std::shared_ptr<engine::ObjectTemplate> prefabCrewBarItem;
    std::shared_ptr<engine::ObjectTemplate> prefabCrewBuildBarItem;
    engine::Ref<engine::GameObject> m_content;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnShowing() override;
    void OnEvent(int _eventID) override;

    const std::vector<engine::Ref<zuSystem::zuIntBarItem>>& itemList() const { return m_itemList; }
    zuSystem::zuIntBarItem* buildItem() const { return m_buidItem.get(); }
    // The crew menu's colour pick: the member's bar shows the look of that index; no bar, no change.
    void OnCrewColorChanged(CrewNameDef _nameType, int _index);

private:
    void OnCrewFriendBonus(CrewNameDef _self, CrewNameDef _other);
    void OnBeginWarp();
    void OnCrewLvelupButton(engine::GameObject* _button);
    void OnCrewMenuButton(engine::GameObject* _button);
    void OnCrewBuildButton(engine::GameObject* _button);

    void InstanciateCrewItem(CrewNameDef _name);
    void UpdateCrewBarText(zuSystem::zuIntBarItem& _bar);
    void UpdateCrewAtkText(zuSystem::zuIntBarItem& _bar);
    void UpdateCrewBarButton(zuSystem::zuIntBarItem& _bar, bool _updateText);
    void AllUpdateCrewBar();
    void UpdateCrewBuildBar();
    void UpdateCrewBuildText();
    void UpdateCrewBuildButton();
    void UpdateScrollContentSize();
    void UpdateCostumeIcon();
    // No member may join now (none left, no price, or the first run's twenty have joined).
    bool BuildClosed() const;
    bool PageShown() const;

    std::vector<engine::Ref<zuSystem::zuIntBarItem>> m_itemList;
    engine::Ref<zuSystem::zuIntBarItem> m_buidItem;
    engine::Ref<engine::RectTransform> m_rectContent;
    engine::Ref<zuSystem::zuScrollRect> m_scrollRectObject;
    float m_itemSize = kDefaultItemSize;
    bool m_levelup = false;
    int m_levelupNum = 1;
};

}  // namespace zuGame
