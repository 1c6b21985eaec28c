#pragma once
// The hyper core tab's reward button: a video discounts the next hyper core build or level-up. Its
// badge shows while a discount is pending.
#include "ui/hud/UIRewardButton.h"

namespace zuGame {

class HyperCoreRewardButton final : public UIRewardButton {
public:
    bool CanReward() const override;

    void Start() override;
    void Update() override;

    bool discountShown() const { return m_discountHyperCore; }

protected:
    engine::DateTime NextRewardTime() const override;
    void NextRewardTime(engine::DateTime _time) override;
    bool ShowRewardDialog(DialogResult _cb) override;
    void GrantReward() override;

private:
    void ShowBadge(bool _discount);

    // The discount state the badge last showed.
    bool m_discountHyperCore = false;
};

}  // namespace zuGame
