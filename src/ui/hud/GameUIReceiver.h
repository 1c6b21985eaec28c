#pragma once
// The small buttons at the top of the battle screen: the comeback minerals, the battery generator,
// the presents, the options, the share and the shop; and the return from the background: the
// captain's energy regained for the real time away and, after a minute or more away, the comeback
// reward offered again. The comeback reward is worth ordinary enemy kills in proportion to the time
// away, and may be doubled by a rewarded video. The battery generator, once claimed as a VIP
// reward, gives batteries once a day.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "framework/zuButton2.h"
#include "rules/Stopwatch.h"

namespace zuGame {

class GameUIReceiver final : public engine::Behaviour {
public:
    static constexpr double kMinPauseSeconds = 60;
    static constexpr double kRewardPeriodSeconds = 300;
    static constexpr float kMaxRewardPeriods = 600;
    static constexpr double kMinReward = 1;
    static constexpr double kDoubleChanceSeconds = 1800;
    // A roll of 0 to 99 at least this gives the double chance.
    static constexpr int kDoubleChanceRoll = 40;
    static constexpr float kCoinRadius = 0.05f;
    static constexpr int kPlainCoins = 8;
    static constexpr int kDoubledCoins = 15;
    static constexpr const char* kAdPlacement = "rewardedVideo";
    static constexpr int kBatteryGeneratorRank = 5;
    static constexpr int kSkipVideoRank = 8;

    // Editor-set.
    engine::Ref<zuSystem::zuButton2> m_autoMineralButton;
    engine::Ref<zuSystem::zuButton2> m_batteryButton;
    engine::Ref<zuSystem::zuButton2> m_presentButton;
    engine::Ref<zuSystem::zuButton2> m_optionButton;
    engine::Ref<zuSystem::zuButton2> m_shareButton;

    // The last computed comeback reward and whether it may be doubled.
    double addMineral() const { return m_addMineral; }
    bool doubleChance() const { return m_doubleChance; }
    bool isPauseGetMineral() const { return m_isPauseGetMineral; }

    // Button handlers.
    void OnAutoMineralButton();
    void OnBatteryBonusButton();
    void OnPresentButton();
    void OnOptionButton();
    void OnShareButton();
    void OnShopButton();

    // Dialog and ad callbacks.
    void OnCompleteGuideAutoMineral(bool _result);
    void OnCombackDialogResult(bool _result);
    void FailedRewardDialogResult(bool _result);
    void OnCompleteReward();
    void OnCompleteBetteryGenerateDialog(bool _result);
    void OnRecievedGenerateBattery();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool _pause) override;

private:
    void SetupAutoMineralValue();
    void ExecuteAutoMineral();
    // The reward as coins flying from the comeback button.
    void PayMineral(double _mineral, int _coins) const;
    void CatchUpEnergy(double _seconds) const;
    void ListenEvents(bool _listen);

    Stopwatch m_stopWatchPause;
    bool m_isPauseGetMineral = false;
    // Between the pause of going to the background and the resume of coming back.
    bool m_inBackground = false;
    engine::DateTime m_bootTime;
    double m_addMineral = 0;
    bool m_doubleChance = false;
    bool m_enablePresentSubIcon = false;
    bool m_enableBatterySubIcon = false;
    bool m_listening = false;
};

}  // namespace zuGame
