/*
 * Loads the captain skills, including the links from each skill to the ones it opens. The level
 * count isn't a column of its own: it comes from the length of the value array, and the cost array
 * is checked against it. Rows collect in a local list that replaces the table at the end, after
 * all checks.
 */
#include "data/GDCaptainSkill.h"

#include "data/GDJsonReader.h"
#include "data/GDRowLookup.h"

namespace zuGame {

const GDCaptainSkill::Data* GDCaptainSkill::GetData(int _index) const {
    return RowAt(m_dataList, _index);
}

void GDCaptainSkill::Load(const std::string& _path) {
    constexpr int kLeadKeys = 6;
    const GDJsonReader file(_path);
    std::vector<Data> rows;
    for (std::size_t r = 0; r < file.rowCount(); ++r) {
        const GDJsonRow row = file.Row(r);
        Data data;
        data.type = row.Enum<CaptainSkillEffectDef>("Name");
        data.nameLabel = row.Text("NameLabel");
        data.effectLabel = row.Text("EffectLabel/Info");
        data.effectValueLabel = row.Text("EffectLabel/InfoValue");
        data.shortValueLabel = row.Text("EffectLabel/ShortValue");

        // Counts the keys present without regard to gaps. The next loop then demands exactly
        // skill1 up to that count, which exposes a gap: with skill1 and skill3 the count is 2, and
        // the missing skill2 fails.
        for (int k = 1; k <= kLeadKeys; ++k) {
            const std::string key = "Lead/skill" + std::to_string(k);
            if (row.Has(key)) ++data.maxLeadSkillNum;
        }
        for (int k = 1; k <= data.maxLeadSkillNum; ++k) {
            const std::string key = "Lead/skill" + std::to_string(k);
            if (!row.Has(key)) row.Fail(key, "missing; lead entries must start at skill1 without gaps");
            const auto lead = row.Enum<CaptainSkillEffectDef>(key);
            // Requiring a strictly higher value rules out a skill that opens itself and any cycle
            // of skills opening each other.
            if (static_cast<int>(lead) <= static_cast<int>(data.type)) {
                row.Fail(key, "a skill can only open skills that come after it in the table");
            }
            data.leadSkills.push_back(lead);
        }

        data.maxSkillLevel = static_cast<int>(row.ArraySize("Level/Value"));
        // Every skill's value is a bonus the rules add (a negative boss time would leave a boss unbeatable).
        data.valueArray = row.NonNegativeArray(&GDJsonRow::DoubleArray, "Level/Value");
        data.costArray = row.NonNegativeArray(&GDJsonRow::IntArray, "Level/Cost");
        // Extra costs are accepted, but they lie beyond maxSkillLevel.
        if (data.costArray.size() < data.valueArray.size()) {
            row.Fail("Level/Cost", "has " + std::to_string(data.costArray.size()) +
                                       " elements, fewer than the " + std::to_string(data.maxSkillLevel) +
                                       " levels of Level/Value");
        }
        rows.push_back(std::move(data));
    }
    file.RequireEnumKeyedRows(rows, &Data::type, "Name", CaptainSkillEffectDef::CS_PreciseShot);
    m_dataList = std::move(rows);
}

}  // namespace zuGame
