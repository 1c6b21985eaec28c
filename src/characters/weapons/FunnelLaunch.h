#pragma once
// The ship's funnel launcher, fired by a special crew combo: it sends the level's drones out
// from its muzzles in one frame, each to dash between the move ranges and shoot at the enemy, and
// the launch lasts until the last drone sent has come back. A warp takes every drone off.
#include <array>
#include <string>
#include <vector>

#include "characters/weapons/ComboLaunch.h"
#include "characters/weapons/MuzzleData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace zuGame {

class Captain;
class WeaponFunnel;

class FunnelLaunch final : public engine::Behaviour {
public:
    struct LevelData {
        // Drones to send, at least 1.
        int funnelNum = 1;
        // Shots per drone.
        int attackNum = 0;
        // Launch point per drone, 0..2.
        std::vector<int> muzzleIndexs;
    };
    struct MoveRange {
        engine::Vector3 min{};
        engine::Vector3 max{};
    };

    static const std::array<MuzzleData, 3> m_muzzleDatas;
    // The side pose's launch points.
    static const std::array<MuzzleData, 3> m_muzzleSideDatas;
    // The drone's depth on the field.
    static constexpr float kLaunchDepth = 90;

    // Editor-set.
    engine::Ref<Captain> m_captain;
    std::string funnelPrefab;
    std::array<LevelData, combo::kLevelCount> m_levelDatas{};
    // Rectangles in viewport coordinates.
    std::vector<MoveRange> m_moveViewPortRange;

    // The launch at combo level `_comboLevel`, for the caller to run.
    engine::Sequence OnShoot(int _comboLevel);
    // Every drone still out goes back to the pool.
    void StopLaunches();

    // The next dash target for a drone at `_pos`: a random point in another range than its own.
    static void ComputeMovePos(engine::Vector3 _pos, engine::Vector3& _resultPos);
    // The world ranges, made once from the first launcher's viewport ranges.
    static const std::vector<MoveRange>& moveRangeList() { return s_moveRangeList; }

    engine::Vector3 initialPos() const { return m_initialPos; }
    engine::Vector3 initialRot() const { return m_initialRot; }

protected:
    void Start() override;

private:
    static engine::Sequence Launch(engine::Ref<FunnelLaunch> _self, int _comboLevel);

    static inline std::vector<MoveRange> s_moveRangeList;
    static const bool s_resetRegistered;

    engine::Ref<engine::GameObject> m_bulletRoot;
    engine::Vector3 m_initialPos{};
    engine::Vector3 m_initialRot{};
    std::vector<engine::Ref<WeaponFunnel>> m_launched;
};

}  // namespace zuGame
