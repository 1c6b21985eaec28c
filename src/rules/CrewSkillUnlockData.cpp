/*
 * Fills one unlock step, moving the label strings in and turning the level and the effect value
 * into text once, at construction.
 */
#include "rules/CrewSkillUnlockData.h"

#include <utility>

#include "data/gValue.h"

namespace zuGame {

// The text of the effect value is made for skill steps too, from their -1, so it has a meaning
// only when awaking is true.
CrewSkillUnlockData::CrewSkillUnlockData(int _unlockLevel, int _skillDataIndex, bool _awaking,
                                         std::string _nameLabel, std::string _btnInfoLabel,
                                         std::string _effectLabel, std::string _effectValueLabel,
                                         int _effectValue)
    : unlockLevel(_unlockLevel),
      skillDataIndex(_skillDataIndex),
      effectValue(_effectValue),
      awaking(_awaking),
      strUnlockLevel(std::to_string(_unlockLevel)),
      nameLabel(std::move(_nameLabel)),
      btnInfoLabel(std::move(_btnInfoLabel)),
      effectLabel(std::move(_effectLabel)),
      effectValueLabel(std::move(_effectValueLabel)),
      strEffectValue(gValue::Parse(static_cast<double>(_effectValue), "F0")) {}

}  // namespace zuGame
