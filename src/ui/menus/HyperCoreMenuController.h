#pragma once
// The details of one built hyper core, opened from its bar on the hyper core page: icon, name and
// level, the effect and the damage bonus now and at the next level (or a note at the maximum), and
// a scrap panel, shown in place of the main panel, that destroys the core for circuits against a
// battery fee. The game runs on behind it. Made from the template "HyperCoreMenu" on first show and
// kept; every show starts on the main panel, and the back key closes the scrap panel first.
#include "data/HyperCoreTypeDef.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuMenuControllerBase.h"

namespace zuGame {

class HyperCoreMenuController final : public zuSystem::zuMenuControllerBase {
public:
    static constexpr const char* kTemplateName = "HyperCoreMenu";

    // The labels of one level's effect: its description, its value and the damage bonus.
    struct CoreInfo {
        engine::Ref<zuSystem::zuGlyphTextPanel> tlEffect1;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlEffectValue1;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlEffectValue2;
    };

    // Editor-set.
    engine::Ref<engine::Canvas> m_canvasMain;
    engine::Ref<engine::Canvas> m_canvasResolve;
    engine::Ref<engine::Canvas> m_canvasNextLevel;
    engine::Ref<engine::Canvas> m_canvasMaxLevel;
    CoreInfo m_coreInfo;
    CoreInfo m_coreNextInfo;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlCoreName;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlCoreLevelValue;
    engine::Ref<engine::Image> m_imageIcon;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlResolveInfo;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlDoResolve;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlResolveBatteryNum;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlResolveCircuitNum;
    engine::Ref<zuSystem::zuButton2> m_btnResolve;

    static HyperCoreMenuController* instance() { return m_instance.get(); }
    // Unknown is ignored, and so is a core without a table row or a record (logged).
    static void Show(HyperCoreTypeDef _type);
    // Nothing when there is no menu.
    static void Hide();
    static bool IsShow();

    HyperCoreTypeDef coreType() const { return m_coreType; }
    bool resolveShown() const;

    // Button handlers.
    void OnCloseButton();
    void OnOpenResolveMenu();
    void OnResolve();

    void _Show() override;
    // The scrap panel closes first and the menu stays; from the main panel the menu closes.
    void _Hide() override;

private:
    void SetupCoreInfo(const CoreInfo& _info, int _level) const;
    // The fee, the refund, and the offer allowed or refused.
    void SetupResolve();
    // The fee is covered by the batteries held.
    bool CanScrap() const;
    void ShowMain(bool _main);

    HyperCoreTypeDef m_coreType = HyperCoreTypeDef::Unknown;

    static inline engine::Ref<HyperCoreMenuController> m_instance;
    static inline const bool s_resetRegistered =
        engine::RegisterStaticReset([] { m_instance = engine::Ref<HyperCoreMenuController>(); });
};

}  // namespace zuGame
