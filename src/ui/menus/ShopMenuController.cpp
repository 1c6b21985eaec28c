/*
 * Switches the shop between two pages, each a canvas with its raycaster, and pauses the game while
 * it is open. The static Show makes the menu if needed and calls _Show, which pauses and shows the
 * page whose canvas is enabled; that canvas is itself the record of the chosen page. The tab
 * handlers move this state, and closing goes through _Hide, which may close the detail panel
 * instead of the shop.
 */
#include "ui/menus/ShopMenuController.h"

#include "data/SoundDataID.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuMenuDatabaseManager.h"
#include "stage/GamePause.h"
#include "stage/SoundManager.h"
#include "ui/menus/UITabShopShop.h"
#include "ui/menus/UITabShopVIP.h"

namespace zuGame {
namespace {

// A missing canvas counts as off, so callers treat an unset reference and a hidden page alike.
bool CanvasOn(const engine::Ref<engine::Canvas>& _canvas) {
    const engine::Canvas* canvas = _canvas.get();
    return canvas && canvas->enabled();
}

bool RaycasterOn(const engine::Ref<engine::CanvasRaycaster>& _raycaster) {
    const engine::CanvasRaycaster* raycaster = _raycaster.get();
    return raycaster && raycaster->enabled();
}

}  // namespace

void ShopMenuController::Show() {
    // A kept menu is reused. If the template or its component is missing, the call logs and
    // returns before _Show, so the game is not left paused behind a menu that cannot be closed.
    if (!m_instance) {
        engine::GameObject* menu = zuSystem::zuMenuDatabaseManager::InstanceMenu(kTemplateName);
        m_instance = menu ? menu->GetComponent<ShopMenuController>() : nullptr;
    }
    ShopMenuController* menu = m_instance.get();
    if (!menu) {
        engine::Log::Error("ShopMenuController: no \"", kTemplateName, "\" menu");
        return;
    }
    menu->_Show();
}

void ShopMenuController::Hide() {
    if (ShopMenuController* menu = m_instance.get()) menu->_Hide();
}

bool ShopMenuController::IsShow() {
    const ShopMenuController* menu = m_instance.get();
    return menu && menu->isShow();
}

UITabShopShop* ShopMenuController::shopPage() const {
    return m_uiTabShop.get();
}

UITabShopVIP* ShopMenuController::vipPage() const {
    return m_uiTabVIP.get();
}

bool ShopMenuController::shopPageShown() const {
    return CanvasOn(m_canvasShop);
}

// Canvas and raycaster switch together, so that the page that is not drawn takes no taps either.
void ShopMenuController::SetPage(const engine::Ref<engine::Canvas>& _canvas,
                                 const engine::Ref<engine::CanvasRaycaster>& _raycaster, bool _on) {
    if (engine::Canvas* canvas = _canvas.get()) canvas->SetEnabled(_on);
    if (engine::CanvasRaycaster* raycaster = _raycaster.get()) raycaster->SetEnabled(_on);
}

void ShopMenuController::Awake() {
    auto raycaster = [](const engine::Ref<engine::Canvas>& canvas) -> engine::CanvasRaycaster* {
        const engine::Canvas* c = canvas.get();
        return c ? c->gameObject()->GetComponent<engine::CanvasRaycaster>() : nullptr;
    };
    m_raycasterShop = raycaster(m_canvasShop);
    m_raycasterVIP = raycaster(m_canvasVIP);
    if (const engine::Canvas* shop = m_canvasShop.get())
        m_uiTabShop = shop->gameObject()->GetComponent<UITabShopShop>();
    if (const engine::Canvas* vip = m_canvasVIP.get())
        m_uiTabVIP = vip->gameObject()->GetComponent<UITabShopVIP>();
    // Forced, because the battery canvas may already be enabled in the template, and the early
    // return would then skip the buttons, title colours and hiding of the VIP page.
    ShowShopTabMenu(true);
}

void ShopMenuController::_Show() {
    SoundManager::Play(SoundDataID::OpenDialogMenuSE);
    GamePause::PauseGame(false);
    zuMenuControllerBase::_Show();
    // Closing does not switch the page canvases, so this test finds the page last chosen.
    if (CanvasOn(m_canvasShop)) {
        if (UITabShopShop* shop = m_uiTabShop.get()) shop->Show(false);
    } else if (UITabShopVIP* vip = m_uiTabVIP.get()) {
        vip->Show(false);
    }
}

// With the detail panel open on the battery page, the first call closes the panel and returns,
// leaving the game paused; the next call closes the shop and resumes it.
void ShopMenuController::_Hide() {
    UITabShopShop* shop = m_uiTabShop.get();
    // Closing every menu (the ending) takes the shop with its panel in one pass.
    if (shop && RaycasterOn(m_raycasterShop) && shop->IsShowSubMenu() && !isAllClosing()) {
        shop->OnCloseButton();
        return;
    }
    if (shop) shop->Hide();
    SoundManager::Play(SoundDataID::CloseDialogMenuSE);
    GamePause::ResumeGame();
    zuMenuControllerBase::_Hide();
}

void ShopMenuController::OnCloseButton() {
    _Hide();
}

void ShopMenuController::OnShopTabButton() {
    ShowShopTabMenu(false);
}

void ShopMenuController::OnVIPTabButton() {
    ShowVIPTabMenu(false);
}

// The tab sound plays even when the page is already shown; an unforced call then returns, so a
// repeated press does not call the page's Show again.
void ShopMenuController::ShowShopTabMenu(bool _force) {
    SoundManager::Play(SoundDataID::ChangeTabMenuSE);
    if (!_force && CanvasOn(m_canvasShop)) return;
    if (zuSystem::zuButton2* button = m_btnShop.get()) button->On();
    if (zuSystem::zuButton2* button = m_btnVIP.get()) button->Off();
    SetPage(m_canvasShop, m_raycasterShop, true);
    SetPage(m_canvasVIP, m_raycasterVIP, false);
    if (zuSystem::zuGlyphTextPanel* title = m_tlBtnShopTitle.get()) title->SetColor(engine::Color::white());
    if (zuSystem::zuGlyphTextPanel* title = m_tlBtnVIPTitle.get()) title->SetColor(s_blue_50598CFF);
    if (UITabShopShop* shop = m_uiTabShop.get()) shop->Show(true);
    if (UITabShopVIP* vip = m_uiTabVIP.get()) vip->Hide();
}

// Mirror of ShowShopTabMenu. Keep the two in step, since each one sets both buttons, both titles
// and both pages.
void ShopMenuController::ShowVIPTabMenu(bool _force) {
    SoundManager::Play(SoundDataID::ChangeTabMenuSE);
    if (!_force && CanvasOn(m_canvasVIP)) return;
    if (zuSystem::zuButton2* button = m_btnVIP.get()) button->On();
    if (zuSystem::zuButton2* button = m_btnShop.get()) button->Off();
    SetPage(m_canvasVIP, m_raycasterVIP, true);
    SetPage(m_canvasShop, m_raycasterShop, false);
    if (zuSystem::zuGlyphTextPanel* title = m_tlBtnVIPTitle.get()) title->SetColor(engine::Color::white());
    if (zuSystem::zuGlyphTextPanel* title = m_tlBtnShopTitle.get()) title->SetColor(s_blue_50598CFF);
    if (UITabShopVIP* vip = m_uiTabVIP.get()) vip->Show(true);
    if (UITabShopShop* shop = m_uiTabShop.get()) shop->Hide();
}

}  // namespace zuGame
