#pragma once
// Live state of one crew member.
#include "data/CrewAttackDef.h"
#include "data/GDCrew.h"

namespace zuGame {

class CrewDataAccessor {
public:
    // 0 = not joined.
    int level = 0;
    // Memory (bond) level.
    int memory = 0;
    // Colour variant.
    int colorIndex = 0;
    // Last unlocked skill step; -1 none.
    int unlockSkillIndex = -1;
    // The member's table row, set by the crew rules before anything reads the base attack.
    const GDCrew::Data* gdData = nullptr;
    // GDCrewGrow scale of the current level.
    double growScale = 0;
    // Attack shown on the status pages, and current attack.
    double statusAtk = 0;
    double atk = 0;
    // Percentages from the unlocked crew skills and from friendship.
    int awakingValue = 0;
    int friendValue = 0;
    CrewAttackDef attackType = CrewAttackDef::Unknown;

    void Reset() { *this = CrewDataAccessor(); }

    // Base attack at the current level with the stored growScale.
    double baseAtk() const;
    // Base attack the member would have at `_level`, with that level's GDCrewGrow scale.
    double ComputeBaseAtk(int _level) const;

private:
    double BaseAtkAt(int _level, double _growScale) const;
};

}  // namespace zuGame
