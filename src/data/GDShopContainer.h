#pragma once
// What each shop container holds, by stage band; one row per ShopItemTypeDef member, at value - 1.
#include <string>
#include <vector>

#include "data/ContainerData.h"
#include "data/ShopItemTypeDef.h"
#include "framework/zuGDBase.h"

namespace zuGame {

class GDShopContainer : public zuSystem::zuGDBase {
public:
    struct Data {
        ShopItemTypeDef type = ShopItemTypeDef::Unknown;
        // In ascending stageNo order.
        std::vector<ContainerData> containerData;
    };

    int GetDataCount() const { return static_cast<int>(m_dataList.size()); }
    // Null for Unknown or past the end.
    const Data* GetData(ShopItemTypeDef _type) const;
    // Null outside the table.
    const Data* GetData(int _index) const;

    // The band arrays are parallel: "StageNo" gives the bands (strictly ascending, the shop picks the
    // band by the highest stage), and every other array given must be as long. A count of -1 is
    // stored as 0. On any failure the table is left unchanged.
    void Load(const std::string& _path) override;

private:
    std::vector<Data> m_dataList;
};

}  // namespace zuGame
