#pragma once
// The captain page of the main tab panel: the captain's bar (level-up by the page's multiplier) and
// the bars of the seven captain commands (unlock and level-up one level at a time; the warp is
// unlocked once, for nothing, from its stage on). A bar is keyed by its index, which is also the
// command's CaptainCommandDef.
#include <memory>
#include <vector>

#include "data/CaptainCommandDef.h"
#include "data/CaptainSkillEffectDef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuIntBarItem.h"
#include "framework/zuScrollRect.h"
#include "framework/zuTabParts.h"

namespace zuGame {

class UITabMainCaptain : public zuSystem::zuTabParts {
public:
    static constexpr int kBarNum = 8;
    static constexpr int kCaptainBar = 0;

    // Editor-set: the bar templates in list order (captain, then the commands in CaptainCommandDef
    // order), the scroll content and the captain's portrait per costume index.
    std::vector<std::shared_ptr<engine::ObjectTemplate>> m_prefabItems;
    engine::Ref<engine::RectTransform> m_content;
    std::vector<std::shared_ptr<engine::Sprite>> m_spriteCaptainCostume;

    void Awake() override;
    void OnDestroy() override;
    void OnShowing() override;
    void OnEvent(int _eventID) override;

    zuSystem::zuIntBarItem* bar(int _key) const;

private:
    void Listen(bool _on);
    void OnCaptainLevelupButton(engine::GameObject* _button);
    void OnCaptainCommandLevelupButton(engine::GameObject* _button);
    void OnCaptainMenuButton();
    void OnCaptainCommandMenuButton(engine::GameObject* _button);

    void OnCaptainFriendBonus();
    void OnCaptainSkillLevelup(CaptainSkillEffectDef _skill, int _level);
    void OnCaptainSkillReset();
    void OnMemoryLevelup();
    void OnMemoryLevelReset();

    void UpdateCaptainBarText();
    void UpdateCaptainBarButton(bool _updateText);
    void UpdateCaptainCommandBarText(int _index);
    void UpdateCaptainCommandBarButton(int _index, bool _updateText);
    void UpdateCaptainCommandFTLBarButton(int _index, bool _updateText);
    void AllUpdateCaptainCommandBar();
    void AllUpdateCaptainCommandBarButton(bool _updateText);
    bool PageShown() const;

    engine::Ref<zuSystem::zuScrollRect> m_scrollRectObject;
    std::vector<engine::Ref<zuSystem::zuIntBarItem>> m_barItems;
    bool m_levelup = false;
    int m_levelupNum = 1;
};

}  // namespace zuGame
