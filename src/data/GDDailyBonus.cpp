/*
 * Loads the login bonuses and returns one by a day index that starts at 0, so bonus day 1 is index
 * 0.
 */
#include "data/GDDailyBonus.h"

#include "data/GDJsonReader.h"
#include "data/GDRowLookup.h"
#include "engine/core/Log.h"

namespace zuGame {

const GDDailyBonus::Data* GDDailyBonus::GetData(int _dayIndex) const {
    return RowAt(m_dataList, _dayIndex);
}

void GDDailyBonus::Load(const std::string& _path) {
    const GDJsonReader file(_path);
    std::vector<Data> rows;
    for (std::size_t r = 0; r < file.rowCount(); ++r) {
        const GDJsonRow row = file.Row(r);
        Data data;
        data.key = row.Int("Days");
        // Logged before the enum conversion, so a type text that fails to convert is already in
        // the log.
        engine::Log::Debug("GDDailyBonus: row ", r, " Type ", row.Text("Type"));
        data.type = row.Enum<DailyBonusDef>("Type");
        data.value = row.NonNegative(&GDJsonRow::Int, "Value");
        data.strValue = std::to_string(data.value);
        data.iconName = row.Text("IconName");
        rows.push_back(std::move(data));
    }
    // 14 rows are refused, while 15 or more pass, so a look-up within the cycle finds a row.
    if (rows.size() < static_cast<std::size_t>(kCycleDays)) {
        file.Fail(std::to_string(rows.size()) + (rows.size() == 1 ? " row" : " rows") +
                  "; the login-bonus cycle needs " + std::to_string(kCycleDays));
    }
    m_dataList = std::move(rows);
}

}  // namespace zuGame
