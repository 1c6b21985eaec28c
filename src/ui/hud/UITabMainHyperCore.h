#pragma once
// The hyper core page of the main tab panel, where circuits are spent: one bar per built core in
// build order (power-up by the page's multiplier, details in the hyper core menu, where a core can
// be scrapped) and below them the build bar that builds a random core not built yet. The page also
// carries the saved discount flag that the hyper core reward button turns on: while it is on, the
// next build or power-up costs less.
#include <memory>
#include <vector>

#include "data/HyperCoreTypeDef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuIntBarItem.h"
#include "framework/zuScrollRect.h"
#include "framework/zuTabParts.h"

namespace zuGame {

class UITabMainHyperCore : public zuSystem::zuTabParts {
public:
    static constexpr float kDefaultItemSize = 140;
    static constexpr float kContentMargin = 25;

    // Editor-set.
    std::shared_ptr<engine::ObjectTemplate> prefabHyperCoreBuildBar;
    std::shared_ptr<engine::ObjectTemplate> prefabHyperCoreBar;
    engine::Ref<engine::GameObject> m_content;

    // The saved flag of the rules; setting a new value redraws the build bar and every bar's button.
    bool discountHyperCore() const;
    void discountHyperCore(bool _value);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnShowing() override;
    void OnEvent(int _eventID) override;

    // The core bars in build order (key = HyperCoreTypeDef) and the build bar, named "build".
    const std::vector<engine::Ref<zuSystem::zuIntBarItem>>& barDataList() const { return m_barDataList; }
    zuSystem::zuIntBarItem* barBuild() const { return m_barBuild.get(); }

private:
    void OnScrapHyperCore(HyperCoreTypeDef _type);
    void OnHyperCoreLvelupButton(engine::GameObject* _button);
    void OnHyperCoreMenuButton(engine::GameObject* _button);
    void OnHyperCoreBuildButton(engine::GameObject* _button);

    // A bar for the core, placed after the other core bars; none without a template or content.
    zuSystem::zuIntBarItem* InstanciateHyperCoreBar(HyperCoreTypeDef _type);
    void UpdateHyperCoreTitleBarButton(bool _updateText);
    void UpdateHyperCoreBarText(zuSystem::zuIntBarItem& _bar);
    // Writes the price and caption too.
    void UpdateHyperCoreBarButton(zuSystem::zuIntBarItem& _bar);
    void AllUpdateHyperCoreBar();
    void AllUpdateHyperCoreBarButton();
    void UpdateScrollContentSize();

    engine::Ref<zuSystem::zuScrollRect> m_scrollRectObject;
    std::vector<engine::Ref<zuSystem::zuIntBarItem>> m_barDataList;
    engine::Ref<zuSystem::zuIntBarItem> m_barBuild;
    engine::Ref<engine::RectTransform> m_rectContent;
    float m_itemSize = kDefaultItemSize;
    int m_levelupNum = 1;
};

}  // namespace zuGame
