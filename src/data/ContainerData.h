#pragma once
// One stage band of a shop container's contents, from its first stage on.
#include <string>

namespace zuGame {

struct ContainerData {
    // First stage of the band.
    int stageNo = 0;
    // Price figure of the band; not read by the game.
    int cost = 0;
    // Number of items the container gives, and the counts by kind.
    int totalNum = 0;
    int moduleLegendNum = 0;
    int moduleRareNum = 0;
    int moduleNormalNum = 0;
    int skillPointNum = 0;
    int memoryNum = 0;
    int perkNum = 0;
    // Decimal texts of the numbers above.
    std::string strCost;
    std::string strTotalNum;
    std::string strModuleLegendNum;
    std::string strModuleRareNum;
    std::string strModuleNormalNum;
    std::string strSkillPointNum;
    std::string strMemoryNum;
    std::string strPerkNum;
};

}  // namespace zuGame
