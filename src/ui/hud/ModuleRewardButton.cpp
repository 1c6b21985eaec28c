/*
 * Grants a tap fever for a video and counts its length down in Update. GrantReward starts both the
 * countdown and the fever, and the countdown's end clears the fever flag in GRStage, which
 * CanReward also reads.
 */
#include "ui/hud/ModuleRewardButton.h"

#include <utility>

#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "engine/core/Time.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "ui/hud/UITapFeverManager.h"
#include "ui/menus/DialogHelper.h"

namespace zuGame {

bool ModuleRewardButton::CanReward() const {
    return GRPlaylog::doneGuideMemory() && !CoolingDown() && !GRStage::tapFever();
}

void ModuleRewardButton::Update() {
    UIRewardButton::Update();
    // Below zero means no granted fever, so one started elsewhere is not ended here.
    if (m_tapFeverRemainTime < 0) return;
    // Unscaled time keeps the countdown running while the time scale is 0.
    m_tapFeverRemainTime -= engine::Time::unscaledDeltaTime();
    if (m_tapFeverRemainTime > 0) return;
    GRStage::tapFever(false);
    m_tapFeverRemainTime = -1;
}

engine::DateTime ModuleRewardButton::NextRewardTime() const {
    return GRPlaylog::nextModuleRewardTime();
}

void ModuleRewardButton::NextRewardTime(engine::DateTime _time) {
    GRPlaylog::nextModuleRewardTime(_time);
}

bool ModuleRewardButton::ShowRewardDialog(DialogResult _cb) {
    const GDCommon* common = GamedataManager::GDCommon();
    DialogHelper::ShowModuleRewardDialog(std::move(_cb), common ? common->strRewardTapFeverTime() : "");
    return true;
}

void ModuleRewardButton::GrantReward() {
    const GDCommon* common = GamedataManager::GDCommon();
    // Without the table the length is 0, not -1, so the next Update still passes the check and
    // ends the fever.
    m_tapFeverRemainTime = common ? static_cast<float>(common->rewardTapFeverTime()) : 0;
    UITapFeverManager::OnTapFever(m_tapFeverRemainTime);
}

}  // namespace zuGame
