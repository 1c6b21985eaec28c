#pragma once
// The stage scene's UFO spawner: draws the spawn interval, sends a UFO across now and then, and on
// its tap chooses the present. Most presents are free (minerals, a strike of the mothership on the
// current enemy, ten seconds of tap fever); when a rewarded video is ready the UFO may instead offer
// a mineral boost, batteries or full energy for watching one. The offer's dialog, the video and the
// delivery of the present run from here; pick-ups go through the item manager. The warp and the
// ending pause the spawner (a UFO in flight leaves).
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "stage/UFO.h"

namespace zuGame {

class UFOManager final : public engine::Behaviour {
public:
    enum class RewardType {
        Unknown = -1,
        Mineral = 0,
        MotherShipAttack = 1,
        TapFever = 2,
        MineralBoost = 3,
        EnergyMax = 4,
        Battery = 5,
        Tutorial = 6,
        RewardNormalStart = Mineral,
        RewardNormalEnd = TapFever,
        RewardEnd = Battery,
    };
    // The weights (percent, possibly negative) of the presents a video may buy.
    struct VideoRewardWeights {
        int mineralBoost = 0;
        int battery = 0;
        int energy = 0;
    };

    static inline const std::string s_prefabNameUFO = "ufo_main";
    // Share of taps (percent) that offer a video when one is ready.
    static constexpr int s_videoOfferPercent = 40;
    static constexpr float s_tapFeverSeconds = 10;

    static UFOManager* instance() { return m_instance.get(); }
    static void OnPause();
    static void OnResume();

    bool spawnUFO() const { return m_spawnUFO; }
    int cntPause() const { return m_cntPause; }
    float spawnTimer() const { return m_spawnTimer; }
    RewardType rewardType() const { return m_rewardType; }
    int batteryRewardCancelCount() const { return m_batteryRewardCancelCount; }
    double mineralBoostNum() const { return m_mineralBoostNum; }
    UFO* instanceUFO() const { return m_instanceUFO.get(); }

    UFO* CreateGuideUFO();
    void UpdateSpawnTimer();
    double ComputeUFORewardMineral() const;
    void RecieveReward(RewardType _type);
    void ExecuteMorherShipCommand();

    // The present of a free tap for the roll `_r` (0 to 99), from the boss, the memory guide and the
    // tap fever.
    static RewardType RollFreeReward(int _r);
    // The weights of a video offer, from the energy, the minerals, the time since the last battery
    // and the declined battery offers.
    static VideoRewardWeights ComputeVideoRewardWeights(int _batteryRewardCancelCount);
    static RewardType RollVideoReward(const VideoRewardWeights& _weights, int _r);

    // Set in the editor: the mothership strike, hidden except while it plays.
    engine::Ref<engine::SkeletonAnimation> m_aniMotherShip;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void ResetStatics();
    static const bool s_resetRegistered;
    static inline engine::Ref<UFOManager> m_instance;

    UFO* SpawnUFO(UFO::EventCallBack _touch);
    // The UFO still on its flight leaves; one already leaving or gone is left alone.
    void SendAwayUFO();
    engine::Vector3 RewardPosition() const;

    void OnClickUFO(engine::GameObject* _ufo);
    void OnClickGuideUFO(engine::GameObject* _ufo);
    void OnExitUFO(engine::GameObject* _ufo);
    // Offers the video present `m_rewardType` in its dialog.
    void OfferVideoReward();
    void SelectDialogResult(bool _accepted);
    void OnCompleteReward();
    void FailedRewardDialogResult(bool _any);
    void OnExecuteTapFever(bool _any);
    void OnMotherShipAnimationEvent(const engine::TrackEntry& _entry, const engine::EventData& _event);
    void OnCompleteAnimationEvent(const engine::TrackEntry& _entry);

    int m_cntPause = 0;
    engine::Ref<UFO> m_instanceUFO;
    RewardType m_rewardType = RewardType::Unknown;
    int m_batteryRewardCancelCount = 0;
    double m_mineralBoostNum = 0;
    float m_spawnTimer = 0;
    bool m_spawnUFO = false;
};

}  // namespace zuGame
