/*
 * Turns the crew table's JSON into rows and answers look-ups by position or by crew member. Load
 * builds a complete local list, checks it and only then moves it into m_dataList, so an exception
 * on the way leaves the earlier rows in place. The look-ups rely on the row order that Load has
 * checked. Pointers from GetData point into m_dataList, so a later successful Load makes them
 * stale.
 */
#include "data/GDCrew.h"

#include "data/GDJsonReader.h"
#include "data/GDRowLookup.h"

namespace zuGame {

const GDCrew::Data* GDCrew::GetData(int _index) const {
    return RowAt(m_dataList, _index);
}

const GDCrew::Data* GDCrew::GetData(CrewNameDef _type) const {
    return RowOf(m_dataList, _type);
}

CrewAttackDef GDCrew::GetAttackType(CrewNameDef _type) const {
    const Data* row = GetData(_type);
    return row != nullptr ? row->attackType : CrewAttackDef::Unknown;
}

void GDCrew::Load(const std::string& _path) {
    const GDJsonReader file(_path);
    std::vector<Data> rows;
    for (std::size_t r = 0; r < file.rowCount(); ++r) {
        const GDJsonRow row = file.Row(r);
        Data data;
        data.nameType = row.Enum<CrewNameDef>("Key");
        data.name = row.Text("Key");
        data.textLabel = row.Text("TextLabel");
        data.textSubLabel = row.Text("TextSubLabel");
        data.skins = {row.Text("Skin/1"), row.Text("Skin/2")};
        data.icons = {row.Text("Icon/1"), row.Text("Icon/2")};
        data.headIcon = row.Text("HeadIcon");
        data.baseMoney = row.NonNegative(&GDJsonRow::BigAmount, "Coin");
        data.baseDps = row.NonNegative(&GDJsonRow::BigAmount, "Dps");
        data.baseScale = row.NonNegative(&GDJsonRow::BigAmount, "Scale");
        data.attackType = row.Enum<CrewAttackDef>("AttackType");
        data.costumeType = row.Enum<CrewCostumeTypeDef>("CostumeType");
        data.minLevel = row.NonNegative(&GDJsonRow::Int, "Level/min");
        data.maxLevel = row.NonNegative(&GDJsonRow::Int, "Level/Max");
        // Only the exact number 1 sets the flag; 0, 2 or 0.5 leave it false.
        data.initialLevelHigh = row.Double("InitHighLevel") == 1.0;

        Skill skill;
        skill.skillEffectArray = row.EnumArray<CrewSkillEffectDef>("Skill/Effect");
        skill.nameLabelArray = row.TextArray("Skill/NameLabel");
        skill.effectLabelArray = row.TextArray("Skill/EffectLabel");
        skill.effectValueLabelArray = row.TextArray("Skill/EffectValueLabel");
        skill.valueArray = row.NonNegativeArray(&GDJsonRow::IntArray, "Skill/Value");
        const std::size_t skillNum = skill.skillEffectArray.size();
        // The effect list sets the length the other four must match: with 3 effects, a list of 2
        // or 4 labels fails the load, since one index is used for all five.
        const auto requireSkillNum = [&](std::size_t size, const char* key) {
            if (size != skillNum) {
                row.Fail(key, "has " + std::to_string(size) + " elements; Skill/Effect has " +
                                  std::to_string(skillNum) + " (the skill arrays are parallel)");
            }
        };
        requireSkillNum(skill.nameLabelArray.size(), "Skill/NameLabel");
        requireSkillNum(skill.effectLabelArray.size(), "Skill/EffectLabel");
        requireSkillNum(skill.effectValueLabelArray.size(), "Skill/EffectValueLabel");
        requireSkillNum(skill.valueArray.size(), "Skill/Value");
        // The sizes must be read before this move takes the lists out of skill.
        data.skillInfo = std::move(skill);
        rows.push_back(std::move(data));
    }
    // The look-up by member expects value 7 at index 6, so a missing or swapped row would hand out
    // another member's data.
    file.RequireEnumKeyedRows(rows, &Data::nameType, "Key", CrewNameDef::crew_025);
    m_dataList = std::move(rows);
}

}  // namespace zuGame
