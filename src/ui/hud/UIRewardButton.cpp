/*
 * Runs an offer from tap to cool-down through a chain of callbacks. A tap draws the reward, then a
 * video (or the pass) leads to the reward dialog, whose answer grants it; when nothing was drawn
 * or no video could be shown, the empty-video dialog takes over. Both dialogs end in EndOffer(),
 * which clears the draw and stores the next offer time. The callbacks hold a Ref to the button and
 * test it, since the button may be gone when they run.
 */
#include "ui/hud/UIRewardButton.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "framework/zuAdService.h"
#include "framework/zuGameTime.h"
#include "rules/GRShop.h"
#include "ui/menus/DialogHelper.h"

namespace zuGame {

void UIRewardButton::Start() {
    zuAdsButton::Start();
    SetupTick(NextRewardTime());
    if (CoolingDown() || !CanReward()) {
        Disable();
    } else if (state() != State::ON) {
        On();
    }
    ShowCaption();
}

void UIRewardButton::Update() {
    zuAdsButton::Update();
    const bool can = CanReward();
    // The button comes back on only after the cool-down, but is disabled as soon as CanReward()
    // fails.
    if (can && state() == State::DISABLE && !CoolingDown()) {
        On();
    } else if (!can && state() != State::DISABLE) {
        Disable();
    }
    ShowCaption();
}

void UIRewardButton::ShowCaption() {
    if (zuSystem::zuGlyphTextPanel* caption = m_tlCaption.get()) caption->SetEnable(!CoolingDown());
}

void UIRewardButton::OnRewardButton() {
    // A video covers the screen on the device; a tap that still gets through must not start a
    // second offer over the first one's reward.
    if (zuSystem::zuAdService::isShowing() || !CanReward()) return;
    if (!DrawReward()) {
        ShowEmptyVideo();
        return;
    }
    if (GRShop::IsRecievedVIPItem(kSkipVideoVIPRank)) {
        OnCompleteReward();
        return;
    }
    const engine::Ref<UIRewardButton> self(this);
    const bool shown = zuSystem::zuAdService::ShowAd(zuSystem::zuAdService::s_rewardedVideo, [self] {
        if (UIRewardButton* button = self.get()) button->OnCompleteReward();
    });
    if (!shown) ShowEmptyVideo();
}

void UIRewardButton::OnCompleteReward() {
    const engine::Ref<UIRewardButton> self(this);
    const bool shown = ShowRewardDialog([self](bool _result) {
        if (UIRewardButton* button = self.get()) button->SuccessRewardDialogResult(_result);
    });
    if (!shown) {
        engine::Log::Error(gameObject()->name(), ": the offer's reward is gone; nothing granted");
        ShowEmptyVideo();
    }
}

// Granting comes before EndOffer(), which forgets what was drawn.
void UIRewardButton::SuccessRewardDialogResult(bool) {
    GrantReward();
    EndOffer();
}

void UIRewardButton::FailedRewardDialogResult(bool) {
    EndOffer();
}

// Game time plus the cool-down is stored: 600 seconds begun at 12:00:00 give 12:10:00.
void UIRewardButton::EndOffer() {
    ClearReward();
    const int secs = SetupCoolDown();
    NextRewardTime(zuSystem::zuGameTime::GameTime().AddSeconds(secs));
}

void UIRewardButton::ShowEmptyVideo() {
    const engine::Ref<UIRewardButton> self(this);
    DialogHelper::ShowEmptyVideoDialog([self](bool _result) {
        if (UIRewardButton* button = self.get()) button->FailedRewardDialogResult(_result);
    });
}

}  // namespace zuGame
