/*
 * Computes a member's base attack; both public methods go through BaseAtkAt and differ only in the
 * level and growth scale they pass. gdData must be set first, as it is read without a check.
 */
#include "data/CrewDataAccessor.h"

#include <algorithm>
#include <cmath>

#include "data/GDCrewGrow.h"
#include "data/GamedataManager.h"

namespace zuGame {

double CrewDataAccessor::BaseAtkAt(int _level, double _growScale) const {
    // Level 1 adds no growth, and the clamp makes level 0 count the same. With baseDps 10, scale
    // 2, level 3 and baseScale 1.5 the result is (10 + 2 * 2) * 1.5 = 21.
    const double x = (gdData->baseDps + _growScale * std::max(0, _level - 1)) * gdData->baseScale;
    // Halves to even (the default rounding mode).
    return std::nearbyint(x);
}

double CrewDataAccessor::baseAtk() const {
    return BaseAtkAt(level, growScale);
}

double CrewDataAccessor::ComputeBaseAtk(int _level) const {
    return BaseAtkAt(_level, GamedataManager::GDCrewGrow()->GetGrowScale(_level));
}

}  // namespace zuGame
