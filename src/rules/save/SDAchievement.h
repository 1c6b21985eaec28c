#pragma once
// Save record of the achievements: the level reached in each, indexed by the AchievementTypeDef
// value itself. Missing (nullopt) in a file that lacks it until CheckLoadData creates it.
#include <optional>

#include "rules/GRAchievement.h"
#include "rules/save/ISaveData.h"

namespace zuGame {

class SDAchievement : public ISaveData {
public:
    using AchievementArray = GRAchievement::AchievementArray;

    // Written to the file.
    std::optional<AchievementArray> m_achievements = AchievementArray{};

    const std::optional<AchievementArray>& achievements() const { return m_achievements; }

    // Every level 0.
    void Reset() override;
    void Save() override;
    void CheckLoadData() override;
    void Load() override;
    void PostLoad() override;
};

}  // namespace zuGame
