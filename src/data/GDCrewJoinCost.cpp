/*
 * Loads the join prices and starting levels and hands out the row for a number of joined members.
 * That number is the row's position, so the order in the file decides the price: with nobody
 * joined, the first row applies.
 */
#include "data/GDCrewJoinCost.h"

#include "data/GDJsonReader.h"
#include "data/GDRowLookup.h"
#include "data/gValue.h"

namespace zuGame {

const GDCrewJoinCost::Data* GDCrewJoinCost::GetData(int _joinedNum) const {
    return RowAt(m_dataList, _joinedNum);
}

void GDCrewJoinCost::Load(const std::string& _path) {
    const GDJsonReader file(_path);
    std::vector<Data> rows;
    for (std::size_t r = 0; r < file.rowCount(); ++r) {
        const GDJsonRow row = file.Row(r);
        Data data;
        data.joinNum = row.Int("Key");
        data.initialLevel = row.Int("Level");
        data.initialLevel_H = row.Int("Level-H");
        data.needMineral = row.NonNegative(&GDJsonRow::BigAmount, "Mineral");
        // The text is made from needMineral, so it must follow the line that reads it.
        data.strNeedMineral = gValue::Parse(data.needMineral, "F2");
        // A joined member has a level of at least 1; level 0 means not joined.
        if (data.initialLevel < 1) row.Fail("Level", "must be at least 1");
        if (data.initialLevel_H < 1) row.Fail("Level-H", "must be at least 1");
        rows.push_back(std::move(data));
    }
    m_dataList = std::move(rows);
}

}  // namespace zuGame
