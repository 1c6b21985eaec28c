/*
 * Loads the build and scrap prices and answers for a number of owned cores, which is used directly
 * as the row index. The price getters go through GetData and turn a missing row into a fixed
 * number.
 */
#include "data/GDHyperCoreCost.h"

#include "data/GDJsonReader.h"
#include "data/GDRowLookup.h"

namespace zuGame {

const GDHyperCoreCost::Data* GDHyperCoreCost::GetData(int _haveNum) const {
    return RowAt(m_dataList, _haveNum);
}

// Load refuses negative prices, so -1 can only mean no row; test for it before comparing with a
// balance, which any amount would cover.
double GDHyperCoreCost::GetNeedCircuitNum(int _haveNum) const {
    const Data* row = GetData(_haveNum);
    return row != nullptr ? row->buildCircuitNum : -1.0;
}

// A result of 0 may be a real price or a missing row; GetData tells them apart.
double GDHyperCoreCost::GetScrapBatteryNum(int _haveNum) const {
    const Data* row = GetData(_haveNum);
    return row != nullptr ? row->scrapBatteryNum : 0.0;
}

double GDHyperCoreCost::GetScrapCircuitNum(int _haveNum) const {
    const Data* row = GetData(_haveNum);
    return row != nullptr ? row->scrapCircuitNum : 0.0;
}

void GDHyperCoreCost::Load(const std::string& _path) {
    const GDJsonReader file(_path);
    std::vector<Data> rows;
    for (std::size_t r = 0; r < file.rowCount(); ++r) {
        const GDJsonRow row = file.Row(r);
        Data data;
        data.buildCircuitNum = row.NonNegative(&GDJsonRow::Double, "BuildCircuitNum");
        data.scrapBatteryNum = row.NonNegative(&GDJsonRow::Double, "ScrapBatteryNum");
        data.scrapCircuitNum = row.NonNegative(&GDJsonRow::Double, "ScrapCircuitNum");
        rows.push_back(data);
    }
    m_dataList = std::move(rows);
}

}  // namespace zuGame
