#pragma once
// The perks (capsules) with their durations, values and battery prices; one row per
// PerkEffectNameDef member, at value - 1.
#include <string>
#include <vector>

#include "data/PerkEffectDef.h"
#include "data/PerkEffectNameDef.h"
#include "framework/zuGDBase.h"

namespace zuGame {

class GDPerk : public zuSystem::zuGDBase {
public:
    struct Data {
        PerkEffectNameDef name = PerkEffectNameDef::Unknown;
        // Effect kind; names the effect slot the perk runs in.
        PerkEffectDef type = PerkEffectDef::Unknown;
        std::string icon;
        std::string textLabel;
        std::string effectLabel;
        // Decimal text of batteryCost.
        std::string strBatteryCost;
        int effectMinute = 0;
        int effectValue = 0;
        int batteryCost = 0;
    };

    int GetDataCount() const { return static_cast<int>(m_dataList.size()); }
    // Null outside the table.
    const Data* GetData(int _index) const;
    // Null for Unknown or past the end.
    const Data* GetData(PerkEffectNameDef _type) const;

    // Every perk needs an effect kind; on any failure the table is left unchanged.
    void Load(const std::string& _path) override;

private:
    std::vector<Data> m_dataList;
};

}  // namespace zuGame
