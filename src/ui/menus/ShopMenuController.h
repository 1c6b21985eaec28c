#pragma once
// The shop: two pages chosen by tabs, the battery shop (containers of random items, skill points,
// memories and mineral packs bought with batteries) and the VIP page (eight one-time rewards).
// Opened from the HUD's shop button and by a tap on the shop figure of the stage; the game is
// paused (without blur) while it is open. Made from the template "ShopMenu" on first show and kept;
// it reopens on the page last chosen. The back key closes the battery page's detail panel first.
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
}  // namespace zuSystem

namespace zuGame {

class UITabShopShop;
class UITabShopVIP;

class ShopMenuController final : public zuSystem::zuMenuControllerBase {
public:
    static constexpr const char* kTemplateName = "ShopMenu";

    // A page's header: its title, a count line and an icon.
    struct HeaderInfo {
        engine::Ref<zuSystem::zuGlyphTextPanel> tlTitle;
        engine::Ref<zuSystem::zuGlyphTextPanel> tlInfo;
        engine::Ref<engine::Image> imgIcon;
    };

    // Editor-set.
    engine::Ref<engine::Canvas> m_canvasShop;
    engine::Ref<engine::Canvas> m_canvasVIP;
    engine::Ref<zuSystem::zuButton2> m_btnShop;
    engine::Ref<zuSystem::zuButton2> m_btnVIP;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlBtnShopTitle;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlBtnVIPTitle;

    static ShopMenuController* instance() { return m_instance.get(); }
    // Makes the shop on first use, then opens it.
    static void Show();
    // Nothing when the shop was never made.
    static void Hide();
    static bool IsShow();

    UITabShopShop* shopPage() const;
    UITabShopVIP* vipPage() const;
    bool shopPageShown() const;

    // Button handlers.
    void OnCloseButton();
    void OnShopTabButton();
    void OnVIPTabButton();
    void ShowShopTabMenu(bool _force);
    void ShowVIPTabMenu(bool _force);

    void Awake() override;
    void _Show() override;
    // An open detail panel closes first and the shop stays.
    void _Hide() override;

private:
    static void SetPage(const engine::Ref<engine::Canvas>& _canvas,
                        const engine::Ref<engine::CanvasRaycaster>& _raycaster, bool _on);

    engine::Ref<engine::CanvasRaycaster> m_raycasterShop;
    engine::Ref<engine::CanvasRaycaster> m_raycasterVIP;
    engine::Ref<UITabShopShop> m_uiTabShop;
    engine::Ref<UITabShopVIP> m_uiTabVIP;

    static inline engine::Ref<ShopMenuController> m_instance;
    static inline const bool s_resetRegistered =
        engine::RegisterStaticReset([] { m_instance = engine::Ref<ShopMenuController>(); });
};

}  // namespace zuGame
