/*
 * Loads the shop items and finds them by type, position or name. Rows are gathered locally,
 * checked against the type order, then moved in, so pointers from an earlier load become invalid.
 */
#include "data/GDShop.h"

#include "data/GDJsonReader.h"
#include "data/GDRowLookup.h"
#include "engine/core/NumberFormat.h"

namespace zuGame {

const GDShop::Data* GDShop::GetData(ShopItemTypeDef _type) const {
    return RowOf(m_dataList, _type);
}

const GDShop::Data* GDShop::GetData(int _index) const {
    return RowAt(m_dataList, _index);
}

const GDShop::Data* GDShop::GetData(const std::string& _name) const {
    // Load does not compare names, so among duplicates the file order decides.
    for (const Data& row : m_dataList) {
        if (row.name == _name) return &row;
    }
    return nullptr;
}

void GDShop::Load(const std::string& _path) {
    const GDJsonReader file(_path);
    std::vector<Data> rows;
    for (std::size_t r = 0; r < file.rowCount(); ++r) {
        const GDJsonRow row = file.Row(r);
        Data data;
        data.name = row.Text("Name");
        // The key itself must be present even when its text is empty, because Text fails on a
        // missing one.
        if (!row.Text("Type").empty()) data.type = row.Enum<ShopItemTypeDef>("Type");
        data.itemLabel = row.Text("ItemLabel");
        data.infoLabel = row.Text("InfoLabel");
        data.attentionLabel = row.Text("AttentionLabel");
        data.effectLabel = row.Text("Effect/Label");
        data.shortInfoLabel = row.Text("ShortLabel");
        data.iconName = row.Text("IconName");
        data.iconInfoName = row.Text("IconInfoName");
        data.effectValue = row.NonNegative(&GDJsonRow::Int, "Effect/Value");
        data.strEffectValue = std::to_string(data.effectValue);
        data.batteryCost = static_cast<float>(row.NonNegative(&GDJsonRow::Int, "Cost/Battery"));
        // Formatted from the stored float, so text and price agree.
        data.strBatteryCost = engine::FormatNumber(static_cast<double>(data.batteryCost), "");
        rows.push_back(std::move(data));
    }
    // A row without a type still takes up its position: the row at index 3 must hold member 4 or
    // Unknown, and a lookup of member 4 returns it either way.
    file.RequireEnumKeyedRows(rows, &Data::type, "Type", ShopItemTypeDef::SI_MineralPackB, true);
    m_dataList = std::move(rows);
}

}  // namespace zuGame
