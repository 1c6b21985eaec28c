#pragma once
// The mineral price and starting level of the member who joins next; row n holds the join when n
// members have joined.
#include <string>
#include <vector>

#include "framework/zuGDBase.h"

namespace zuGame {

class GDCrewJoinCost : public zuSystem::zuGDBase {
public:
    struct Data {
        // needMineral in short form with "F2".
        std::string strNeedMineral;
        // The row's number; not consulted by lookups.
        int joinNum = 0;
        int initialLevel = 0;
        // Starting level of a member whose initialLevelHigh is set.
        int initialLevel_H = 0;
        double needMineral = 0;
    };

    int GetDataCount() const { return static_cast<int>(m_dataList.size()); }
    // The row for that many crew already joined; null outside the table.
    const Data* GetData(int _joinedNum) const;
    const std::vector<Data>& joinList() const { return m_dataList; }
    // Part of the one-time set-up; this table has nothing to set up.
    void Initialize() {}

    // Both starting levels must be at least 1; on any failure the table is left unchanged.
    void Load(const std::string& _path) override;

private:
    std::vector<Data> m_dataList;
};

}  // namespace zuGame
