#pragma once
// The twenty hyper cores; one row per HyperCoreTypeDef member, at value - 1.
#include <string>
#include <vector>

#include "data/HyperCoreCostType.h"
#include "data/HyperCoreEffectDef.h"
#include "data/HyperCoreTypeDef.h"
#include "framework/zuGDBase.h"

namespace zuGame {

class GDHyperCore : public zuSystem::zuGDBase {
public:
    struct Data {
        HyperCoreTypeDef type = HyperCoreTypeDef::Unknown;
        // The name text itself.
        std::string name;
        std::string icon;
        std::string textLabel;
        std::string effectValueLabel;
        std::string effectInfoLabel;
        HyperCoreEffectDef effect = HyperCoreEffectDef::Unknown;
        // Which level-up cost curve applies.
        HyperCoreCostType costType = HyperCoreCostType::Unknown;
        // Highest level; -1 (or any value of 0 or below) for no maximum.
        int maxLevel = 1;
        // Effect and damage percentage gained per level.
        int effectValue = 0;
        int damageValue = 0;
    };

    int GetDataCount() const { return static_cast<int>(m_dataList.size()); }
    // Null for Unknown or past the end.
    const Data* GetData(HyperCoreTypeDef _type) const;
    // Null outside the table.
    const Data* GetData(int _index) const;

    // On any failure the table is left unchanged.
    void Load(const std::string& _path) override;

private:
    std::vector<Data> m_dataList;
};

}  // namespace zuGame
