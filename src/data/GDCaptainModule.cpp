/*
 * Loads the captain modules and derives the drop pools and bullet colours from them. Load only
 * replaces the rows, so Initialize has to run after it; until then the pools don't reflect the new
 * table. The pools store module names rather than row pointers, and a draw resolves the chosen
 * name through GetData, so they hold no pointers that a reload could leave dangling.
 */
#include "data/GDCaptainModule.h"

#include "data/GDJsonReader.h"
#include "data/GDRowLookup.h"
#include "engine/core/Random.h"

namespace zuGame {
namespace {

// Red, green and blue in bytes, indexed by distance from Bullet_000. Entries 7 to 12 repeat the
// colours of entries 1 to 6, so a change to one of them usually concerns its twin too.
constexpr std::array<std::array<int, 3>, GDCaptainModule::kBulletColorNum> kBulletColorBytes{{
    {255, 168, 148},
    {91, 162, 117},
    {218, 204, 80},
    {0, 114, 188},
    {222, 56, 56},
    {162, 94, 170},
    {244, 244, 233},
    {91, 162, 117},
    {218, 204, 80},
    {0, 114, 188},
    {222, 56, 56},
    {162, 94, 170},
    {244, 244, 233},
}};

}  // namespace

const GDCaptainModule::Data* GDCaptainModule::GetData(CaptainModuleNameDef _type) const {
    return RowOf(m_dataList, _type);
}

// Bullet_000 + 3 gives entry 3, while a module before Bullet_000 gives a negative entry and one 13
// or more past it is too high; both fall back to entry 0. Before Initialize each entry is the
// clear colour set by the constructor.
engine::Color GDCaptainModule::GetBulletColor(CaptainModuleNameDef _type) const {
    const int entry = static_cast<int>(_type) - static_cast<int>(CaptainModuleNameDef::Bullet_000);
    return m_bulletColorTable[entry >= 0 && entry < kBulletColorNum ? static_cast<std::size_t>(entry) : 0];
}

// The empty check comes first because there is no valid index to draw from an empty pool. The
// upper bound passed is the pool size itself, so it must stay an excluded bound.
const GDCaptainModule::Data* GDCaptainModule::PickFrom(const std::vector<CaptainModuleNameDef>& _pool) const {
    if (_pool.empty()) return nullptr;
    const int index = engine::Random::RangeExclusive(0, static_cast<int>(_pool.size()));
    return GetData(_pool[static_cast<std::size_t>(index)]);
}

// Maps a category and rarity to the member list that holds them, and gives null for Unknown or
// another value without a pool. The category selects three lists and the lambda then chooses among
// them by rarity.
std::vector<CaptainModuleNameDef>* GDCaptainModule::PoolOf(CaptainModuleCategoryDef _category,
                                                           CaptainModuleRareDef _rare) {
    using Category = CaptainModuleCategoryDef;
    using Rare = CaptainModuleRareDef;
    const auto pick = [_rare](auto& common, auto& rare, auto& legend) -> std::vector<CaptainModuleNameDef>* {
        switch (_rare) {
            case Rare::Common:
                return &common;
            case Rare::Rare:
                return &rare;
            case Rare::Legend:
                return &legend;
            default:
                return nullptr;
        }
    };
    switch (_category) {
        case Category::Blaster:
            return pick(m_blasterCommonIndexList, m_blasterRareIndexList, m_blasterLegendIndexList);
        case Category::Bullet:
            return pick(m_bulletCommonIndexList, m_bulletRareIndexList, m_bulletLegendIndexList);
        case Category::Head:
            return pick(m_headCommonIndexList, m_headRareIndexList, m_headLegendIndexList);
        case Category::Body:
            return pick(m_bodyCommonIndexList, m_bodyRareIndexList, m_bodyLegendIndexList);
        case Category::Pouch:
            return pick(m_pouchCommonIndexList, m_pouchRareIndexList, m_pouchLegendIndexList);
        default:
            return nullptr;
    }
}

void GDCaptainModule::Initialize() {
    for (std::size_t i = 0; i < kBulletColorBytes.size(); ++i) {
        const auto& c = kBulletColorBytes[i];
        // Bytes are scaled to the range 0 to 1 with full opacity; 255, 168, 148 becomes about 1.0,
        // 0.66, 0.58.
        m_bulletColorTable[i] = {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f};
    }
    for (auto category :
         {CaptainModuleCategoryDef::Blaster, CaptainModuleCategoryDef::Bullet, CaptainModuleCategoryDef::Head,
          CaptainModuleCategoryDef::Body, CaptainModuleCategoryDef::Pouch}) {
        for (auto rare :
             {CaptainModuleRareDef::Common, CaptainModuleRareDef::Rare, CaptainModuleRareDef::Legend}) {
            // Needs no null check, since the two loops name just the categories and rarities that
            // PoolOf handles. A value added to the loops must be added to PoolOf as well.
            PoolOf(category, rare)->clear();
        }
    }
    for (const Data& row : m_dataList) {
        // A row whose category or rarity has no pool is skipped, so it can't drop at random but
        // can still be found by name.
        if (auto* pool = PoolOf(row.category, row.rare)) pool->push_back(row.typeName);
    }
}

void GDCaptainModule::Load(const std::string& _path) {
    const GDJsonReader file(_path);
    std::vector<Data> rows;
    for (std::size_t r = 0; r < file.rowCount(); ++r) {
        const GDJsonRow row = file.Row(r);
        Data data;
        data.typeName = row.Enum<CaptainModuleNameDef>("Name");
        data.name = row.Text("Name");
        data.nameTextLabel = row.Text("NameLabel");
        data.skinName = row.Text("Skin");
        data.iconName = row.Text("Icon");
        data.iconLargeName = data.iconName + "_l";
        data.category = row.Enum<CaptainModuleCategoryDef>("Category");
        data.effect = row.Enum<CaptainModuleEffectDef>("Effect");
        data.effectTextLabel = row.Text("EffectLabel/Info");
        data.effectPositiveLabel = row.Text("EffectLabel/Positive");
        data.effectNegativeLabel = row.Text("EffectLabel/Negative");
        data.rare = row.Enum<CaptainModuleRareDef>("Rare");
        data.growType = row.Enum<CaptainModuleGrowType>("GrowType");
        data.baseValue = row.Float("Base");
        data.incrementValue = row.Float("Increment/Base");
        rows.push_back(std::move(data));
    }
    file.RequireEnumKeyedRows(rows, &Data::typeName, "Name", CaptainModuleNameDef::Pouch_015);
    m_dataList = std::move(rows);
}

}  // namespace zuGame
