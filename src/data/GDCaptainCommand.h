#pragma once
// The seven captain commands with their per-level values, energy needs and mineral costs; one row
// per CaptainCommandDef member, at value - 1.
#include <string>
#include <vector>

#include "data/CaptainCommandDef.h"
#include "framework/zuGDBase.h"

namespace zuGame {

class GDCaptainCommand : public zuSystem::zuGDBase {
public:
    struct Data {
        CaptainCommandDef type = CaptainCommandDef::Unknown;
        std::string icon;
        std::string textLabel;
        std::string effectLabel;
        std::string effectShortLabel;
        int maxLevel = 1;
        // Captain level at which the command can be learned.
        int unlockLevel = 0;
        float coolDownTime = 0;
        float effectTime = 0;
        // Per level, element level - 1: effect value, energy needed, mineral cost of reaching the level.
        std::vector<int> valueArray;
        std::vector<int> spArray;
        std::vector<double> moneyArray;
        // Decimal texts of spArray.
        std::vector<std::string> strSpArray;
    };

    int GetDataCount() const { return static_cast<int>(m_dataList.size()); }
    // Null for Unknown or past the end.
    const Data* GetData(CaptainCommandDef _type) const;

    // Every command needs a level to be learned, and each per-level array covers every level up to
    // its maxLevel; on any failure the table is left unchanged.
    void Load(const std::string& _path) override;

private:
    std::vector<Data> m_dataList;
};

}  // namespace zuGame
