#pragma once
// What the three combo launchers share: the level record a combo level picks, and where a
// projectile or drone starts from the ship's muzzle tables.
#include <span>
#include <vector>

#include "characters/weapons/MuzzleData.h"
#include "engine/core/Math.h"

namespace zuGame {

class Captain;

namespace combo {

inline constexpr int kLevelCount = 5;

// The record index of combo level `_level` (1..5); levels outside are clamped to the records.
int LevelIndex(int _level);

// Entry `_i` of an editor-set list, or `_fallback` when the list is shorter.
template <class T>
T EntryOr(const std::vector<T>& _list, int _i, T _fallback) {
    return _i >= 0 && static_cast<std::size_t>(_i) < _list.size() ? _list[static_cast<std::size_t>(_i)]
                                                                  : _fallback;
}

struct LaunchPoint {
    engine::Vector3 position{};
    engine::Vector3 eulerAngles{};
};

// Muzzle `_index` of the side-pose table while the ship is in its side pose, else of the normal
// one, turned into world space by the ship; an index outside the table takes entry 0.
LaunchPoint ComputeLaunchPoint(const Captain& _captain, std::span<const MuzzleData> _normal,
                               std::span<const MuzzleData> _side, int _index);

}  // namespace combo
}  // namespace zuGame
