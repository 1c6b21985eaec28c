#pragma once
// Save record of the perks: the stock of each perk and the seven effect slots with their end
// times. An array a file lacks is missing (nullopt) until CheckLoadData creates it.
#include <array>
#include <optional>
#include <vector>

#include "data/PerkEffectDef.h"
#include "data/PerkEffectNameDef.h"
#include "engine/core/DateTime.h"
#include "rules/GRPerk.h"
#include "rules/save/ISaveData.h"

namespace zuGame {

class SDPerk : public ISaveData {
public:
    struct PerkData {
        // Perks in stock.
        int m_remain = 0;
        void Reset() { m_remain = 0; }
    };
    struct PerkEffect {
        engine::DateTime m_endTime = engine::DateTime::MinValue();
        PerkEffectNameDef m_nameType = PerkEffectNameDef::Unknown;
        PerkEffectDef m_effectType = PerkEffectDef::Unknown;
        void Reset() { *this = PerkEffect(); }
    };
    // Element i for PerkEffectNameDef i + 1, and for PerkEffectDef i + 1.
    using PerkDataArray = std::array<PerkData, GRPerk::kPerkNum>;
    using PerkEffectArray = std::array<PerkEffect, GRPerk::kPerkEffectNum>;

    // Written to the file in this order.
    std::optional<PerkDataArray> m_perkDatas = PerkDataArray{};
    std::optional<PerkEffectArray> m_perkEffectDatas = PerkEffectArray{};

    const std::optional<PerkDataArray>& perkDatas() const { return m_perkDatas; }
    const std::optional<PerkEffectArray>& perkEffectDatas() const { return m_perkEffectDatas; }

    // Stores a new accessor with the saved stock at each position; nothing without saved stocks.
    void GetPerkData(GRPerk::PerkDataArray& _datas) const;
    // Stores a new accessor with the saved slot at each position; nothing without saved slots.
    void GetPerkEffectTimeData(GRPerk::PerkEffectArray& _datas) const;
    // The effect kinds are not saved as a list: leaves the list as it is.
    void GetPerkEffectTimeList(std::vector<PerkEffectDef>& _list) const;

    // Every stock 0 and every slot ended at the minimum date-time with both kinds Unknown.
    void Reset() override;
    void Save() override;
    void CheckLoadData() override;
    void Load() override;
    void PostLoad() override;
};

}  // namespace zuGame
