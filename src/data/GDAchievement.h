#pragma once
// The achievements (missions) with five goal levels and their battery rewards; one row per
// AchievementTypeDef member, at value - 1.
#include <array>
#include <string>
#include <vector>

#include "data/AchievementTypeDef.h"
#include "framework/zuGDBase.h"

namespace zuGame {

class GDAchievement : public zuSystem::zuGDBase {
public:
    static constexpr int kLevelNum = 5;

    struct Data {
        AchievementTypeDef type = AchievementTypeDef::Unknown;
        std::string textLabel;
        // Goal and battery reward of levels 1 to 5, and the rewards' decimal texts.
        std::array<double, kLevelNum> valueArray{};
        std::array<int, kLevelNum> batteryArray{};
        std::array<std::string, kLevelNum> strBatteryArray;
    };

    int GetDataCount() const { return static_cast<int>(m_dataList.size()); }
    // Null outside the table.
    const Data* GetData(int _index) const;
    // Null for Unknown or past the end.
    const Data* GetData(AchievementTypeDef _type) const;

    // On any failure the table is left unchanged.
    void Load(const std::string& _path) override;

private:
    std::vector<Data> m_dataList;
};

}  // namespace zuGame
