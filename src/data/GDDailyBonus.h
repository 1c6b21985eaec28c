#pragma once
// The login bonus of each day of the cycle; row n holds bonus day n + 1.
#include <string>
#include <vector>

#include "data/DailyBonusDef.h"
#include "framework/zuGDBase.h"

namespace zuGame {

class GDDailyBonus : public zuSystem::zuGDBase {
public:
    // Days in the login-bonus cycle; the rules read one row per day.
    static constexpr int kCycleDays = 15;

    struct Data {
        // The day number; not consulted by lookups.
        int key = 0;
        DailyBonusDef type = DailyBonusDef::Unknown;
        // How much; for Mineral a multiplier of the base enemy mineral.
        int value = 0;
        // Decimal text of value.
        std::string strValue;
        std::string iconName;
    };

    int GetDataCount() const { return static_cast<int>(m_dataList.size()); }
    // Null outside the table.
    const Data* GetData(int _dayIndex) const;

    // The table must cover the whole cycle; on any failure it is left unchanged.
    void Load(const std::string& _path) override;

private:
    std::vector<Data> m_dataList;
};

}  // namespace zuGame
