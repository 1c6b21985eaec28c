/*
 * Runs the top buttons of the battle screen and the return from the background. A tap on the
 * comeback button computes the reward from the time away, may show a guide or a video offer, and
 * ends in PayMineral, either as flying coins or straight into the wallet. The battery button
 * follows a daily check polled in Update and an event that unlocks it. The amount and the double
 * chance are kept in fields between the dialogs, so SetupAutoMineralValue must run before
 * ExecuteAutoMineral.
 */
#include "ui/hud/GameUIReceiver.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "data/SoundDataID.h"
#include "data/gValue.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuAdService.h"
#include "framework/zuEvent.h"
#include "framework/zuGameTime.h"
#include "framework/zuTextDatabaseManager.h"
#include "rules/GRCaptain.h"
#include "rules/GRDailyBonus.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRShop.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "rules/GameUtility.h"
#include "stage/ItemManager.h"
#include "stage/SoundManager.h"
#include "ui/guide/DialogShareMenuController.h"
#include "ui/guide/OptionMenuController.h"
#include "ui/menus/DialogHelper.h"
#include "ui/menus/PresentMenuController.h"
#include "ui/menus/ShopMenuController.h"

namespace zuGame {
namespace {

using zuSystem::zuButton2;
using State = zuButton2::State;

// A missing button is skipped, so callers may pass an unset editor reference directly.
void SetState(zuButton2* _button, State _state) {
    if (!_button) return;
    switch (_state) {
        case State::ON:
            _button->On();
            break;
        case State::OFF:
            _button->Off();
            break;
        case State::DISABLE:
            _button->Disable();
            break;
    }
}

void SetBadge(zuButton2* _button, bool _shown) {
    if (!_button) return;
    _shown ? _button->EnableSubIcon() : _button->DisableSubIcon();
}

// The button's centre as a point of the world the coins fly in.
engine::Vector3 WorldOf(const engine::Ref<zuButton2>& _button) {
    const zuButton2* button = _button.get();
    const engine::Camera* camera = engine::Camera::main();
    const auto* rect = button ? button->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    // Without a camera or a rect the button's own transform position serves, and without a button
    // the origin does.
    if (!camera || !rect) return button ? button->transform()->position() : engine::Vector3{};
    const engine::Rect r = rect->screenRect();
    // The centre is taken in screen space before conversion: a rect at x 100 with width 40 gives
    // 120. The z is then set to 0 to put the point on the coins' plane.
    engine::Vector3 world = camera->ScreenToWorldPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
    world.z = 0;
    return world;
}

}  // namespace

void GameUIReceiver::Awake() {
    ListenEvents(true);
}

void GameUIReceiver::OnDestroy() {
    ListenEvents(false);
}

void GameUIReceiver::ListenEvents(bool _listen) {
    // Repeated calls with the same value do nothing, so adds and removes stay paired. Both use a
    // callback built from the same method and object, and the same event time.
    if (_listen == m_listening) return;
    m_listening = _listen;
    auto& event = GameEvents::recievedGenerateBatteryEvent;
    const auto callback =
        GameEvents::RecievedGenerateBatteryEvent::Callback::Of<&GameUIReceiver::OnRecievedGenerateBattery>(
            this);
    if (_listen)
        event.AddListener(callback, zuSystem::EventTime::Immediate);
    else
        event.RemoveListener(callback, zuSystem::EventTime::Immediate);
}

void GameUIReceiver::Start() {
    if (zuButton2* battery = m_batteryButton.get()) {
        // An owner of the generator starts with the button visible but disabled, and Update turns
        // it on when the daily check passes. For others it stays hidden until
        // OnRecievedGenerateBattery activates it.
        if (GRShop::IsRecievedVIPItem(kBatteryGeneratorRank)) {
            battery->Disable();
            battery->DisableSubIcon();
        } else {
            battery->gameObject()->SetActive(false);
        }
    }
    if (zuButton2* comeback = m_autoMineralButton.get()) {
        // The first boot has no earlier session to reward, and before the intro is done nothing is
        // offered. The boot time is kept because the reward is measured from the last game time up
        // to it, however late the player taps.
        if (GRPlaylog::bootCount() > 1 && GRPlaylog::doneIntro()) {
            m_bootTime = zuSystem::zuGameTime::GameBootTime();
            comeback->EnableSubIcon();
        } else {
            comeback->Disable();
            comeback->gameObject()->SetActive(false);
        }
    }
    SetBadge(m_presentButton.get(), false);
}

void GameUIReceiver::Update() {
    // The buttons are touched just when a check changes its answer. Both remembered flags begin
    // false, which matches the looks set in Start.
    const bool present = GRDailyBonus::IsOneDayPassedFromPrevBootTime_LoginBonus();
    if (present != m_enablePresentSubIcon) {
        m_enablePresentSubIcon = present;
        SetBadge(m_presentButton.get(), present);
    }
    const bool battery = GRDailyBonus::IsOneDayPassedFromPrevBootTime_BatteryBonus();
    if (battery != m_enableBatterySubIcon) {
        m_enableBatterySubIcon = battery;
        SetState(m_batteryButton.get(), battery ? State::ON : State::DISABLE);
        SetBadge(m_batteryButton.get(), battery);
    }
}

void GameUIReceiver::OnApplicationPause(bool _pause) {
    if (_pause) {
        m_stopWatchPause = Stopwatch::StartNew();
        m_inBackground = true;
        return;
    }
    // A window may report focus without having lost it: that is no return from anywhere, and the
    // last time away must not be paid again.
    if (!std::exchange(m_inBackground, false)) return;
    m_stopWatchPause.Stop();
    const double away = m_stopWatchPause.Elapsed().TotalSeconds();
    zuButton2* comeback = m_autoMineralButton.get();
    // The offer is renewed only when the button is DISABLE, so a reward still waiting from the
    // boot is not replaced by one for a shorter absence. The flag set here makes
    // SetupAutoMineralValue read the stopwatch instead of the boot time.
    if (away >= kMinPauseSeconds && GRPlaylog::doneIntro() && comeback &&
        comeback->state() == State::DISABLE) {
        comeback->gameObject()->SetActive(true);
        m_isPauseGetMineral = true;
        comeback->EnableSubIcon();
        comeback->On();
    }
    // Energy is caught up after short absences too; the one-minute minimum applies to the minerals
    // alone.
    CatchUpEnergy(away);
}

void GameUIReceiver::CatchUpEnergy(double _seconds) const {
    if (GRCaptain::IsFullEnergy()) return;
    const GDCommon* common = GamedataManager::GDCommon();
    const float step = common ? common->baseEnergyRecoverSecond() : 0;
    // Written as a negated comparison so that NaN is refused along with zero and negative steps,
    // before the division below.
    if (!(step > 0)) {
        engine::Log::Error("GameUIReceiver: no energy recovery time in the common table; no catch-up");
        return;
    }
    // Whole steps count and the remainder is dropped: 35 seconds away with a step of 10 gives 3
    // steps, and less than one step gives nothing.
    const double steps = std::trunc(_seconds / static_cast<double>(step));
    if (steps >= 1) GRCaptain::RecoveryEnergy(static_cast<float>(steps * GameUtility::EnergyRecover()));
}

// ---- Comeback minerals ----

void GameUIReceiver::OnAutoMineralButton() {
    SoundManager::Play(SoundDataID::TapSE);
    // Without network time the tap ends here, before the amount is computed, so the pause flag is
    // kept and the offer remains for a later tap.
    if (!zuSystem::zuGameTime::IsNetworkTime()) {
        DialogHelper::ShowNetworkErrorDialog(
            zuSystem::zuTextDatabaseManager::GetText("TL_COMMON_MINERAL_IN_TEXT"));
        return;
    }
    // The amount must be ready before the guide dialog, which displays it. This call also clears
    // the pause flag, so it runs once per accepted tap.
    SetupAutoMineralValue();
    if (GRPlaylog::doneGuideMineralReward()) {
        ExecuteAutoMineral();
        return;
    }
    // The callback holds a reference and checks it, because the dialog may be answered after this
    // object is gone.
    const engine::Ref<GameUIReceiver> self(this);
    DialogHelper::ShowGuideAutoMineralGetDialog(
        [self](bool _result) {
            if (GameUIReceiver* receiver = self.get()) receiver->OnCompleteGuideAutoMineral(_result);
        },
        m_addMineral);
}

void GameUIReceiver::OnCompleteGuideAutoMineral(bool) {
    // Either answer to the guide leads to the reward; the guide is then marked done so that later
    // taps skip it.
    ExecuteAutoMineral();
    GRPlaylog::doneGuideMineralReward(true);
}

void GameUIReceiver::SetupAutoMineralValue() {
    m_doubleChance = false;
    double seconds = 0;
    if (m_isPauseGetMineral) {
        // The watch was stopped on resume, so this is the length of the last absence and does not
        // grow while the offer waits.
        seconds = m_stopWatchPause.Elapsed().TotalSeconds();
        m_isPauseGetMineral = false;
    } else {
        seconds = (m_bootTime - GRPlaylog::lastGameTime()).TotalSeconds();
    }
    // The roll is made just when the absence was at least half an hour and an ad is ready. The
    // values 40 to 99 pass, which is 60 of 100.
    if (seconds >= kDoubleChanceSeconds && zuSystem::zuAdService::IsReady() &&
        engine::Random::RangeInclusive(0, 99) >= kDoubleChanceRoll)
        m_doubleChance = true;
    const auto periods =
        static_cast<float>(std::min(seconds / kRewardPeriodSeconds, static_cast<double>(kMaxRewardPeriods)));
    // 1800 seconds make 6 periods; with an enemy worth 10 the base is 60, and a return ratio of
    // 0.5 raises it to 90. The cap of 600 periods is reached after 50 hours. A negative time, as
    // from a clock set back, falls to the minimum reward.
    const double enemy = GRStage::ComputeEnemyMineral(GRStage::MineralBonus::With, GRStage::LifeRoll::Fixed);
    const double base = std::max(kMinReward, static_cast<double>(periods) * enemy);
    const double amount = base + base * GameUtility::ReturnMineralRatio();
    // Half to even, as the default rounding mode does.
    m_addMineral = std::nearbyint(amount);
}

void GameUIReceiver::ExecuteAutoMineral() {
    // There are three ways to pay: the plain amount at once, the doubled amount at once for a VIP
    // who skips videos, or a dialog whose answer decides.
    if (!m_doubleChance) {
        PayMineral(m_addMineral, kPlainCoins);
    } else if (GRShop::IsRecievedVIPItem(kSkipVideoRank)) {
        OnCompleteReward();
    } else {
        const engine::Ref<GameUIReceiver> self(this);
        DialogHelper::ShowComebackRewardDialog(
            [self](bool _result) {
                if (GameUIReceiver* receiver = self.get()) receiver->OnCombackDialogResult(_result);
            },
            gValue::Parse(m_addMineral, "F2"));
    }
    // The button is switched off without waiting for the dialog's answer. OnApplicationPause looks
    // for this DISABLE state before it offers a new reward.
    if (zuButton2* comeback = m_autoMineralButton.get()) {
        comeback->DisableSubIcon();
        comeback->Disable();
    }
}

void GameUIReceiver::OnCombackDialogResult(bool _result) {
    if (!_result) {
        // Declining the video still pays the single amount.
        PayMineral(m_addMineral, kPlainCoins);
        return;
    }
    const engine::Ref<GameUIReceiver> self(this);
    const bool shown = zuSystem::zuAdService::ShowAd(kAdPlacement, [self] {
        if (GameUIReceiver* receiver = self.get()) receiver->OnCompleteReward();
    });
    // When no ad could be shown, the player is told so and then gets the single amount whatever
    // the answer.
    if (!shown) {
        DialogHelper::ShowEmptyVideoDialog([self](bool _result) {
            if (GameUIReceiver* receiver = self.get()) receiver->FailedRewardDialogResult(_result);
        });
    }
}

void GameUIReceiver::FailedRewardDialogResult(bool) {
    PayMineral(m_addMineral, kPlainCoins);
}

void GameUIReceiver::OnCompleteReward() {
    PayMineral(m_addMineral * 2, kDoubledCoins);
}

void GameUIReceiver::PayMineral(double _mineral, int _coins) const {
    // No coins fly while the spawner is paused (the ending): the wallet takes the reward directly.
    if (ItemManager::IsPause()) {
        GRInventory::AddMineral(_mineral);
        return;
    }
    ItemManager::CreateBonusMineralByWorldPos(WorldOf(m_autoMineralButton), kCoinRadius, _mineral, _coins,
                                              false);
}

// ---- Battery generator ----

void GameUIReceiver::OnBatteryBonusButton() {
    SoundManager::Play(SoundDataID::TapSE);
    if (!zuSystem::zuGameTime::IsNetworkTime()) {
        DialogHelper::ShowNetworkErrorDialog(
            zuSystem::zuTextDatabaseManager::GetText("TL_COMMON_BATTERY_IN_TEXT"));
        return;
    }
    const engine::Ref<GameUIReceiver> self(this);
    DialogHelper::ShowGuideBatteryGeneratorGetDialog([self](bool _result) {
        if (GameUIReceiver* receiver = self.get()) receiver->OnCompleteBetteryGenerateDialog(_result);
    });
}

void GameUIReceiver::OnCompleteBetteryGenerateDialog(bool) {
    const GDCommon* common = GamedataManager::GDCommon();
    const int batteries = common ? common->batteryGeneratorDropNum() : 0;
    // As with the minerals, a paused spawner means the batteries go directly to the inventory. A
    // missing common table gives 0 batteries.
    if (ItemManager::IsPause())
        GRInventory::AddBattery(batteries);
    else
        ItemManager::CreateBonusBatteryByWorldPos(WorldOf(m_batteryButton), kCoinRadius, batteries, false);
    GRDailyBonus::RecieveBatteryBonus();
    // The flag is cleared together with the look, so that Update sees the next due day as a change
    // and turns the button on again.
    m_enableBatterySubIcon = false;
    if (zuButton2* battery = m_batteryButton.get()) {
        battery->DisableSubIcon();
        battery->Disable();
    }
}

void GameUIReceiver::OnRecievedGenerateBattery() {
    // The earliest possible date replaces the saved bonus time, so no earlier claim holds back the
    // first batteries. The flag is set with the look because Update compares it with the daily
    // check.
    GRDailyBonus::recieveBatteryBonusTime(engine::DateTime::MinValue());
    m_enableBatterySubIcon = true;
    if (zuButton2* battery = m_batteryButton.get()) {
        battery->gameObject()->SetActive(true);
        battery->On();
        battery->EnableSubIcon();
    }
}

// ---- Screens ----

void GameUIReceiver::OnPresentButton() {
    PresentMenuController::Show();
}

void GameUIReceiver::OnOptionButton() {
    OptionMenuController::Show();
}

void GameUIReceiver::OnShareButton() {
    DialogShareMenuController::Show();
}

void GameUIReceiver::OnShopButton() {
    if (!ShopMenuController::IsShow()) ShopMenuController::Show();
}

}  // namespace zuGame
