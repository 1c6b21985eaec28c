/*
 * Cores move between a built and an unbuilt list, while a core's level lives in a record found by
 * its type. Building, levelling and scrapping each take their price from the state before the
 * change, then update level, lists, cached damage sum and wallet, and raise their own event last.
 * Prices come from data tables and cost curves, and the one discount flag lowers both build and
 * level-up prices until either happens. Damage is answered from a cached sum without the bonus, so
 * a change of level has to end in a recount. After a start or reset, LoadData has to run first and
 * PostLoadData second.
 */
#include "rules/GRHyperCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/GDCommon.h"
#include "data/GDHyperCore.h"
#include "data/GDHyperCoreCost.h"
#include "data/GamedataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GameEvents.h"
#include "rules/SavedValue.h"
#include "rules/StatInputs.h"
#include "rules/save/SDHyperCore.h"
#include "rules/services/StageServices.h"

namespace zuGame {
namespace {

// Type value 1 gives slot 0 and value 20 gives slot 19. Value 0 gives -1, so a type from outside
// needs IsCoreType before its slot may index an array.
int SlotOf(HyperCoreTypeDef _type) {
    return static_cast<int>(_type) - 1;
}

bool IsCoreType(HyperCoreTypeDef _type) {
    const int slot = SlotOf(_type);
    return slot >= 0 && slot < GRHyperCore::kHyperCoreNum;
}

// A row's maxLevel of 0 or below means the core has no maximum.
bool HasMaxLevel(const GDHyperCore::Data& _row) {
    return _row.maxLevel > 0;
}

// Levels still to gain, never negative; unbounded (up to the int range) without a maximum.
int LevelsLeft(const GDHyperCore::Data& _row, int _level) {
    // The room below the int maximum, so that adding the result to the level cannot overflow.
    const int intLeft = std::numeric_limits<int>::max() - std::max(0, _level);
    if (!HasMaxLevel(_row)) return intLeft;
    // With a maximum of 50, level 48 leaves 2 and level 55 leaves 0.
    return std::clamp(_row.maxLevel - _level, 0, intLeft);
}

// The unrounded price of the single step that reaches level _l. The split at 30 lets TypeB and
// TypeC grow more slowly afterwards: at level 40, m is 30 and k is 10. Up to level 30, k is 0 and
// its power is 1, so the curve has no jump there. In TypeB the linear factor also stops at 30,
// while TypeC keeps the full level.
double CurveStep(HyperCoreCostType _costType, double _l) {
    const double m = std::min(_l, 30.0);
    const double k = std::max(_l - 30.0, 0.0);
    switch (_costType) {
        case HyperCoreCostType::TypeA:
            return _l * std::pow(1.5, _l);
        case HyperCoreCostType::TypeB:
            return m * std::pow(1.15, m) * std::pow(1.0131, k);
        case HyperCoreCostType::TypeC:
            return _l * std::pow(1.18, m) * std::pow(1.054, k);
        case HyperCoreCostType::TypeD:
            return _l * std::pow(1.14, _l);
        default:
            return 0;
    }
}

}  // namespace

// The initialiser is run for its effect, which is to register the reset.
const bool GRHyperCore::s_resetRegistered = engine::RegisterStaticReset(&GRHyperCore::ResetStatics);

// Drops the records themselves, where LoadData keeps them. Both lists end up empty, so
// BuildHyperCore returns Unknown until LoadData has refilled the unbuilt one.
void GRHyperCore::ResetStatics() {
    StatInputs::Changed();
    m_hyperCoreDatas = {};
    m_hyperCoreList.clear();
    m_discountHyperCore = false;
    m_unkownHyperCoreList.clear();
    m_totlaHyperCoreDamage = 0;
}

const GDHyperCore::Data* GRHyperCore::GetRow(HyperCoreTypeDef _type) {
    const zuGame::GDHyperCore* table = GamedataManager::GDHyperCore();
    return table != nullptr ? table->GetData(_type) : nullptr;
}

// Lookup for use inside the class: unlike GetHyperCoreData it does not mark the stat inputs as
// changed, so plain reads cost no recalculation. The slot's shared pointer keeps the ownership.
HyperCoreDataAccessor* GRHyperCore::RecordOf(HyperCoreTypeDef _type) {
    if (!IsCoreType(_type)) return nullptr;
    return m_hyperCoreDatas[SlotOf(_type)].get();
}

HyperCoreDataAccessor* GRHyperCore::GetHyperCoreData(HyperCoreTypeDef _type) {
    // The caller may write through it.
    StatInputs::Changed();
    return RecordOf(_type);
}

int GRHyperCore::GetHyperCoreLevel(HyperCoreTypeDef _type) {
    const HyperCoreDataAccessor* data = RecordOf(_type);
    return data != nullptr ? data->level : 0;
}

int GRHyperCore::GetHyperCoreNum() {
    return static_cast<int>(m_hyperCoreList.size());
}

bool GRHyperCore::IsMaxLevelupHyperCore(HyperCoreTypeDef _type) {
    const GDHyperCore::Data* row = GetRow(_type);
    return row != nullptr && HasMaxLevel(*row) && GetHyperCoreLevel(_type) >= row->maxLevel;
}

double GRHyperCore::ComputeBuildHyperCoreCost() {
    const zuGame::GDHyperCoreCost* table = GamedataManager::GDHyperCoreCost();
    // The price follows the number of cores built now. Without a table the -1 is lifted to 1 by
    // the last line.
    double c = table != nullptr ? table->GetNeedCircuitNum(GetHyperCoreNum()) : -1.0;
    if (m_discountHyperCore) {
        const zuGame::GDCommon* common = GamedataManager::GDCommon();
        const float scale = common != nullptr ? static_cast<float>(common->discountNeedCircuitScale()) : 0.0f;
        const float d = scale / 100.0f;
        // The discount is a whole number of at least 1. At a scale of 10, a price of 250 loses 25
        // and becomes 225; a price of 5 would lose 0.5, which is raised to 1, and becomes 4.
        c -= std::floor(std::max(1.0, c * d));
    }
    return std::max(1.0, std::floor(c));
}

// BuildHyperCore does not look at the wallet itself, so this has to be asked before calling it.
bool GRHyperCore::CanBuildHyperCoreCost() {
    return !m_unkownHyperCoreList.empty() && GRInventory::circuit() >= ComputeBuildHyperCoreCost();
}

HyperCoreTypeDef GRHyperCore::BuildHyperCore() {
    if (m_unkownHyperCoreList.empty()) return HyperCoreTypeDef::Unknown;
    StageServices::Get().Play(SoundDataID::BuildHyperCoreSE);
    // Priced before the core joins the built list and before the discount is cleared, as both feed
    // into the price.
    const double cost = ComputeBuildHyperCoreCost();
    // Both ends can be drawn, hence the size minus one: three unbuilt cores give 0 to 2.
    const int pick = engine::Random::RangeInclusive(0, static_cast<int>(m_unkownHyperCoreList.size()) - 1);
    const HyperCoreTypeDef type = m_unkownHyperCoreList[pick];
    auto& data = m_hyperCoreDatas[SlotOf(type)];
    if (!data) data = std::make_shared<HyperCoreDataAccessor>();
    data->level = 1;
    m_hyperCoreList.push_back(type);
    m_unkownHyperCoreList.erase(m_unkownHyperCoreList.begin() + pick);
    CacheHyperCoreTotalDamageValue();
    // Keeps the highest number ever built at once. With a record of 5, scrapping one core and
    // building another leaves it at 5.
    GRPlaylog::collectHyperCoreNum(std::max(GRPlaylog::collectHyperCoreNum(), GetHyperCoreNum()));
    // Cleared before the circuit event goes out, so a listener that asks for the next price gets
    // the undiscounted one.
    m_discountHyperCore = false;
    GRInventory::SubCircuit(cost);
    GameEvents::hyperCoreBuildEvent.Invoke(type);
    return type;
}

// Each step is rounded down and raised to at least 1 on its own before it is added. TypeA from
// level 0 for two steps gives 1.5, taken as 1, and 4.5, taken as 4, so the sum is 5.
double GRHyperCore::ComputeLvelupHyperCoreCost(HyperCoreCostType _costType, int _level, int _num) {
    const bool knownCurve = _costType >= HyperCoreCostType::TypeA && _costType <= HyperCoreCostType::TypeD;
    double sum = 0;
    for (int i = 1; knownCurve && i <= _num; ++i) {
        // In double, so a level near the int maximum does not overflow.
        const double l = static_cast<double>(_level) + i;
        sum += std::max(1.0, std::floor(CurveStep(_costType, l)));
    }
    // Here the discount is a fixed tenth, again at least 1, and rounding follows the subtraction:
    // 5 becomes 4, and 105 becomes 94.5 and then 94.
    if (m_discountHyperCore) sum -= std::max(1.0, sum * 0.1);
    return std::max(1.0, std::floor(sum));
}

double GRHyperCore::ComputeLvelupHyperCoreCost(HyperCoreTypeDef _type, const GDHyperCore::Data* _data,
                                               int _num) {
    const HyperCoreDataAccessor* record = RecordOf(_type);
    if (record == nullptr || _data == nullptr) return std::numeric_limits<double>::max();
    // The same clamp as in HyperCoreLevelUp, so the price asked for matches the levels that would
    // be gained. At level 48 of 50, a request for 10 is priced as 2 steps.
    const int n = std::clamp(_num, 0, LevelsLeft(*_data, record->level));
    return ComputeLvelupHyperCoreCost(_data->costType, record->level, n);
}

double GRHyperCore::ComputeLvelupHyperCoreCost(HyperCoreTypeDef _type, int _num) {
    const GDHyperCore::Data* row = GetRow(_type);
    if (row == nullptr) return std::numeric_limits<double>::max();
    return ComputeLvelupHyperCoreCost(_type, row, _num);
}

void GRHyperCore::HyperCoreLevelUp(HyperCoreTypeDef _type, int _num) {
    HyperCoreDataAccessor* record = RecordOf(_type);
    const GDHyperCore::Data* row = GetRow(_type);
    ENGINE_FAIL_RETURN(record == nullptr || row == nullptr, , "no hyper core ", static_cast<int>(_type));
    // An unbuilt core is not in the built list; levelling it would make it both built and unbuilt.
    ENGINE_FAIL_RETURN(record->level <= 0, , "hyper core ", static_cast<int>(_type), " is not built");
    const int n = std::clamp(_num, 0, LevelsLeft(*row, record->level));
    // Priced from the old level with the discount still set; after the next lines it would be the
    // price of later levels.
    const double cost = ComputeLvelupHyperCoreCost(row->costType, record->level, n);
    record->level += n;
    CacheHyperCoreTotalDamageValue();
    m_discountHyperCore = false;
    GRInventory::SubCircuit(cost);
    // Listeners get the levels really gained, which can be fewer than requested.
    GameEvents::hyperCoreLevelupEvent.Invoke(_type, n);
}

// The row depends only on how many cores are built, not on the core scrapped or its level. With
// none built there is no row to ask for and the answer is 0.
double GRHyperCore::ScrapNeedBatteryNum() {
    const int n = GetHyperCoreNum();
    const zuGame::GDHyperCoreCost* table = GamedataManager::GDHyperCoreCost();
    if (table == nullptr || n < 1 || n > kHyperCoreNum) return 0;
    return table->GetScrapBatteryNum(n);
}

double GRHyperCore::ScrapGetCircuitNum() {
    const int n = GetHyperCoreNum();
    const zuGame::GDHyperCoreCost* table = GamedataManager::GDHyperCoreCost();
    if (table == nullptr || n < 1 || n > kHyperCoreNum) return 0;
    return table->GetScrapCircuitNum(n);
}

void GRHyperCore::ScrapHyperCore(HyperCoreTypeDef _type) {
    const auto built = std::find(m_hyperCoreList.begin(), m_hyperCoreList.end(), _type);
    // Scrapping a core that is not built would pay a refund and list the core as unbuilt twice.
    ENGINE_FAIL_RETURN(built == m_hyperCoreList.end() || RecordOf(_type) == nullptr, , "hyper core ",
                       static_cast<int>(_type), " is not built");
    // Both amounts are read while the core still counts as built. With five cores they come from
    // row 5; after the erase they would come from row 4.
    const double fee = ScrapNeedBatteryNum();
    const double refund = ScrapGetCircuitNum();
    GRInventory::SubBattery(fee);
    // Going through AddCircuit, the refund also raises the play log's count of collected circuits.
    GRInventory::AddCircuit(refund);
    RecordOf(_type)->level = 0;
    m_hyperCoreList.erase(built);
    // From here on the core can be drawn again by a later build, which starts it at level 1.
    m_unkownHyperCoreList.push_back(_type);
    CacheHyperCoreTotalDamageValue();
    GameEvents::scrapHyperCoreEvent.Invoke(_type);
}

double GRHyperCore::ComputeHyperCoreDamageValue(const GDHyperCore::Data* _data, int _level,
                                                bool _enableBonus) {
    if (_data == nullptr) return 0;
    // The integer product, in 64 bits so that a core without maximum cannot overflow it.
    double v = static_cast<double>(static_cast<long long>(_level) * _data->damageValue);
    // The effect is a percentage: 15 with an effect of 10 becomes 16.5, which the next line rounds
    // to 16. While HyperCore_011 is not built its effect is 0.
    if (_enableBonus) v += v * (ComputeHyperCoreEffectValue(HyperCoreTypeDef::HyperCore_011) / 100);
    return std::nearbyint(v);
}

double GRHyperCore::ComputeHyperCoreDamageValue(HyperCoreTypeDef _type, int _level, bool _enableBonus) {
    return ComputeHyperCoreDamageValue(GetRow(_type), _level, _enableBonus);
}

double GRHyperCore::ComputeHyperCoreDamageValue(HyperCoreTypeDef _type, bool _enableBonus) {
    return ComputeHyperCoreDamageValue(GetRow(_type), GetHyperCoreLevel(_type), _enableBonus);
}

// The bonus is applied once to the whole sum and left unrounded, so the result can differ from
// adding up the rounded values of single cores.
double GRHyperCore::ComputeHyperCoreTotalDamageValue() {
    return m_totlaHyperCoreDamage +
           m_totlaHyperCoreDamage * (ComputeHyperCoreEffectValue(HyperCoreTypeDef::HyperCore_011) / 100);
}

double GRHyperCore::ComputeHyperCoreEffectValue(const GDHyperCore::Data* _data, int _level) {
    if (_data == nullptr) return 0;
    return static_cast<double>(_level) * _data->effectValue;
}

double GRHyperCore::ComputeHyperCoreEffectValue(HyperCoreTypeDef _type) {
    return ComputeHyperCoreEffectValue(GetRow(_type), GetHyperCoreLevel(_type));
}

double GRHyperCore::ComputeHyperCoreEffectRatio(HyperCoreTypeDef _type) {
    return ComputeHyperCoreEffectValue(_type) / 100;
}

// Has to be called again after a level is written through the pointer from GetHyperCoreData; until
// then the sum is the old one.
void GRHyperCore::CacheHyperCoreTotalDamageValue() {
    // Every change of a level ends here.
    StatInputs::Changed();
    double sum = 0;
    // Summed without the bonus, because ComputeHyperCoreTotalDamageValue adds it and would
    // otherwise count it twice.
    for (HyperCoreTypeDef type : m_hyperCoreList) sum += ComputeHyperCoreDamageValue(type, false);
    m_totlaHyperCoreDamage = sum;
}

void GRHyperCore::LoadData(SDHyperCore* _data) {
    StatInputs::Changed();
    m_hyperCoreList.clear();
    m_unkownHyperCoreList.clear();
    m_totlaHyperCoreDamage = 0;
    // Records stay the same objects (menus hold them), but no level survives from an earlier load.
    for (auto& record : m_hyperCoreDatas) {
        if (record) record->level = 0;
    }
    // Checked after the clearing above, so a missing record leaves no core built and none to
    // build.
    ENGINE_FAIL_RETURN(_data == nullptr, , "no hyper-core save record");
    _data->GetHyperCoreTableData(&m_hyperCoreDatas);
    _data->GetHyperCoreOrderList(&m_hyperCoreList);
    m_discountHyperCore = _data->discountHyperCore();
    for (int slot = 0; slot < kHyperCoreNum; ++slot) {
        auto& record = m_hyperCoreDatas[slot];
        // Every core gets its record, so a build never meets an empty slot.
        if (!record) record = std::make_shared<HyperCoreDataAccessor>();
        const GDHyperCore::Data* row = GetRow(static_cast<HyperCoreTypeDef>(slot + 1));
        // Without a row or a maximum only the lower bound of 0 has effect. With a maximum of 50, a
        // saved level of 60 is cut to 50.
        const int maxLevel =
            row != nullptr && HasMaxLevel(*row) ? row->maxLevel : std::numeric_limits<int>::max();
        record->level =
            ClampSaved(record->level, 0, maxLevel, "SDHyperCore", "m_hyperCoreDatas", slot, "m_level");
        if (record->level <= 0) m_unkownHyperCoreList.push_back(static_cast<HyperCoreTypeDef>(slot + 1));
    }
    // A built entry of a core that is not built, or a repeated one, would count its damage twice or
    // let it be built again: it is dropped.
    std::array<bool, kHyperCoreNum> seen{};
    // Runs after the loop, since it relies on corrected levels and on every slot having a record.
    // The first entry of a repeated core stays, so build order is kept.
    std::erase_if(m_hyperCoreList, [&](HyperCoreTypeDef type) {
        const int slot = SlotOf(type);
        // The type check comes first because it protects the two array lookups after it.
        const bool valid = IsCoreType(type) && !seen[slot] && m_hyperCoreDatas[slot]->level > 0;
        if (!valid) {
            engine::Log::Warning("save record SDHyperCore, field m_hyperCoreList: core ",
                                 static_cast<int>(type), " is not built or repeated; dropped");
            return true;
        }
        seen[slot] = true;
        return false;
    });
    // Marked once more because levels and lists have changed since the first mark.
    StatInputs::Changed();
}

// LoadData left the sum at 0, so the total damage reads as 0 until this has run.
void GRHyperCore::PostLoadData() {
    CacheHyperCoreTotalDamageValue();
}

}  // namespace zuGame
