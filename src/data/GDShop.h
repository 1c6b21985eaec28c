#pragma once
// The shop's battery items; one row per ShopItemTypeDef member, at value - 1.
#include <string>
#include <vector>

#include "data/ShopItemTypeDef.h"
#include "framework/zuGDBase.h"

namespace zuGame {

class GDShop : public zuSystem::zuGDBase {
public:
    struct Data {
        // The item's name text; also a lookup key.
        std::string name;
        ShopItemTypeDef type = ShopItemTypeDef::Unknown;
        std::string itemLabel;
        std::string infoLabel;
        std::string attentionLabel;
        std::string effectLabel;
        // The mineral packs fill it with their amount.
        std::string shortInfoLabel;
        std::string iconName;
        std::string iconInfoName;
        // Decimal text of effectValue.
        std::string strEffectValue;
        int effectValue = 0;
        float batteryCost = 0;
        // batteryCost as text; a whole price shows without decimals.
        std::string strBatteryCost;
    };

    int GetDataCount() const { return static_cast<int>(m_dataList.size()); }
    // Null for Unknown or past the end.
    const Data* GetData(ShopItemTypeDef _type) const;
    // Null outside the table.
    const Data* GetData(int _index) const;
    // The first row whose name equals the text exactly (case-sensitive); null when none.
    const Data* GetData(const std::string& _name) const;

    // "Type" is parsed only when it is a non-empty text (otherwise it stays Unknown); on any failure
    // the table is left unchanged.
    void Load(const std::string& _path) override;

private:
    std::vector<Data> m_dataList;
};

}  // namespace zuGame
