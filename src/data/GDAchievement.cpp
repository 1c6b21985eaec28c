/*
 * Reads the achievement table into a local list and swaps it in once every row has been read and
 * checked; the getters then look rows up by position or by type.
 */
#include "data/GDAchievement.h"

#include "data/GDJsonReader.h"
#include "data/GDRowLookup.h"

namespace zuGame {

const GDAchievement::Data* GDAchievement::GetData(int _index) const {
    return RowAt(m_dataList, _index);
}

const GDAchievement::Data* GDAchievement::GetData(AchievementTypeDef _type) const {
    return RowOf(m_dataList, _type);
}

void GDAchievement::Load(const std::string& _path) {
    const GDJsonReader file(_path);
    std::vector<Data> rows;
    for (std::size_t r = 0; r < file.rowCount(); ++r) {
        const GDJsonRow row = file.Row(r);
        Data data;
        data.type = row.Enum<AchievementTypeDef>("Name");
        data.textLabel = row.Text("TextLabel");
        for (std::size_t lv = 0; lv < kLevelNum; ++lv) {
            // Level keys count from 1 while the arrays count from 0: lv 0 reads "Lv1/Value" and
            // "Lv1/Battery", lv 4 reads "Lv5/...".
            const std::string level = "Lv" + std::to_string(lv + 1);
            data.valueArray[lv] = row.NonNegative(&GDJsonRow::BigAmount, level + "/Value");
            data.batteryArray[lv] = row.NonNegative(&GDJsonRow::Int, level + "/Battery");
            data.strBatteryArray[lv] = std::to_string(data.batteryArray[lv]);
        }
        rows.push_back(std::move(data));
    }
    // Has to come before the move below, so that a failed check leaves the old rows in place.
    file.RequireEnumKeyedRows(rows, &Data::type, "Name", AchievementTypeDef::LoginDay);
    m_dataList = std::move(rows);
}

}  // namespace zuGame
