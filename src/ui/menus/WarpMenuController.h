#pragma once
// The warp confirmation, opened by the captain's FTL command: a preview of what the warp gives
// (the stage it goes back to, the minerals to start with, the banked skill points and memories,
// the circuits earned) with a Warp button and a close button. The game runs on behind it. Made
// from the template "WarpMenu" on first show, kept after a close, and destroyed at the end of the
// frame of a confirmed warp; the next show makes a fresh one.
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "framework/zuMenuControllerBase.h"
#include "rules/services/MenuServices.h"

namespace zuSystem {
class zuGlyphTextPanel;
}

namespace zuGame {

class WarpMenuController final : public zuSystem::zuMenuControllerBase {
public:
    static constexpr const char* kTemplateName = "WarpMenu";
    // The warp starts with the minerals of this many enemies of its stage.
    static constexpr double kInitialMineralEnemies = 300;
    using EventCallBack = MenuServices::WarpCallBack;

    // Editor-set.
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlInitialStageNo;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlInitialMineralNum;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlSkillPointNum;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlMemoryNum;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlCircuitNum;

    static WarpMenuController* instance() { return m_instance.get(); }
    // `_cb` gets true when the player warps, false when the menu is closed.
    static void Show(EventCallBack _cb);
    // Without a callback; nothing when there is no menu.
    static void Hide();
    static bool IsShow();

    // Button handlers.
    void OnWarpButton();
    void OnCloseButton();

    void _Show() override;

private:
    void SetupPreview();

    EventCallBack m_cb;
    static inline engine::Ref<WarpMenuController> m_instance;
    static inline const bool s_resetRegistered =
        engine::RegisterStaticReset([] { m_instance = engine::Ref<WarpMenuController>(); });
};

}  // namespace zuGame
