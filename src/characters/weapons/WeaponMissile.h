#pragma once
// The ship's missile launcher, fired by a ranged crew combo: the level's missiles leave its two
// muzzles one after another, each set to the level's acceleration and top speed.
#include <array>
#include <vector>

#include "characters/weapons/ComboLaunch.h"
#include "characters/weapons/MuzzleData.h"
#include "characters/weapons/WeaponBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace zuGame {

class Captain;

class WeaponMissile final : public WeaponBase {
public:
    struct LevelData {
        int bulletNum = 0;
        // Not read: every missile starts at its template's own speed.
        float speed = 0;
        float accelSpeed = 0;
        float maxSpeed = 0;
        // Muzzle per missile, 0..1.
        std::vector<int> muzzleIndexs;
        // Tenths of a second to wait after each missile.
        std::vector<int> needIntervals;
    };

    static const std::array<MuzzleData, 2> m_muzzleDatas;
    // The side pose's muzzles.
    static const std::array<MuzzleData, 2> m_muzzleSideDatas;

    // Editor-set.
    engine::Ref<Captain> m_captain;
    std::array<LevelData, combo::kLevelCount> m_levelDatas{};

    // The launch at combo level `_comboLevel`, for the caller to run.
    engine::Sequence OnShoot(int _comboLevel);

    engine::Vector3 initialPos() const { return m_initialPos; }
    engine::Vector3 initialRot() const { return m_initialRot; }

private:
    static engine::Sequence Launch(engine::Ref<WeaponMissile> _self, int _comboLevel);

    engine::Vector3 m_initialPos{};
    engine::Vector3 m_initialRot{};
};

}  // namespace zuGame
