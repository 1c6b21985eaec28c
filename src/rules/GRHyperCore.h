#pragma once
// Hyper cores: the twenty permanent upgrades bought with circuits. Keeps which cores are built and
// at which level, builds a random unbuilt core, levels a core along its cost curve, scraps a core
// for part of its circuits back, applies the one-time discount, and answers the damage and effect
// values the stats and the module effects add up. Cores survive warps.
#include <array>
#include <memory>
#include <vector>

#include "data/GDHyperCore.h"
#include "data/HyperCoreCostType.h"
#include "data/HyperCoreDataAccessor.h"
#include "data/HyperCoreTypeDef.h"

namespace zuGame {

class SDHyperCore;

class GRHyperCore {
public:
    GRHyperCore() = delete;

    static constexpr int kHyperCoreNum = 20;
    // Slot = HyperCoreTypeDef - 1; an empty slot reads as level 0.
    using HyperCoreDataArray = std::array<std::shared_ptr<HyperCoreDataAccessor>, kHyperCoreNum>;

    static const HyperCoreDataArray& hyperCoreDatas() { return m_hyperCoreDatas; }
    // The built cores in build order.
    static const std::vector<HyperCoreTypeDef>& haveHyperCoreList() { return m_hyperCoreList; }
    // The next build or level-up is discounted.
    static bool discountHyperCore() { return m_discountHyperCore; }
    static void discountHyperCore(bool _value) { m_discountHyperCore = _value; }

    // Null for Unknown, values outside the enumeration and empty slots. Counts as a change of the
    // stat inputs (StatInputs), as its caller may write.
    static HyperCoreDataAccessor* GetHyperCoreData(HyperCoreTypeDef _type);
    // 0 when there is no record.
    static int GetHyperCoreLevel(HyperCoreTypeDef _type);
    static int GetHyperCoreNum();
    // The level has reached the row's maximum; false for a core without maximum or without row.
    static bool IsMaxLevelupHyperCore(HyperCoreTypeDef _type);

    // Circuits for the next build.
    static double ComputeBuildHyperCoreCost();
    // An unbuilt core remains and the wallet holds enough circuits.
    static bool CanBuildHyperCoreCost();
    // Builds a random unbuilt core and charges it; Unknown (and nothing else) when none is left.
    static HyperCoreTypeDef BuildHyperCore();

    // Circuits for _num level-ups from _level on the given curve.
    static double ComputeLvelupHyperCoreCost(HyperCoreCostType _costType, int _level, int _num);
    // The same for the core's current level, _num clamped to the levels left; the largest double
    // when the core has no record or no row.
    static double ComputeLvelupHyperCoreCost(HyperCoreTypeDef _type, const GDHyperCore::Data* _data,
                                             int _num);
    // The same with the core's own row.
    static double ComputeLvelupHyperCoreCost(HyperCoreTypeDef _type, int _num);
    // Levels a built core up by at most _num levels and charges it; never lowers the level.
    static void HyperCoreLevelUp(HyperCoreTypeDef _type, int _num);

    // Scrap fee in batteries and refund in circuits for the number of cores built now.
    static double ScrapNeedBatteryNum();
    static double ScrapGetCircuitNum();
    static void ScrapHyperCore(HyperCoreTypeDef _type);

    // Damage percent of one core, rounded half to even; 0 without row. With _enableBonus the
    // HyperCore_011 effect is added on top.
    static double ComputeHyperCoreDamageValue(const GDHyperCore::Data* _data, int _level, bool _enableBonus);
    static double ComputeHyperCoreDamageValue(HyperCoreTypeDef _type, int _level, bool _enableBonus);
    static double ComputeHyperCoreDamageValue(HyperCoreTypeDef _type, bool _enableBonus);
    // A level without the bonus flag would silently pick the current-level form.
    static double ComputeHyperCoreDamageValue(HyperCoreTypeDef _type, int _level) = delete;
    // Damage percent of all built cores, with the HyperCore_011 bonus.
    static double ComputeHyperCoreTotalDamageValue();
    // Effect value of one core: level x the row's effectValue; 0 without row or when not built.
    static double ComputeHyperCoreEffectValue(const GDHyperCore::Data* _data, int _level);
    static double ComputeHyperCoreEffectValue(HyperCoreTypeDef _type);
    static double ComputeHyperCoreEffectRatio(HyperCoreTypeDef _type);
    static void CacheHyperCoreTotalDamageValue();

    static void LoadData(SDHyperCore* _data);
    static void PostLoadData();

private:
    static void ResetStatics();
    static const GDHyperCore::Data* GetRow(HyperCoreTypeDef _type);
    static HyperCoreDataAccessor* RecordOf(HyperCoreTypeDef _type);
    static const bool s_resetRegistered;

    static inline HyperCoreDataArray m_hyperCoreDatas;
    static inline std::vector<HyperCoreTypeDef> m_hyperCoreList;
    static inline bool m_discountHyperCore = false;
    static inline std::vector<HyperCoreTypeDef> m_unkownHyperCoreList;
    static inline double m_totlaHyperCoreDamage = 0;
};

}  // namespace zuGame
