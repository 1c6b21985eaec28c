/*
 * Loads the captain commands and finds them by type. Each row is parsed into a temporary record,
 * its per-level arrays are measured against its own maxLevel, and the finished list replaces the
 * old one after the whole file has passed. Replacing the list invalidates row pointers handed out
 * earlier by GetData.
 */
#include "data/GDCaptainCommand.h"

#include "data/GDJsonReader.h"
#include "data/GDRowLookup.h"

namespace zuGame {

const GDCaptainCommand::Data* GDCaptainCommand::GetData(CaptainCommandDef _type) const {
    return RowOf(m_dataList, _type);
}

void GDCaptainCommand::Load(const std::string& _path) {
    const GDJsonReader file(_path);
    std::vector<Data> rows;
    for (std::size_t r = 0; r < file.rowCount(); ++r) {
        const GDJsonRow row = file.Row(r);
        Data data;
        data.type = row.Enum<CaptainCommandDef>("Name");
        data.icon = row.Text("Icon");
        data.textLabel = row.Text("TextLabel");
        data.effectLabel = row.Text("EffectLabel");
        data.effectShortLabel = row.Text("EffectShortLabel");
        data.maxLevel = row.Int("MaxLevel");
        data.unlockLevel = row.NonNegative(&GDJsonRow::Int, "UnlockLevel");
        data.coolDownTime = row.NonNegative(&GDJsonRow::Float, "CoolDown");
        data.effectTime = row.NonNegative(&GDJsonRow::Float, "EffectTime");
        // A strength, share or multiplier: below 0 a command would heal the enemy it strikes.
        data.valueArray = row.NonNegativeArray(&GDJsonRow::IntArray, "Level/Value");
        data.spArray = row.NonNegativeArray(&GDJsonRow::IntArray, "Level/Sp");
        // Built from spArray in the same order, so both share the index level - 1.
        for (int sp : data.spArray) data.strSpArray.push_back(std::to_string(sp));
        data.moneyArray = row.NonNegativeArray(&GDJsonRow::BigAmountArray, "Level/Money");

        // Runs before the array checks because they cast maxLevel to an unsigned size: -1 would
        // become a huge number and the failure would blame an array instead of MaxLevel.
        if (data.maxLevel < 1) row.Fail("MaxLevel", "must be at least 1");
        // Arrays may be longer than maxLevel but not shorter: with MaxLevel 10, nine elements fail
        // and twelve pass.
        const auto requireLevels = [&](std::size_t size, const char* key) {
            if (size < static_cast<std::size_t>(data.maxLevel)) {
                row.Fail(key, "has " + std::to_string(size) + " elements, fewer than MaxLevel " +
                                  std::to_string(data.maxLevel));
            }
        };
        requireLevels(data.valueArray.size(), "Level/Value");
        requireLevels(data.spArray.size(), "Level/Sp");
        requireLevels(data.moneyArray.size(), "Level/Money");
        rows.push_back(std::move(data));
    }
    file.RequireEnumKeyedRows(rows, &Data::type, "Name", CaptainCommandDef::CaptainCmd_FTL);
    m_dataList = std::move(rows);
}

}  // namespace zuGame
