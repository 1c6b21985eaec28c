#pragma once
// The capsule tab's reward button: a video buys a three-minute trial of a random reward perk whose
// effect is not running.
#include "data/PerkEffectNameDef.h"
#include "engine/core/Ref.h"
#include "ui/hud/UIRewardButton.h"

namespace zuGame {

class UITabMainPerk;

class PerkRewardButton final : public UIRewardButton {
public:
    static constexpr int kTrialMinutes = 3;

    // Layout-set: the capsule page, redrawn when the trial starts.
    engine::Ref<UITabMainPerk> m_tabPerk;

    bool CanReward() const override;

    PerkEffectNameDef trialPerkType() const { return m_trialPerkType; }

protected:
    engine::DateTime NextRewardTime() const override;
    void NextRewardTime(engine::DateTime _time) override;
    bool DrawReward() override;
    bool ShowRewardDialog(DialogResult _cb) override;
    void GrantReward() override;
    void ClearReward() override;

private:
    // The perk drawn for the current offer.
    PerkEffectNameDef m_trialPerkType = PerkEffectNameDef::Unknown;
};

}  // namespace zuGame
