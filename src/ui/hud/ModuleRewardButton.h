#pragma once
// The module tab's reward button: a video starts a tap fever. The fever it granted also ends here
// in real time, so it does not outlast its length while the game is paused.
#include "ui/hud/UIRewardButton.h"

namespace zuGame {

class ModuleRewardButton final : public UIRewardButton {
public:
    bool CanReward() const override;

    void Update() override;

    float tapFeverRemainTime() const { return m_tapFeverRemainTime; }

protected:
    engine::DateTime NextRewardTime() const override;
    void NextRewardTime(engine::DateTime _time) override;
    bool ShowRewardDialog(DialogResult _cb) override;
    void GrantReward() override;

private:
    // Seconds left of the tap fever it granted; -1 when none.
    float m_tapFeverRemainTime = -1;
};

}  // namespace zuGame
