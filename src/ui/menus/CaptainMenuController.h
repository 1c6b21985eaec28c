#pragma once
// The captain menu, opened from the captain bar's details: a Status page (the captain's attack and
// its sources, and the crew ranked by bond level, where memories raise a bond) and a Skill page (the
// skill tree), chosen by two tabs, and one reset panel both pages fill and confirm. The game runs on
// behind it. Made from the template "CaptainMenu" on first show and kept; it reopens on the page it
// was closed on. The back key closes an open reset panel first, then the menu.
#include <functional>

#include "data/CaptainSkillEffectDef.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "framework/zuMenuControllerBase.h"

namespace engine {
class Canvas;
class CanvasRaycaster;
class Image;
}  // namespace engine

namespace zuSystem {
class zuButton2;
class zuGlyphTextPanel;
class zuIntBarItem;
}  // namespace zuSystem

namespace zuGame {

class UITabCaptainStatus;
class UITabCaptainSkill;

class CaptainMenuController final : public zuSystem::zuMenuControllerBase {
public:
    static constexpr const char* kTemplateName = "CaptainMenu";
    using EventCallBack = std::function<void()>;

    // The reset panel's widgets, filled by whichever page opens it.
    struct ResetInfo {
        engine::Ref<zuSystem::zuGlyphTextPanel> m_tlResetInfo;
        engine::Ref<zuSystem::zuGlyphTextPanel> m_tlGetNum;
        engine::Ref<zuSystem::zuGlyphTextPanel> m_tlPayNum;
        engine::Ref<zuSystem::zuGlyphTextPanel> m_tlDoReset;
        engine::Ref<engine::Image> m_imgPay;
        engine::Ref<engine::Image> m_imgGet;
        engine::Ref<zuSystem::zuButton2> m_btnReset;
    };

    // Editor-set.
    engine::Ref<engine::Canvas> m_canvasCaptainStatus;
    engine::Ref<engine::Canvas> m_canvasCaptainSkill;
    engine::Ref<engine::Canvas> m_canvasResetMenu;
    engine::Ref<zuSystem::zuButton2> m_btnStatus;
    engine::Ref<zuSystem::zuButton2> m_btnSkill;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlBtnStatusTitle;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlBtnSkillTitle;
    ResetInfo m_resetInfo;

    static CaptainMenuController* instance() { return m_instance.get(); }
    // `_cb` is called once when the menu closes; it replaces an earlier one.
    static void Show(EventCallBack _cb);
    // Nothing when there is no menu.
    static void Hide();
    static bool IsShow();
    static bool IsActiveTabStatus();
    static bool IsActiveTabSkill();
    static bool IsSelectCaptainSkill(CaptainSkillEffectDef _type);
    // The Status page's crew row at `_index`; none outside the list or without a menu.
    static zuSystem::zuIntBarItem* GetCrewMemoryItem(int _index);

    UITabCaptainStatus* statusPage() const;
    UITabCaptainSkill* skillPage() const;
    bool resetMenuShown() const;

    // Button handlers.
    void OnStatusTabButton();
    void OnSkillTabButton();
    void OnOpenResetMenu();
    void OnDoReset();
    void OnCloseButton();

    void Awake() override;
    void _Show() override;
    void _Hide() override;

private:
    static bool CanvasOn(const engine::Ref<engine::Canvas>& _canvas);
    // Status when true, Skill otherwise.
    void SelectTab(bool _status);
    void SetPageInput(const engine::Ref<engine::Canvas>& _canvas,
                      const engine::Ref<engine::CanvasRaycaster>& _raycaster, bool _on);

    engine::Ref<engine::CanvasRaycaster> m_raycasterCaptainStatus;
    engine::Ref<engine::CanvasRaycaster> m_raycasterCaptainSkill;
    engine::Ref<engine::CanvasRaycaster> m_raycasterResetMenu;
    engine::Ref<UITabCaptainStatus> m_uiTabStatus;
    engine::Ref<UITabCaptainSkill> m_uiTabSkill;
    bool m_cacheShowStatus = false;
    bool m_cacheShowSkill = false;
    EventCallBack m_cb;

    static inline engine::Ref<CaptainMenuController> m_instance;
    static inline const bool s_resetRegistered =
        engine::RegisterStaticReset([] { m_instance = engine::Ref<CaptainMenuController>(); });
};

}  // namespace zuGame
