#pragma once
// The hyper core tab's reward button: a video discounts the next hyper core build or level-up. Its
// badge shows while a discount is pending.
#include "engine/core/Ref.h"
#include "ui/hud/UIRewardButton.h"

namespace zuGame {

class UITabMainHyperCore;

class HyperCoreRewardButton final : public UIRewardButton {
public:
    // Layout-set: the page whose discount the video grants; without it the saved flag alone is set.
    engine::Ref<UITabMainHyperCore> m_tabHyperCore;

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
