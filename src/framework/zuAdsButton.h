#pragma once
// The base of the reward buttons that offer a rewarded video: after a reward it counts down in
// real time (also while the game is paused) and shows the time left as "mm:ss" until the reward
// can be had again, then hides the label. Re-enabling the button is its owner's job. On a device
// without rewarded video the button removes its object when created, so owners must tolerate a
// missing button.
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"

namespace zuSystem {

class zuAdsButton : public zuButton2 {
public:
    // Layout-set; the label is optional.
    engine::Ref<zuGlyphTextPanel> m_tlRemainTime;
    int m_rewardCooldown = 0;

    // Starts a countdown of the cooldown less one second, shows it and disables the button.
    // Returns those seconds, for the owner to store as the time the reward is next available.
    int SetupCoolDown();
    // Resumes a countdown to a stored game-clock time; without a label it does nothing, and a time
    // already passed only hides the label. The button's state is left to the owner.
    void SetupTick(engine::DateTime _time);
    // Draws the stored whole seconds as minutes and seconds; whole hours are dropped.
    void UpdateText();

    double coolDownSecs() const { return m_coolDownSecs; }
    int coolDownDrawSecs() const { return m_coolDownDrawSecs; }

    void Awake() override;
    // Inline: most frames no countdown runs.
    void Update() override {
        zuButton2::Update();
        if (!(m_coolDownSecs < 0)) CountDown();
    }

private:
    void ShowLabel(bool show);
    void CountDown();

    std::string m_strRemainRewardTime;
    double m_coolDownSecs = -1;
    int m_coolDownDrawSecs = -1;
};

}  // namespace zuSystem
