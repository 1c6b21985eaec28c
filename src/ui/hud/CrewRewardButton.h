#pragma once
// The crew tab's reward button: a video buys a 15 s crew combo fever that keeps the gauge's value.
#include "engine/core/Ref.h"
#include "ui/hud/UIRewardButton.h"

namespace zuGame {

class UIComboFeverInfo;

class CrewRewardButton final : public UIRewardButton {
public:
    static constexpr int kFeverSeconds = 15;

    // Editor-set: the fever gauge that starts the fever.
    engine::Ref<UIComboFeverInfo> m_uiComboFever;

    bool CanReward() const override;

protected:
    engine::DateTime NextRewardTime() const override;
    void NextRewardTime(engine::DateTime _time) override;
    bool ShowRewardDialog(DialogResult _cb) override;
    void GrantReward() override;
};

}  // namespace zuGame
