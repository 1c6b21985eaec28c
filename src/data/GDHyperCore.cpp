/*
 * Loads the hyper cores and finds them by type or by position. Load fills a local list and moves
 * it into the table last, which ends the life of rows that earlier GetData pointers refer to.
 */
#include "data/GDHyperCore.h"

#include "data/GDJsonReader.h"
#include "data/GDRowLookup.h"

namespace zuGame {

const GDHyperCore::Data* GDHyperCore::GetData(HyperCoreTypeDef _type) const {
    return RowOf(m_dataList, _type);
}

const GDHyperCore::Data* GDHyperCore::GetData(int _index) const {
    return RowAt(m_dataList, _index);
}

void GDHyperCore::Load(const std::string& _path) {
    const GDJsonReader file(_path);
    std::vector<Data> rows;
    for (std::size_t r = 0; r < file.rowCount(); ++r) {
        const GDJsonRow row = file.Row(r);
        Data data;
        data.name = row.Text("Name");
        data.type = row.Enum<HyperCoreTypeDef>("Name");
        data.icon = row.Text("Icon");
        data.textLabel = row.Text("TextLabel");
        data.effectValueLabel = row.Text("EffectLabel/Value");
        data.effectInfoLabel = row.Text("EffectLabel/Info");
        data.effect = row.Enum<HyperCoreEffectDef>("Effect");
        data.costType = row.Enum<HyperCoreCostType>("CostType");
        // Read without the non-negative check, because -1 is a legal entry meaning no maximum.
        data.maxLevel = row.Int("MaxLevel");
        data.effectValue = row.Int("Level/EffectValue");
        data.damageValue = row.Int("Level/Damage");
        rows.push_back(std::move(data));
    }
    // The look-up by type takes value 5 from index 4, so the rows must follow the enum's order up
    // to its last member.
    file.RequireEnumKeyedRows(rows, &Data::type, "Name", HyperCoreTypeDef::HyperCore_020);
    m_dataList = std::move(rows);
}

}  // namespace zuGame
