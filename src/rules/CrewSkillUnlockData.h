#pragma once
// One crew unlock step: a skill of the member's own skill list, or an awakening that adds a
// percentage to the member's attack, unlocked at a crew level.
#include <string>

namespace zuGame {

class CrewSkillUnlockData {
public:
    CrewSkillUnlockData(int _unlockLevel, int _skillDataIndex, bool _awaking, std::string _nameLabel,
                        std::string _btnInfoLabel, std::string _effectLabel, std::string _effectValueLabel,
                        int _effectValue);

    int unlockLevel;
    // Index into the member's own skill arrays; -1 for an awakening.
    int skillDataIndex;
    // Awakening bonus in percent; -1 for a skill step.
    int effectValue;
    bool awaking;
    std::string strUnlockLevel;
    std::string nameLabel;
    std::string btnInfoLabel;
    std::string effectLabel;
    std::string effectValueLabel;
    std::string strEffectValue;
};

}  // namespace zuGame
