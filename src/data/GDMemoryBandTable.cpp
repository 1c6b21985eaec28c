/*
 * Loads level bands into a local list, has the reader check them, and answers scale lookups from
 * the band that holds a level.
 */
#include "data/GDMemoryBandTable.h"

#include "data/GDJsonReader.h"
#include "data/GDRowLookup.h"

namespace zuGame {

int GDMemoryBandTable::GetGrowScale(int _level) const {
    // With bands starting at 1, 10 and 20, level 15 finds the one at 10.
    const Data* band = BandAt(m_dataList, _level, &Data::level);
    return band != nullptr ? band->total : 1;
}

void GDMemoryBandTable::Load(const std::string& _path) {
    const GDJsonReader file(_path);
    std::vector<Data> rows;
    for (std::size_t r = 0; r < file.rowCount(); ++r) {
        const GDJsonRow row = file.Row(r);
        Data data;
        // May be zero or negative, since the first band may start below 1.
        data.level = row.Int("Level");
        data.amount = row.NonNegative(&GDJsonRow::Int, "Amount");
        data.total = row.NonNegative(&GDJsonRow::Int, "Total");
        rows.push_back(data);
    }
    file.RequireBands(rows, &Data::level);
    m_dataList = std::move(rows);
}

}  // namespace zuGame
