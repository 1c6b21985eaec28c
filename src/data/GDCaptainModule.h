#pragma once
// The 76 captain modules, one row per CaptainModuleNameDef member at value - 1, and what the one-time
// set-up derives from them: fifteen random pools (slot category x Common, Rare, Legend) from which
// module drops are drawn, and the bullet colour table that tints the captain's shots.
#include <array>
#include <string>
#include <vector>

#include "data/CaptainModuleCategoryDef.h"
#include "data/CaptainModuleEffectDef.h"
#include "data/CaptainModuleGrowType.h"
#include "data/CaptainModuleNameDef.h"
#include "data/CaptainModuleRareDef.h"
#include "engine/core/Math.h"
#include "framework/zuGDBase.h"

namespace zuGame {

class GDCaptainModule : public zuSystem::zuGDBase {
public:
    struct Data {
        CaptainModuleNameDef typeName = CaptainModuleNameDef::Unknown;
        // The name text from the import, the text typeName is parsed from.
        std::string name;
        std::string nameTextLabel;
        // Skin that the captain's skeleton shows for this module.
        std::string skinName;
        std::string iconName;
        // iconName followed by "_l".
        std::string iconLargeName;
        CaptainModuleCategoryDef category = CaptainModuleCategoryDef::Unknown;
        CaptainModuleEffectDef effect = CaptainModuleEffectDef::Unknown;
        std::string effectTextLabel;
        std::string effectPositiveLabel;
        std::string effectNegativeLabel;
        CaptainModuleRareDef rare = CaptainModuleRareDef::Unknown;
        CaptainModuleGrowType growType = CaptainModuleGrowType::Default;
        // Effect value at level 1 before the growth scale, and the value added per level above 1.
        float baseValue = 0;
        float incrementValue = 0;
    };

    static constexpr int kBulletColorNum = 13;

    GDCaptainModule() { m_bulletColorTable.fill(engine::Color::clear()); }

    int GetDataCount() const { return static_cast<int>(m_dataList.size()); }
    // Null for Unknown or past the end.
    const Data* GetData(CaptainModuleNameDef _type) const;
    // The colour of Bullet_000 + i for the bullet modules; entry 0 for any other module.
    engine::Color GetBulletColor(CaptainModuleNameDef _type) const;

    // A random row from the pool of that category and rarity; none while the pool is empty.
    const Data* GetRandomBlaster_Common() const { return PickFrom(m_blasterCommonIndexList); }
    const Data* GetRandomBlaster_Rare() const { return PickFrom(m_blasterRareIndexList); }
    const Data* GetRandomBlaster_Legend() const { return PickFrom(m_blasterLegendIndexList); }
    const Data* GetRandomBullet_Common() const { return PickFrom(m_bulletCommonIndexList); }
    const Data* GetRandomBullet_Rare() const { return PickFrom(m_bulletRareIndexList); }
    const Data* GetRandomBullet_Legend() const { return PickFrom(m_bulletLegendIndexList); }
    const Data* GetRandomHead_Common() const { return PickFrom(m_headCommonIndexList); }
    const Data* GetRandomHead_Rare() const { return PickFrom(m_headRareIndexList); }
    const Data* GetRandomHead_Legend() const { return PickFrom(m_headLegendIndexList); }
    const Data* GetRandomBody_Common() const { return PickFrom(m_bodyCommonIndexList); }
    const Data* GetRandomBody_Rare() const { return PickFrom(m_bodyRareIndexList); }
    const Data* GetRandomBody_Legend() const { return PickFrom(m_bodyLegendIndexList); }
    const Data* GetRandomPouch_Common() const { return PickFrom(m_pouchCommonIndexList); }
    const Data* GetRandomPouch_Rare() const { return PickFrom(m_pouchRareIndexList); }
    const Data* GetRandomPouch_Legend() const { return PickFrom(m_pouchLegendIndexList); }

    // The one-time set-up: writes the bullet colours and builds the fifteen pools from the rows, in
    // table order. The pools are built afresh, so a module is never in a pool twice.
    void Initialize();

    // On any failure the table is left unchanged.
    void Load(const std::string& _path) override;

private:
    const Data* PickFrom(const std::vector<CaptainModuleNameDef>& _pool) const;
    std::vector<CaptainModuleNameDef>* PoolOf(CaptainModuleCategoryDef _category, CaptainModuleRareDef _rare);

    std::vector<Data> m_dataList;
    std::vector<CaptainModuleNameDef> m_blasterCommonIndexList;
    std::vector<CaptainModuleNameDef> m_blasterRareIndexList;
    std::vector<CaptainModuleNameDef> m_blasterLegendIndexList;
    std::vector<CaptainModuleNameDef> m_bulletCommonIndexList;
    std::vector<CaptainModuleNameDef> m_bulletRareIndexList;
    std::vector<CaptainModuleNameDef> m_bulletLegendIndexList;
    std::vector<CaptainModuleNameDef> m_headCommonIndexList;
    std::vector<CaptainModuleNameDef> m_headRareIndexList;
    std::vector<CaptainModuleNameDef> m_headLegendIndexList;
    std::vector<CaptainModuleNameDef> m_bodyCommonIndexList;
    std::vector<CaptainModuleNameDef> m_bodyRareIndexList;
    std::vector<CaptainModuleNameDef> m_bodyLegendIndexList;
    std::vector<CaptainModuleNameDef> m_pouchCommonIndexList;
    std::vector<CaptainModuleNameDef> m_pouchRareIndexList;
    std::vector<CaptainModuleNameDef> m_pouchLegendIndexList;
    std::array<engine::Color, kBulletColorNum> m_bulletColorTable;
};

}  // namespace zuGame
