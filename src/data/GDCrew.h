#pragma once
// The 25 crew members with their costs, damage, attack kind, costumes and skills; one row per
// CrewNameDef member, at value - 1.
#include <array>
#include <string>
#include <vector>

#include "data/CrewAttackDef.h"
#include "data/CrewCostumeTypeDef.h"
#include "data/CrewNameDef.h"
#include "data/CrewSkillEffectDef.h"
#include "framework/zuGDBase.h"

namespace zuGame {

class GDCrew : public zuSystem::zuGDBase {
public:
    // A member's skills as parallel arrays: element i describes the i-th skill.
    struct Skill {
        std::vector<CrewSkillEffectDef> skillEffectArray;
        std::vector<std::string> nameLabelArray;
        std::vector<std::string> effectLabelArray;
        std::vector<std::string> effectValueLabelArray;
        std::vector<int> valueArray;
    };

    struct Data {
        CrewNameDef nameType = CrewNameDef::Unknown;
        // The key text itself; also the name of the member's object template.
        std::string name;
        std::string textLabel;
        std::string textSubLabel;
        // Skeleton skins and icons of the two colour variants.
        std::array<std::string, 2> skins;
        std::array<std::string, 2> icons;
        std::string headIcon;
        // Base of the level-up mineral cost, base damage and damage multiplier.
        double baseMoney = 1.0;
        double baseDps = 1.0;
        double baseScale = 1.0;
        CrewAttackDef attackType = CrewAttackDef::Unknown;
        CrewCostumeTypeDef costumeType = CrewCostumeTypeDef::Unknown;
        // Lowest level (not read by the game) and highest level of this member.
        int minLevel = 1;
        int maxLevel = 1;
        // The member joins at the join-cost row's high starting level.
        bool initialLevelHigh = false;
        Skill skillInfo;

        // The skin and the icon of a colour variant; the first variant's for an index the row
        // does not have (a broken save, a layout with more swatches).
        const std::string& SkinOf(int _colorIndex) const { return VariantOf(skins, _colorIndex); }
        const std::string& IconOf(int _colorIndex) const { return VariantOf(icons, _colorIndex); }
        static const std::string& VariantOf(const std::array<std::string, 2>& _variants, int _index) {
            return _index >= 0 && static_cast<std::size_t>(_index) < _variants.size()
                       ? _variants[static_cast<std::size_t>(_index)]
                       : _variants[0];
        }
    };

    int GetDataCount() const { return static_cast<int>(m_dataList.size()); }
    // Null outside the table.
    const Data* GetData(int _index) const;
    // Null for Unknown or past the end.
    const Data* GetData(CrewNameDef _type) const;
    // Unknown when there is no row.
    CrewAttackDef GetAttackType(CrewNameDef _type) const;

    // The five skill arrays of a member must be of one length; on any failure the table is left
    // unchanged.
    void Load(const std::string& _path) override;

private:
    std::vector<Data> m_dataList;
};

}  // namespace zuGame
