#pragma once
// Save record of the hyper cores: each core's level, the build order and the discount flag. An
// array or list that an older file lacks is empty (nullopt) until CheckLoadData creates it.
#include <array>
#include <optional>
#include <vector>

#include "data/HyperCoreTypeDef.h"
#include "rules/GRHyperCore.h"
#include "rules/save/ISaveData.h"

namespace zuGame {

class SDHyperCore : public ISaveData {
public:
    struct HyperCoreData {
        // 0 = not built.
        int m_level = 0;
        void Reset() { m_level = 0; }
    };
    // Element i for HyperCoreTypeDef i + 1.
    using HyperCoreDataArray = std::array<HyperCoreData, GRHyperCore::kHyperCoreNum>;

    // Written to the file in this order.
    std::optional<HyperCoreDataArray> m_hyperCoreDatas = HyperCoreDataArray{};
    std::optional<std::vector<HyperCoreTypeDef>> m_hyperCoreList = std::vector<HyperCoreTypeDef>{};
    bool m_discountHyperCore = false;

    const std::optional<HyperCoreDataArray>& hyperCoreDatas() const { return m_hyperCoreDatas; }
    const std::optional<std::vector<HyperCoreTypeDef>>& hyperCoreList() const { return m_hyperCoreList; }
    bool discountHyperCore() const { return m_discountHyperCore; }

    // Per saved core, creates the accessor where the slot is empty and sets its level; nothing when
    // either array is missing.
    void GetHyperCoreTableData(GRHyperCore::HyperCoreDataArray* _datas) const;
    // Replaces the list with the build order; nothing when either list is missing.
    void GetHyperCoreOrderList(std::vector<HyperCoreTypeDef>* _list) const;

    // Every level 0 and an empty build order; the discount flag is left as it is.
    void Reset() override;
    void Save() override;
    // Creates a missing level array, and rebuilds a missing build order from the levels.
    void CheckLoadData() override;
    void Load() override;
    void PostLoad() override;
};

}  // namespace zuGame
