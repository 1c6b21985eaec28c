/*
 * Fills in the crew side of the shared reward button: when the offer may be made, where its next
 * time is saved, which dialog asks, and what is paid.
 */
#include "ui/hud/CrewRewardButton.h"

#include <string>
#include <utility>

#include "characters/combo/CrewComboAttack.h"
#include "data/CaptainSkillEffectDef.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRCrew.h"
#include "rules/GRPlaylog.h"
#include "ui/hud/UIComboFeverInfo.h"
#include "ui/menus/DialogHelper.h"

namespace zuGame {

bool CrewRewardButton::CanReward() const {
    // A fever already running blocks the offer, as do an empty crew and a Star Storm skill at
    // level 0.
    return GRCrew::joinedCrewNum() > 0 && GRCaptainSkill::GetLevel(CaptainSkillEffectDef::CS_StarStorm) > 0 &&
           !CoolingDown() && !CrewComboAttack::IsCrewCombFever();
}

engine::DateTime CrewRewardButton::NextRewardTime() const {
    return GRPlaylog::nextCrewRewardTime();
}

void CrewRewardButton::NextRewardTime(engine::DateTime _time) {
    GRPlaylog::nextCrewRewardTime(_time);
}

bool CrewRewardButton::ShowRewardDialog(DialogResult _cb) {
    DialogHelper::ShowFeverRewardDialog(std::move(_cb), std::to_string(kFeverSeconds));
    return true;
}

void CrewRewardButton::GrantReward() {
    // Without a gauge the grant does nothing.
    if (UIComboFeverInfo* gauge = m_uiComboFever.get()) gauge->OnComboFever(kFeverSeconds, false);
}

}  // namespace zuGame
