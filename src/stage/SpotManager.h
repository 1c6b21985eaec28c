#pragma once
// The stage scene's spot spawner: after a cool-down it shows one of its spot objects at a random
// place in one of three areas of the safe area, and counts the next cool-down from the end of that
// spot. Spots appear only once the spot tutorial is done (the tutorial forces its own). The warp and
// the ending pause it, the warp also ends every spot, and the ship costume re-skins the spots.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "rules/MoveRange.h"
#include "stage/Spot.h"

namespace zuGame {

class SpotManager final : public engine::Behaviour {
public:
    static constexpr int s_spawnRangeNum = 3;
    static constexpr float s_spotZ = 90;
    // The stage from which the spot tutorial may begin.
    static inline int s_beginSpotStageNo = 5;

    static SpotManager* instance() { return m_instance.get(); }
    static void OnPause();
    static void OnResume();
    static void SetSkin(const std::string& _skinName);

    void ForceSpawnSpot();
    bool SpawnSpot(float _effectTime, bool _force);
    float ComputeCoolDownTime() const;
    float ComputeEffectTime() const;

    int cntPause() const { return m_cntPause; }
    float remainCoolDownTime() const { return m_remainCoolDownTime; }
    const std::array<MoveRange, s_spawnRangeNum>& spawnRangeList() const { return m_spawnRangeList; }

    // Set in the editor: the spawn areas as fractions of the safe area (at most three), the bounds
    // of a spot's life and of the pause between spots in seconds, and the spot objects.
    std::vector<MoveRange> m_spawnViewPortRange;
    float m_minSpotEffectTime = 20;
    float m_maxSpotEffectTime = 40;
    float m_minSpotCoolDownTime = 30;
    float m_maxSpotCoolDownTime = 60;
    std::vector<engine::Ref<Spot>> m_spotObjects;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void ResetStatics();
    static const bool s_resetRegistered;
    static inline engine::Ref<SpotManager> m_instance;

    void OnBeginWarp();
    void StopAllSpots();
    void SetSkinHere(const std::string& _skinName);

    std::array<MoveRange, s_spawnRangeNum> m_spawnRangeList{};
    int m_cntPause = 0;
    float m_remainCoolDownTime = -1;
};

}  // namespace zuGame
