/*
 * Offers a short trial of a randomly drawn perk for a video. The drawn perk is held in one field
 * that links the steps: DrawReward must fill it before ShowRewardDialog describes it and
 * GrantReward starts it, and ClearReward may empty it only afterwards.
 */
#include "ui/hud/PerkRewardButton.h"

#include <string>
#include <utility>

#include "data/GDPerk.h"
#include "data/GamedataManager.h"
#include "framework/zuTextDatabaseManager.h"
#include "rules/GRPerk.h"
#include "rules/GRPlaylog.h"
#include "ui/hud/UITabMainPerk.h"
#include "ui/menus/DialogHelper.h"

namespace zuGame {

bool PerkRewardButton::CanReward() const {
    return !CoolingDown();
}

engine::DateTime PerkRewardButton::NextRewardTime() const {
    return GRPlaylog::nextPerkRewardTime();
}

void PerkRewardButton::NextRewardTime(engine::DateTime _time) {
    GRPlaylog::nextPerkRewardTime(_time);
}

bool PerkRewardButton::DrawReward() {
    m_trialPerkType = GRPerk::GetPerkRandom_RewardBonus();
    // False reports that no perk could be drawn.
    return m_trialPerkType != PerkEffectNameDef::Unknown;
}

bool PerkRewardButton::ShowRewardDialog(DialogResult _cb) {
    const GDPerk* table = GamedataManager::GDPerk();
    // Table rows count from 0 and perk values from 1, so perk 3 reads row 2. Unknown or a missing
    // row returns false without a dialog, and the callback is not called.
    const GDPerk::Data* row = table && m_trialPerkType != PerkEffectNameDef::Unknown
                                  ? table->GetData(static_cast<int>(m_trialPerkType) - 1)
                                  : nullptr;
    if (!row) return false;
    const std::string text = zuSystem::zuTextDatabaseManager::GetText(
        row->effectLabel, {std::to_string(kTrialMinutes), std::to_string(row->effectValue)});
    DialogHelper::ShowPerkRewardDialog(std::move(_cb), text, row->icon);
    return true;
}

void PerkRewardButton::GrantReward() {
    GRPerk::UseTrialPerk(m_trialPerkType, kTrialMinutes);
    // The trial has already started by now; the page merely refreshes its times and buttons.
    if (UITabMainPerk* page = m_tabPerk.get()) {
        page->UpdatePerkEffectTime();
        page->AllUpdatePerkButton();
    }
}

void PerkRewardButton::ClearReward() {
    m_trialPerkType = PerkEffectNameDef::Unknown;
}

}  // namespace zuGame
