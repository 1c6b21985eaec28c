#pragma once
// The one flow of the main tabs' rewarded-video buttons: a tap offers the bonus for a video (or at
// once with the video skip pass), the reward dialog grants it, and either the grant or the
// empty-video dialog starts a cool-down whose end is kept in the play log, so it survives a
// restart. A skipped or failed video pays nothing and leaves the offer standing. Each member says
// when it may offer, where its next-offer time is kept, which dialog it shows and what it grants.
#include <functional>

#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "framework/zuAdsButton.h"
#include "framework/zuGlyphTextPanel.h"

namespace zuGame {

class UIRewardButton : public zuSystem::zuAdsButton {
public:
    // The VIP reward that lets every reward come without a video.
    static constexpr int kSkipVideoVIPRank = 8;

    // Layout-set, optional: the caption, which gives its place to the time left while cooling down.
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlCaption;

    // The click handler, bound by the layout; a button in DISABLE takes no clicks.
    void OnRewardButton();
    // The finished video's callback, or called at once with the skip pass.
    void OnCompleteReward();
    // The reward dialog's and the empty-video dialog's callbacks; their results are ignored.
    void SuccessRewardDialogResult(bool _result);
    void FailedRewardDialogResult(bool _result);
    // Whether the offer may be made now.
    virtual bool CanReward() const = 0;

    void Start() override;
    void Update() override;

protected:
    using DialogResult = std::function<void(bool)>;

    virtual engine::DateTime NextRewardTime() const = 0;
    virtual void NextRewardTime(engine::DateTime _time) = 0;
    // Picks what this offer gives; false when there is nothing to give.
    virtual bool DrawReward() { return true; }
    // Shows the reward dialog; false when the drawn reward can no longer be shown.
    virtual bool ShowRewardDialog(DialogResult _cb) = 0;
    virtual void GrantReward() = 0;
    // Forgets what the offer drew.
    virtual void ClearReward() {}

    bool CoolingDown() const { return coolDownSecs() != -1; }

private:
    void ShowCaption();
    void EndOffer();
    void ShowEmptyVideo();
};

}  // namespace zuGame
