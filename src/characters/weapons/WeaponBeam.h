#pragma once
// The ship's beam launcher, fired by a melee crew combo: after a short wind-up it sends the
// level's beams from its muzzles one after another, each bending towards the enemy as its own
// blend entry says, with the beam sound after each wait.
#include <array>
#include <vector>

#include "characters/projectiles/BeamCoefData.h"
#include "characters/weapons/ComboLaunch.h"
#include "characters/weapons/MuzzleData.h"
#include "characters/weapons/WeaponBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace zuGame {

class Captain;

class WeaponBeam final : public WeaponBase {
public:
    using CoefData = BeamCoefData;

    struct LevelData {
        int bulletNum = 0;
        // One per beam; a list shorter than `bulletNum` gives the later beams the defaults.
        std::vector<CoefData> coefData;
        // Muzzle per beam, 0..3.
        std::vector<int> muzzleIndexs;
        // Tenths of a second to wait after each beam.
        std::vector<int> needIntervals;
    };

    static const std::array<MuzzleData, 4> m_muzzleDatas;
    // The side pose's muzzles.
    static const std::array<MuzzleData, 4> m_muzzleSizeDatas;

    // Editor-set.
    engine::Ref<Captain> m_captain;
    std::array<LevelData, combo::kLevelCount> m_levelDatas{};

    // The launch at combo level `_comboLevel`, for the caller to run.
    engine::Sequence OnShoot(int _comboLevel);

    engine::Vector3 initialPos() const { return m_initialPos; }
    engine::Vector3 initialRot() const { return m_initialRot; }

private:
    static engine::Sequence Launch(engine::Ref<WeaponBeam> _self, int _comboLevel);

    engine::Vector3 m_initialPos{};
    engine::Vector3 m_initialRot{};
};

}  // namespace zuGame
