#pragma once
// The captain page of the main tab panel: the captain's bar (level-up by the page's multiplier) and
// the bars of the seven captain commands (unlock and level-up one level at a time; the warp is
// unlocked once, for nothing, from its stage on). A bar is keyed by its index, which is also the
// command's CaptainCommandDef. The tutorial guide scrolls the list to a bar.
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
    void Update() override;

    zuSystem::zuIntBarItem* bar(int _key) const;
    // Scrolls the list in 0.5 s of game time until bar `_type` is at the top (the captain bar for
    // Unknown), or as far down as the list goes; nothing for a type outside the list.
    void SetupGuideScrollPos(CaptainCommandDef _type);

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
    engine::Vector2 m_guideWorkPos;
    float m_beginGuidePos = 0;
    float m_endGuidePos = 0;
    float m_elaspeadTime = -1;
    int m_levelupNum = 1;
};

}  // namespace zuGame
