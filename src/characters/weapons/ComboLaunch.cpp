/*
 * Turns a combo level and a muzzle index into values the launchers can use directly. Out-of-range
 * input is brought back to a valid entry, so a bad setting does not stop a launch.
 */
#include "characters/weapons/ComboLaunch.h"

#include <algorithm>

#include "characters/ship/Captain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace zuGame::combo {

int LevelIndex(int _level) {
    return std::clamp(_level, 1, kLevelCount) - 1;
}

LaunchPoint ComputeLaunchPoint(const Captain& _captain, std::span<const MuzzleData> _normal,
                               std::span<const MuzzleData> _side, int _index) {
    const std::span<const MuzzleData> table = _captain.isSidePose() ? _side : _normal;
    if (_index < 0 || static_cast<std::size_t>(_index) >= table.size()) {
        engine::Log::Warning("combo launcher: muzzle ", _index, " outside its table, muzzle 0 used");
        _index = 0;
    }
    // Both tables need at least one entry, since the fallback reads entry 0. Angles add per axis:
    // muzzle z 40 on a ship at z 90 gives 130.
    const MuzzleData& muzzle = table[static_cast<std::size_t>(_index)];
    const engine::Transform* ship = _captain.transform();
    return {ship->TransformPoint(muzzle.position), muzzle.angles + ship->eulerAngles()};
}

}  // namespace zuGame::combo
