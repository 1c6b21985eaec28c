#pragma once
// Save record of the login and battery bonuses.
#include <optional>
#include <vector>

#include "engine/core/DateTime.h"
#include "rules/save/ISaveData.h"

namespace zuGame {

class SDDailyBonus : public ISaveData {
public:
    SDDailyBonus();

    engine::DateTime recieveLoginBonusTime() const { return m_recieveLoginBonusTime; }
    engine::DateTime recieveBatteryBonusTime() const { return m_recieveBatteryBonusTime; }
    int loginBonusDay() const { return m_loginBonusDay; }
    const std::optional<std::vector<bool>>& loginBonusGetFlags() const { return m_loginBonusGetFlags; }

    // Both times become the midnight after the device's current UTC time.
    void Reset() override;
    void Save() override;
    // Creates the 15 flags when an older file lacks them.
    void CheckLoadData() override;
    void Load() override;
    void PostLoad() override;

    // Stored fields in file order.
    engine::DateTime m_recieveLoginBonusTime;
    engine::DateTime m_recieveBatteryBonusTime;
    int m_loginBonusDay = 0;
    std::optional<std::vector<bool>> m_loginBonusGetFlags;
};

}  // namespace zuGame
