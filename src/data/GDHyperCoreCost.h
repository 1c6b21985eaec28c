#pragma once
// Hyper-core build and scrap prices; row n holds the prices when n cores are owned.
#include <string>
#include <vector>

#include "framework/zuGDBase.h"

namespace zuGame {

class GDHyperCoreCost : public zuSystem::zuGDBase {
public:
    struct Data {
        // Circuits to build the next core, batteries charged to scrap one, circuits returned by it.
        double buildCircuitNum = 0;
        double scrapBatteryNum = 0;
        double scrapCircuitNum = 0;
    };

    int GetDataCount() const { return static_cast<int>(m_dataList.size()); }
    // The row for that many cores owned; null outside the table.
    const Data* GetData(int _haveNum) const;
    // -1 outside the table.
    double GetNeedCircuitNum(int _haveNum) const;
    // 0 outside the table.
    double GetScrapBatteryNum(int _haveNum) const;
    double GetScrapCircuitNum(int _haveNum) const;

    // The three prices are plain JSON numbers; on any failure the table is left unchanged.
    void Load(const std::string& _path) override;

private:
    std::vector<Data> m_dataList;
};

}  // namespace zuGame
