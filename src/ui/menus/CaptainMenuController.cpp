/*
 * Runs a two-page pop-up whose state is read from its canvases: the page whose canvas is enabled
 * is the active tab, and an enabled reset canvas means the panel is open. Show makes the menu if
 * there is none, stores the callback and calls _Show, which refreshes the active page; SelectTab
 * does the switching between pages. The two m_cacheShow flags tell whether a page has been shown
 * since the menu last closed, and each page's Show receives the negation. Awake must have looked
 * up the pages and raycasters before any of this reaches them.
 */
#include "ui/menus/CaptainMenuController.h"

#include <utility>

#include "data/SoundDataID.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuMenuDatabaseManager.h"
#include "stage/SoundManager.h"
#include "ui/menus/UITabCaptainSkill.h"
#include "ui/menus/UITabCaptainStatus.h"

namespace zuGame {

void CaptainMenuController::Show(EventCallBack _cb) {
    if (!m_instance) {
        engine::GameObject* menu = zuSystem::zuMenuDatabaseManager::InstanceMenu(kTemplateName);
        // A template without this component leaves m_instance empty, so the next call tries to
        // make the menu again.
        m_instance = menu ? menu->GetComponent<CaptainMenuController>() : nullptr;
    }
    CaptainMenuController* menu = m_instance.get();
    if (!menu) {
        engine::Log::Error("CaptainMenuController: no \"", kTemplateName, "\" menu; it is not shown");
        return;
    }
    // Stored before _Show, and it overwrites a callback still waiting from an earlier Show, which
    // is then never called.
    menu->m_cb = std::move(_cb);
    menu->_Show();
}

void CaptainMenuController::Hide() {
    if (CaptainMenuController* menu = m_instance.get()) menu->_Hide();
}

bool CaptainMenuController::IsShow() {
    const CaptainMenuController* menu = m_instance.get();
    return menu && menu->isShow();
}

// An unset canvas counts as off, so the tab queries answer false for it.
bool CaptainMenuController::CanvasOn(const engine::Ref<engine::Canvas>& _canvas) {
    const engine::Canvas* canvas = _canvas.get();
    return canvas && canvas->enabled();
}

// Tells which page is selected, not whether the menu is open: _Hide does not switch the page
// canvases itself. Combine it with IsShow when both matter.
bool CaptainMenuController::IsActiveTabStatus() {
    const CaptainMenuController* menu = m_instance.get();
    return menu && CanvasOn(menu->m_canvasCaptainStatus);
}

bool CaptainMenuController::IsActiveTabSkill() {
    const CaptainMenuController* menu = m_instance.get();
    return menu && CanvasOn(menu->m_canvasCaptainSkill);
}

bool CaptainMenuController::IsSelectCaptainSkill(CaptainSkillEffectDef _type) {
    const CaptainMenuController* menu = m_instance.get();
    const UITabCaptainSkill* page = menu ? menu->m_uiTabSkill.get() : nullptr;
    return page && CanvasOn(menu->m_canvasCaptainSkill) && page->IsSelected(_type);
}

zuSystem::zuIntBarItem* CaptainMenuController::GetCrewMemoryItem(int _index) {
    const CaptainMenuController* menu = m_instance.get();
    const UITabCaptainStatus* page = menu ? menu->m_uiTabStatus.get() : nullptr;
    return page ? page->GetCrewMemoryItem(_index) : nullptr;
}

UITabCaptainStatus* CaptainMenuController::statusPage() const {
    return m_uiTabStatus.get();
}

UITabCaptainSkill* CaptainMenuController::skillPage() const {
    return m_uiTabSkill.get();
}

bool CaptainMenuController::resetMenuShown() const {
    return CanvasOn(m_canvasResetMenu);
}

// The raycaster follows the canvas so that a page that is not drawn takes no taps either. Either
// one may be missing; the other is still switched.
void CaptainMenuController::SetPageInput(const engine::Ref<engine::Canvas>& _canvas,
                                         const engine::Ref<engine::CanvasRaycaster>& _raycaster, bool _on) {
    if (engine::Canvas* canvas = _canvas.get()) canvas->SetEnabled(_on);
    if (engine::CanvasRaycaster* raycaster = _raycaster.get()) raycaster->SetEnabled(_on);
}

void CaptainMenuController::Awake() {
    auto raycaster = [](const engine::Ref<engine::Canvas>& canvas) -> engine::CanvasRaycaster* {
        const engine::Canvas* c = canvas.get();
        return c ? c->gameObject()->GetComponent<engine::CanvasRaycaster>() : nullptr;
    };
    // The raycasters and page components are taken from the canvases' own objects, and SelectTab
    // below uses them, so this lookup has to come first.
    m_raycasterCaptainStatus = raycaster(m_canvasCaptainStatus);
    m_raycasterCaptainSkill = raycaster(m_canvasCaptainSkill);
    m_raycasterResetMenu = raycaster(m_canvasResetMenu);
    if (const engine::Canvas* status = m_canvasCaptainStatus.get())
        m_uiTabStatus = status->gameObject()->GetComponent<UITabCaptainStatus>();
    if (const engine::Canvas* skill = m_canvasCaptainSkill.get())
        m_uiTabSkill = skill->gameObject()->GetComponent<UITabCaptainSkill>();
    // This already shows the Status page and sets m_cacheShowStatus, so a _Show that follows
    // passes false to that page.
    SelectTab(true);
    SetPageInput(m_canvasResetMenu, m_raycasterResetMenu, false);
}

void CaptainMenuController::SelectTab(bool _status) {
    SoundManager::Play(SoundDataID::ChangeTabMenuSE);
    SetPageInput(m_canvasCaptainStatus, m_raycasterCaptainStatus, _status);
    SetPageInput(m_canvasCaptainSkill, m_raycasterCaptainSkill, !_status);
    if (zuSystem::zuGlyphTextPanel* title = m_tlBtnStatusTitle.get())
        title->SetColor(_status ? engine::Color::white() : s_blue_50598CFF);
    if (zuSystem::zuGlyphTextPanel* title = m_tlBtnSkillTitle.get())
        title->SetColor(_status ? s_blue_50598CFF : engine::Color::white());
    if (zuSystem::zuButton2* button = m_btnStatus.get()) _status ? button->On() : button->Off();
    if (zuSystem::zuButton2* button = m_btnSkill.get()) _status ? button->Off() : button->On();
    UITabCaptainStatus* status = m_uiTabStatus.get();
    UITabCaptainSkill* skill = m_uiTabSkill.get();
    // The argument is true only for a page's first showing since the menu closed. Tapping Skill
    // for the first time calls Show(true); going to Status and back calls Show(false); after _Hide
    // has cleared the flags it is true again.
    if (_status) {
        if (status) status->Show(!m_cacheShowStatus);
        m_cacheShowStatus = true;
        if (skill) skill->Hide();
    } else {
        if (skill) skill->Show(!m_cacheShowSkill);
        m_cacheShowSkill = true;
        if (status) status->Hide();
    }
}

void CaptainMenuController::OnStatusTabButton() {
    SelectTab(true);
}

void CaptainMenuController::OnSkillTabButton() {
    SelectTab(false);
}

void CaptainMenuController::_Show() {
    SoundManager::Play(SoundDataID::OpenDialogMenuSE);
    // Refreshes only the page left selected; the other one waits until its tab is tapped.
    if (CanvasOn(m_canvasCaptainStatus)) {
        if (UITabCaptainStatus* status = m_uiTabStatus.get()) status->Show(!m_cacheShowStatus);
        m_cacheShowStatus = true;
    } else {
        if (UITabCaptainSkill* skill = m_uiTabSkill.get()) skill->Show(!m_cacheShowSkill);
        m_cacheShowSkill = true;
    }
    zuMenuControllerBase::_Show();
}

void CaptainMenuController::_Hide() {
    SoundManager::Play(SoundDataID::CloseDialogMenuSE);
    // With the reset panel open the callback, the flags and the pages stay untouched, so a caller
    // of Hide needs a second call to close the menu itself.
    if (CanvasOn(m_canvasResetMenu)) {
        // The panel closes first; the menu stays.
        SetPageInput(m_canvasResetMenu, m_raycasterResetMenu, false);
        return;
    }
    if (UITabCaptainStatus* status = m_uiTabStatus.get()) status->Hide();
    if (UITabCaptainSkill* skill = m_uiTabSkill.get()) skill->Hide();
    m_cacheShowStatus = false;
    m_cacheShowSkill = false;
    // The callback is taken out of m_cb before it runs, so it fires once per Show, and one stored
    // from inside it is not wiped. It runs before the base class hides the menu.
    if (EventCallBack cb = std::exchange(m_cb, {})) cb();
    zuMenuControllerBase::_Hide();
}

void CaptainMenuController::OnOpenResetMenu() {
    SoundManager::Play(SoundDataID::OpenDialogMenuSE);
    SetPageInput(m_canvasResetMenu, m_raycasterResetMenu, true);
    // The panel is shared, so the selected page decides what it says. OnDoReset makes the same
    // choice by the same test, which keeps the confirmation with the page that filled the panel.
    if (CanvasOn(m_canvasCaptainSkill)) {
        if (UITabCaptainSkill* skill = m_uiTabSkill.get()) skill->OnResetMenu(m_resetInfo);
    } else if (UITabCaptainStatus* status = m_uiTabStatus.get()) {
        status->OnResetMenu(m_resetInfo);
    }
}

void CaptainMenuController::OnDoReset() {
    // The panel is closed before the page carries out the reset, so resetMenuShown is already
    // false while DoResetMenu starts.
    SetPageInput(m_canvasResetMenu, m_raycasterResetMenu, false);
    if (CanvasOn(m_canvasCaptainSkill)) {
        if (UITabCaptainSkill* skill = m_uiTabSkill.get()) skill->DoResetMenu();
    } else if (UITabCaptainStatus* status = m_uiTabStatus.get()) {
        status->DoResetMenu();
    }
}

void CaptainMenuController::OnCloseButton() {
    _Hide();
}

}  // namespace zuGame
