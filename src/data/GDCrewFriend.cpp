/*
 * Reads each crew member's friendships and finds them by position or by member. Load joins the
 * parallel lists of a row into Friend entries, then replaces the table once every row has passed.
 */
#include "data/GDCrewFriend.h"

#include "data/GDJsonReader.h"
#include "data/GDRowLookup.h"

namespace zuGame {

const GDCrewFriend::Data* GDCrewFriend::GetData(int _index) const {
    return RowAt(m_dataList, _index);
}

const GDCrewFriend::Data* GDCrewFriend::GetData(CrewNameDef _type) const {
    return RowOf(m_dataList, _type);
}

void GDCrewFriend::Load(const std::string& _path) {
    const GDJsonReader file(_path);
    std::vector<Data> rows;
    for (std::size_t r = 0; r < file.rowCount(); ++r) {
        const GDJsonRow row = file.Row(r);
        Data data;
        data.name = row.Text("Key");
        data.nameType = row.Enum<CrewNameDef>("Key");
        const std::vector<std::string> names = row.TextArray("Friend/crewName");
        // The same key is read as text and as enum values, so names[i] and types[i] describe one
        // friend.
        const std::vector<CrewNameDef> types = row.EnumArray<CrewNameDef>("Friend/crewName");
        const std::vector<int> unlockLevels =
            row.NonNegativeArray(&GDJsonRow::IntArray, "Friend/UnlockLevel");
        // A share of damage added: below 0 a pair would weaken each other.
        const std::vector<int> values = row.NonNegativeArray(&GDJsonRow::IntArray, "Friend/Value");
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Unknown has no row of its own, so a friendship with it could never be looked up.
            if (types[i] == CrewNameDef::Unknown) {
                row.Fail("Friend/crewName[" + std::to_string(i) + "]", "a friend must be a crew member");
            }
            Friend entry;
            entry.crewNameType = types[i];
            entry.crewName = names[i];
            // With three friends and unlock levels 10 and 20, the third keeps -1; a missing value
            // likewise stays 0.
            if (i < unlockLevels.size()) entry.unlockLevel = unlockLevels[i];
            if (i < values.size()) entry.effectValue = values[i];
            data.friendData.push_back(std::move(entry));
        }
        rows.push_back(std::move(data));
    }
    // Checked on nameType because the look-up by member goes straight to value - 1.
    file.RequireEnumKeyedRows(rows, &Data::nameType, "Key", CrewNameDef::crew_025);
    m_dataList = std::move(rows);
}

}  // namespace zuGame
