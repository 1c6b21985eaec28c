#pragma once
// The player's level in each of the twenty achievements (missions), 0 to 5 tiers collected.
// Progress is never stored here: it is read live from the play log.
#include <array>

#include "data/AchievementTypeDef.h"

namespace zuGame {

class SDAchievement;

class GRAchievement {
public:
    GRAchievement() = delete;

    // Indexed by the AchievementTypeDef value itself; element 0 is not used.
    static constexpr int kAchievementNum = static_cast<int>(AchievementTypeDef::Max);
    using AchievementArray = std::array<int, kAchievementNum>;

    // The level array itself.
    static const AchievementArray& achievements() { return m_achievements; }
    // The stored level; 0 outside the enumeration.
    static int GetAchievementLevel(AchievementTypeDef _type);

    // Copies the saved levels as they are (a level above 5 counts as finished).
    static void LoadData(const SDAchievement* _saveData);
    static void PostLoadData() {}

private:
    static void ResetStatics();
    static const bool s_resetRegistered;

    static inline AchievementArray m_achievements{};
};

}  // namespace zuGame
