/*
 * Ties the menu camera and volume fades to the shared stack: _Show acts when the stack goes from
 * empty to occupied, LeaveStack when it empties again. OnBackMenu and AllCloseMenu close menus
 * through the virtual _Hide, so a subclass can delay its own closing. Update plays the pop-in that
 * _Show arms.
 */
#include "framework/zuMenuControllerBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/zuEaseUtility.h"
#include "framework/zuGameObjectHelper.h"
#include "framework/zuGuideServices.h"
#include "framework/zuMenuDatabaseManager.h"
#include "framework/zuSoundServices.h"

namespace zuSystem {

bool zuMenuControllerBase::isShow() const {
    return gameObject()->activeSelf();
}

void zuMenuControllerBase::_Show() {
    // Tested before this menu is pushed, so a second menu opened over the first does not start the
    // fades again.
    if (m_drawMenuList.empty()) {
        zuMenuDatabaseManager::SetEnableMenuCamera(true);
        zuSoundServices& sound = zuSoundServices::Get();
        sound.FadeMasterVolumeBGM(zuSoundServices::s_volumeMenuBGM, zuSoundServices::s_timeMenuBGMFadeOut,
                                  EaseType::linear);
        sound.FadeMasterVolumeSESUB(zuSoundServices::s_volumeMenuSE, zuSoundServices::s_timeMenuBGMFadeOut,
                                    EaseType::linear);
    }
    if (engine::Transform* pop = m_tfShowScaleAnimation.get()) {
        // Zero arms Update. This also happens for a menu already on the stack, so showing it again
        // replays the pop-in.
        m_aniScaleTime = 0;
        pop->SetLocalScale({m_beginScale, m_beginScale, m_beginScale});
    }
    const engine::Ref<zuMenuControllerBase> self(this);
    if (std::find(m_drawMenuList.begin(), m_drawMenuList.end(), self) == m_drawMenuList.end())
        m_drawMenuList.push_back(self);
    // Activation comes last, so code it triggers already finds this menu on the stack and the
    // scale at its starting value.
    zuGameObjectHelper::SafeSetActive(gameObject(), true);
}

void zuMenuControllerBase::_Hide() {
    zuGameObjectHelper::SafeSetActive(gameObject(), false);
    LeaveStack();
}

void zuMenuControllerBase::LeaveStack() {
    auto it =
        std::find(m_drawMenuList.begin(), m_drawMenuList.end(), engine::Ref<zuMenuControllerBase>(this));
    // Without this return, a second hide, or destruction after a hide, would restart the fades
    // with the stack already empty.
    if (it == m_drawMenuList.end()) return;
    m_drawMenuList.erase(it);
    if (!m_drawMenuList.empty()) return;
    zuMenuDatabaseManager::SetEnableMenuCamera(false);
    zuSoundServices& sound = zuSoundServices::Get();
    sound.FadeMasterVolumeBGM(1, zuSoundServices::s_timeMenuBGMFadeIn, EaseType::linear);
    sound.FadeMasterVolumeSESUB(1, zuSoundServices::s_timeMenuBGMFadeIn, EaseType::linear);
}

void zuMenuControllerBase::Update() {
    engine::Transform* pop = m_tfShowScaleAnimation.get();
    // Comparing a float with -1 is exact here, because -1 is only ever assigned and never
    // computed.
    if (!pop || m_aniScaleTime == -1) return;
    m_aniScaleTime += engine::Time::unscaledDeltaTime();
    // With kPopInTime at 0.35, 0.175 seconds gives p = 0.5.
    const float p = m_aniScaleTime / kPopInTime;
    float s = zuEaseUtility::Ease(m_beginScale, 1, p, EaseType::easeOutBack);
    // A frame rarely lands on p = 1 exactly; at 0.42 seconds p is 1.2, so the scale is pinned to 1
    // and the timer goes idle.
    if (p >= 1) {
        s = 1;
        m_aniScaleTime = -1;
    }
    m_workScale = {s, s, s};
    pop->SetLocalScale(m_workScale);
}

void zuMenuControllerBase::OnDestroy() {
    // A menu destroyed while shown leaves the stack as a hidden one does, so the last one to go
    // takes the menu camera and the ducking with it.
    LeaveStack();
}

bool zuMenuControllerBase::OnBackMenu() {
    if (m_drawMenuList.empty()) return false;
    // The result is true even when an override of _Hide keeps its menu open, so callers must not
    // read it as closed.
    if (zuMenuControllerBase* top = m_drawMenuList.back().get())
        top->_Hide();
    else
        m_drawMenuList.pop_back();
    return true;
}

void zuMenuControllerBase::AllCloseMenu() {
    s_allClosing = true;
    while (!m_drawMenuList.empty()) {
        // A hide that shows another menu in its place also leaves the size unchanged and ends the
        // loop.
        const std::size_t before = m_drawMenuList.size();
        OnBackMenu();
        // A menu that refuses to close (a sub-panel closes first) would otherwise loop for ever.
        if (m_drawMenuList.size() == before) break;
    }
    s_allClosing = false;
}

void zuMenuControllerBase::OnShareButton() {
    zuGuideServices::Get().ShowDialogShareMenu();
}

}  // namespace zuSystem
