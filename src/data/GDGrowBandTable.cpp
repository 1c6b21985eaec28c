/*
 * Loads the level bands of a growth curve and returns the scale for a level.
 */
#include "data/GDGrowBandTable.h"

#include "data/GDJsonReader.h"
#include "data/GDRowLookup.h"

namespace zuGame {

double GDGrowBandTable::GetGrowScale(int _level) const {
    // Before a load the scale is the default 1.0; this also keeps front() below from running on an
    // empty list.
    if (m_dataList.empty()) return Data{}.totalAmount;
    // With bands from 1, 10 and 50, level 25 uses the band from 10.
    const Data* band = BandAt(m_dataList, _level, &Data::level);
    return (band != nullptr ? *band : m_dataList.front()).totalAmount;
}

void GDGrowBandTable::Load(const std::string& _path) {
    const GDJsonReader file(_path);
    std::vector<Data> rows;
    for (std::size_t r = 0; r < file.rowCount(); ++r) {
        const GDJsonRow row = file.Row(r);
        Data data;
        data.level = row.Int("Level");
        // Damage and price scales: below 0 a hit would heal and a level-up pay.
        data.amount = row.NonNegative(&GDJsonRow::Double, "Amount");
        data.totalAmount = row.NonNegative(&GDJsonRow::Double, "Total");
        rows.push_back(data);
    }
    file.RequireBands(rows, &Data::level);
    m_dataList = std::move(rows);
}

}  // namespace zuGame
