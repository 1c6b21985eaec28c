/*
 * Keeps one menu instance behind static calls and reports the player's choice through a stored
 * callback. Show finds or makes the instance, stores the callback and runs _Show, which fills the
 * labels from the current rules before the base class shows the menu. The two buttons answer the
 * callback with true or false, while Hide leaves it unanswered.
 */
#include "ui/menus/WarpMenuController.h"

#include <string>
#include <utility>

#include "data/SoundDataID.h"
#include "data/gValue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuMenuDatabaseManager.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "stage/SoundManager.h"

namespace zuGame {
namespace {

constexpr const char* kCountFormat = "<size=28>x</size> {0}";

// Skips an unset label, so one missing reference leaves the other lines of the preview working.
void Write(const engine::Ref<zuSystem::zuGlyphTextPanel>& _label, const std::string& _text,
           const std::string& _value = {}) {
    if (zuSystem::zuGlyphTextPanel* label = _label.get()) label->SetLabel(_text, {_value});
}

}  // namespace

void WarpMenuController::Show(EventCallBack _cb) {
    if (!m_instance) {
        engine::GameObject* menu = zuSystem::zuMenuDatabaseManager::InstanceMenu(kTemplateName);
        m_instance = menu ? menu->GetComponent<WarpMenuController>() : nullptr;
    }
    WarpMenuController* menu = m_instance.get();
    // Reached both when no menu could be made and when it lacks this component; answering false
    // still gives the caller a result.
    if (!menu) {
        engine::Log::Error("WarpMenuController: no \"", kTemplateName, "\" menu; the warp is not offered");
        if (_cb) _cb(false);
        return;
    }
    // Replaces the callback of an earlier showing, which then gets no answer.
    menu->m_cb = std::move(_cb);
    menu->_Show();
}

void WarpMenuController::Hide() {
    if (WarpMenuController* menu = m_instance.get()) menu->_Hide();
}

bool WarpMenuController::IsShow() {
    const WarpMenuController* menu = m_instance.get();
    return menu && menu->isShow();
}

void WarpMenuController::_Show() {
    SoundManager::Play(SoundDataID::OpenDialogMenuSE);
    SetupPreview();
    zuMenuControllerBase::_Show();
}

void WarpMenuController::SetupPreview() {
    const int stage = GRStage::ComputeWarpStageNo();
    Write(m_tlInitialStageNo, std::to_string(stage));
    // A fresh life roll at every showing, as the warp itself rolls its own.
    const double mineral =
        kInitialMineralEnemies *
        GRStage::ComputeEnemyMineral(GRStage::ComputeEnemyLife(stage, GRStage::LifeRoll::Random),
                                     GRStage::MineralBonus::Without);
    Write(m_tlInitialMineralNum, gValue::Parse(mineral, "F2"));
    Write(m_tlSkillPointNum, kCountFormat, std::to_string(GRPlaylog::getSkillPointByWarp()));
    Write(m_tlMemoryNum, kCountFormat, std::to_string(GRPlaylog::getMemoryByWarp()));
    Write(m_tlCircuitNum, kCountFormat, gValue::Parse(GRStage::ComputeWarpCircuitNum(-1), "F2"));
}

void WarpMenuController::OnWarpButton() {
    SoundManager::Play(SoundDataID::OkDialogMenuSE);
    _Hide();
    // The callback and the static reference are both released before the call, so a Show made
    // inside it builds a new menu instead of reusing this one, which is about to be destroyed.
    EventCallBack cb = std::exchange(m_cb, {});
    m_instance = engine::Ref<WarpMenuController>();
    // Destroyed at the end of the frame, after this handler and the warp it starts.
    engine::Destroy(gameObject());
    if (cb) cb(true);
}

void WarpMenuController::OnCloseButton() {
    SoundManager::Play(SoundDataID::CloseDialogMenuSE);
    _Hide();
    if (m_cb) m_cb(false);
}

}  // namespace zuGame
