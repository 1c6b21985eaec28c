/*
 * Reads the contents of the shop containers from JSON and answers lookups by item type or by row
 * index. Load gathers the rows in a local vector, checks each band array as it is read, and hands
 * the rows to m_dataList only after the whole file has passed. Both GetData overloads give
 * pointers to rows of m_dataList, so a pointer taken before a Load must not be used after it.
 */
#include "data/GDShopContainer.h"

#include "data/GDJsonReader.h"
#include "data/GDRowLookup.h"

namespace zuGame {
namespace {

// A container's modules and capsules, each opened in a dialog of its own, and its other counts.
constexpr int kMaxShownItems = 100;
// The default limit of the count lambda in Load, which SkillPoint and Memory use; the module and
// perk counts pass kMaxShownItems instead.
constexpr int kMaxCount = 1'000'000;

}  // namespace

// Looks the row up by enum value, which is one more than its index: SI_Gold (3) is row 2.
const GDShopContainer::Data* GDShopContainer::GetData(ShopItemTypeDef _type) const {
    return RowOf(m_dataList, _type);
}

// Takes a zero-based index, so 3 gives the SI_Platinum row here. ShopItemTypeDef is a scoped enum
// and does not convert to int, which keeps the two overloads apart.
const GDShopContainer::Data* GDShopContainer::GetData(int _index) const {
    return RowAt(m_dataList, _index);
}

void GDShopContainer::Load(const std::string& _path) {
    const GDJsonReader file(_path);
    std::vector<Data> rows;
    for (std::size_t r = 0; r < file.rowCount(); ++r) {
        const GDJsonRow row = file.Row(r);
        Data data;
        data.type = row.Enum<ShopItemTypeDef>("Type");
        const std::vector<int> stageNo = row.IntArray("StageNo");
        // StageNo sets the length for the whole row. If it is empty, bandNum is 0, the other
        // arrays must be empty too, and the row ends with no containerData.
        const std::size_t bandNum = stageNo.size();
        // A parallel array: as long as "StageNo", or missing (all 0).
        const auto band = [&](const char* key) {
            std::vector<int> values = row.IntArray(key);
            if (values.empty()) values.assign(bandNum, 0);
            if (values.size() != bandNum) {
                row.Fail(key, "has " + std::to_string(values.size()) + " elements; StageNo has " +
                                  std::to_string(bandNum));
            }
            return values;
        };
        // Only the six counts take -1 as 0.
        const auto count = [&](const char* key, int max = kMaxCount) {
            std::vector<int> values = band(key);
            for (std::size_t i = 0; i < values.size(); ++i) {
                int& v = values[i];
                // The -1 is replaced before the range check, so -2 still fails. With a limit of
                // 100, Module/Rare of [-1, 3, 101] becomes 0 and 3, then fails at Module/Rare[2].
                v = v == -1 ? 0 : v;
                if (v < 0 || v > max)
                    row.Fail(std::string(key) + "[" + std::to_string(i) + "]",
                             "must be -1 or a count from 0 to " + std::to_string(max) + " (it is " +
                                 std::to_string(v) + ")");
            }
            return values;
        };
        // Cost is read through band, not count, so a -1 stays negative and is refused below.
        const std::vector<int> cost = band("Cost");
        for (std::size_t i = 0; i < cost.size(); ++i)
            if (cost[i] < 0) row.Fail("Cost[" + std::to_string(i) + "]", "must not be negative");
        const std::vector<int> totalNum = band("TotalNum");
        const std::vector<int> legend = count("Module/Legend", kMaxShownItems);
        const std::vector<int> rare = count("Module/Rare", kMaxShownItems);
        const std::vector<int> normal = count("Module/Normal", kMaxShownItems);
        const std::vector<int> skillPoint = count("SkillPoint");
        const std::vector<int> memory = count("Memory");
        const std::vector<int> perk = count("Perk", kMaxShownItems);
        for (std::size_t i = 0; i < bandNum; ++i) {
            // Equal stages fail as well: [1, 50, 50] is refused at StageNo[2]. The first band has
            // nothing before it and may start at any stage.
            if (i > 0 && stageNo[i] <= stageNo[i - 1]) {
                row.Fail("StageNo[" + std::to_string(i) + "]",
                         "bands must be in strictly ascending stage order");
            }
            ContainerData c;
            c.stageNo = stageNo[i];
            c.cost = cost[i];
            c.totalNum = totalNum[i];
            c.moduleLegendNum = legend[i];
            c.moduleRareNum = rare[i];
            c.moduleNormalNum = normal[i];
            c.skillPointNum = skillPoint[i];
            c.memoryNum = memory[i];
            c.perkNum = perk[i];
            // The texts are made from the stored numbers, after -1 has become 0, so such a count
            // reads "0". A number changed later needs its text made again.
            c.strCost = std::to_string(c.cost);
            c.strTotalNum = std::to_string(c.totalNum);
            c.strModuleLegendNum = std::to_string(c.moduleLegendNum);
            c.strModuleRareNum = std::to_string(c.moduleRareNum);
            c.strModuleNormalNum = std::to_string(c.moduleNormalNum);
            c.strSkillPointNum = std::to_string(c.skillPointNum);
            c.strMemoryNum = std::to_string(c.memoryNum);
            c.strPerkNum = std::to_string(c.perkNum);
            data.containerData.push_back(std::move(c));
        }
        rows.push_back(std::move(data));
    }
    // Lookup by type depends on this key order: SI_Bronze at row 0 up to SI_MineralPackB at row 7.
    // The check must come before the move, while the old table is still in place.
    file.RequireEnumKeyedRows(rows, &Data::type, "Type", ShopItemTypeDef::SI_MineralPackB);
    m_dataList = std::move(rows);
}

}  // namespace zuGame
