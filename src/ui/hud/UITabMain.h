#pragma once
// The main tab panel at the bottom of the battle screen: five footer buttons open one of five pages
// (captain, crew, module, hyper core, capsule) that slides up over the battle. Around the pages it
// keeps the counter of what the open page spends, the level-up multiplier of that page, the module
// loupe toggle and the mission button's badge, and it passes the wallet and module events of the
// game on to the open page.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/CaptainModuleAccessor.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Image.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuTab.h"

namespace zuGame {

class UITabMain : public zuSystem::zuTab {
public:
    enum TabID : int {
        INVALID = -1,
        TAB_CAPTAIN = 0,
        TAB_CREW = 1,
        TAB_MODULE = 2,
        TAB_HYPER_CORE = 3,
        TAB_CAPSULE = 4,
        TAB_MAX = 5,
    };
    // Passed to the open page's OnEvent.
    enum EventID : int {
        ON_CHANGED_MINERAL = 0,
        ON_CHANGED_BATTERY = 1,
        ON_CHANGED_CIRCUIT = 2,
        ON_CHANGED_LEVEL_NUMS = 3,
        ON_MODULE_LOUPE_BUTTON = 4,
        ON_ADD_MODULE = 5,
        ON_SELL_MODULE = 6,
    };
    struct LevelNums {
        int level;
        std::string text;
    };

    // Editor-set.
    engine::Ref<engine::Canvas> m_canvasCaptain;
    engine::Ref<engine::Canvas> m_canvasRewardCrew;
    engine::Ref<engine::Canvas> m_canvasRewardModule;
    engine::Ref<engine::Canvas> m_canvasRewardHyperCore;
    engine::Ref<engine::Canvas> m_canvasRewardCapsule;
    engine::Ref<engine::Canvas> m_canvasLevelupNum;
    engine::Ref<engine::Image> m_iconItem;
    engine::Ref<engine::Image> m_iconLoupe;
    std::shared_ptr<engine::Sprite> m_spriteMineral;
    std::shared_ptr<engine::Sprite> m_spriteBattery;
    std::shared_ptr<engine::Sprite> m_spriteCircuit;
    std::shared_ptr<engine::Sprite> m_spriteModule;
    std::shared_ptr<engine::Sprite> m_offLoupe;
    std::shared_ptr<engine::Sprite> m_onLoupe;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlItemNum;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlLevelsNum;
    engine::Ref<zuSystem::zuButton2> m_btnFooterCaptain;
    engine::Ref<zuSystem::zuButton2> m_btnFooterCrew;
    engine::Ref<zuSystem::zuButton2> m_btnFooterModule;
    engine::Ref<zuSystem::zuButton2> m_btnFooterHyperCore;
    engine::Ref<zuSystem::zuButton2> m_btnFooterCapsule;
    engine::Ref<zuSystem::zuButton2> m_btnMission;

    static const std::vector<LevelNums>& s_defaultLevelNums();
    static const std::vector<LevelNums>& s_shortLevelNums();
    // The levels one tap buys on that page, at its current multiplier.
    static int GetLevelNums(TabID _id);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnShowing(int _id, bool _immediate) override;
    void OnShowOver(int _id) override;
    void OnHiding(int _id) override;
    // Switches the page's footer button off and hides the panel at the next frame, without a slide
    // or a sound.
    void OnImmediateHiding(int _id) override;
    void OnHide() override;

    // Controls.
    void OnLevelNumButton();
    void OnModuleLoupeButton();
    void OnMissionButton();
    void OnRecordButton();
    // With a page open (and not already closing), the sliding close of that page.
    void OnCloseTab();
    // With a page open, the hiding without a slide.
    void OnImmediateHiding();

private:
    void Listen(bool _on);
    void OnMineralChanged(double _mineral);
    void OnBatteryChanged(double _battery);
    void OnCircuitChanged(double _circuit);
    void OnAddModule(CaptainModuleAccessor _module);
    void OnSellModule(CaptainModuleAccessor _module);

    void ShowTab(int _id);
    void HideTab(int _id);
    void OffFooterButton(int _id);
    zuSystem::zuButton2* FooterButton(int _id) const;
    engine::Canvas* PageCanvas(int _id) const;
    // The open page's multiplier list.
    static const std::vector<LevelNums>& ListOf(int _id);
    void ShowCounter(const std::shared_ptr<engine::Sprite>& _icon, const std::string& _text);
    void ShowModuleProgress();
    void UpdateLevelupNumText(const std::vector<LevelNums>& _list, bool _force);
    void SendToOpenPage(EventID _event);

    engine::Ref<engine::CanvasRaycaster> m_raycastMain;
    bool m_onLoupeFlag = false;
    bool m_isAttentionMission = false;

    // The multiplier index of each page: zeroed with every new panel, kept across page switches.
    static inline std::array<int, TAB_MAX> m_levenNumIndexs{};
};

}  // namespace zuGame
