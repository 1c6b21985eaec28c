/*
 * Loads the perk rows and hands out pointers to them by position or by enumeration value. Load
 * builds and checks a local list before replacing the table, and that replacement invalidates
 * pointers handed out earlier.
 */
#include "data/GDPerk.h"

#include "data/GDJsonReader.h"
#include "data/GDRowLookup.h"

namespace zuGame {

const GDPerk::Data* GDPerk::GetData(int _index) const {
    return RowAt(m_dataList, _index);
}

const GDPerk::Data* GDPerk::GetData(PerkEffectNameDef _type) const {
    // Value 1 is row 0, which holds only because Load checks the row order.
    return RowOf(m_dataList, _type);
}

void GDPerk::Load(const std::string& _path) {
    const GDJsonReader file(_path);
    std::vector<Data> rows;
    for (std::size_t r = 0; r < file.rowCount(); ++r) {
        const GDJsonRow row = file.Row(r);
        Data data;
        data.name = row.Enum<PerkEffectNameDef>("Name");
        data.type = row.Enum<PerkEffectDef>("Type");
        // Using a perk runs its effect in the slot of its kind.
        if (data.type == PerkEffectDef::Unknown) row.Fail("Type", "a perk needs an effect kind");
        data.icon = row.Text("Icon");
        data.textLabel = row.Text("TextLabel");
        data.effectLabel = row.Text("EffectLabel");
        data.effectMinute = row.NonNegative(&GDJsonRow::Int, "Effect/Minute");
        data.effectValue = row.NonNegative(&GDJsonRow::Int, "Effect/Value");
        data.batteryCost = row.NonNegative(&GDJsonRow::Int, "Cost");
        data.strBatteryCost = std::to_string(data.batteryCost);
        rows.push_back(std::move(data));
    }
    // The member given here sets the required row count, so it must remain the last one when the
    // enumeration grows.
    file.RequireEnumKeyedRows(rows, &Data::name, "Name", PerkEffectNameDef::Perk_HalfEnemyNum_60);
    m_dataList = std::move(rows);
}

}  // namespace zuGame
