/*
 * Keeps the captain's modules in one list per category, each with the position of its equipped
 * record, and turns the equipped ones into effect values. SlotOf ties a category to its list,
 * equip position, starting module and hyper core, and nearly all methods go through it. New
 * modules pass through Add, which may scrap an old one first; scrapping and selling both end in
 * RemoveAt, which keeps the stored positions in step with the list. A record's listIndex, its
 * equiping flag and the category's equip position must always agree. Code that changes a list or
 * hands out writable records calls StatInputs::Changed.
 */
#include "rules/GRCaptainModule.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "data/GDCaptainModule.h"
#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "data/Rounding.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "rules/GRHyperCore.h"
#include "rules/GRPlaylog.h"
#include "rules/GameEvents.h"
#include "rules/SavedValue.h"
#include "rules/StatInputs.h"
#include "rules/save/SDCaptainModule.h"

namespace zuGame {

// Bands must stay in ascending level order, because ComputeModuleGrowScale lets the last band
// reached win. Each amount is the whole multiplier from that level on, not an addition to the band
// before.
const std::array<GRCaptainModule::GrowData, 5> GRCaptainModule::s_moduleGrowTableTypeA{
    {{20, 3}, {40, 15}, {60, 35}, {80, 80}, {100, 120}}};
const std::array<GRCaptainModule::GrowData, 3> GRCaptainModule::s_moduleGrowTableTypeB{
    {{30, 2}, {60, 3}, {100, 4}}};

const bool GRCaptainModule::s_resetRegistered = engine::RegisterStaticReset(&GRCaptainModule::ResetStatics);

namespace {

// The order matters beyond the walk itself: it decides which other category gives up a module
// first, which unequipped module is found first, and which equipped module supplies an effect that
// two of them share.
constexpr std::array<CaptainModuleCategoryDef, 5> kCategories{
    CaptainModuleCategoryDef::Blaster, CaptainModuleCategoryDef::Bullet, CaptainModuleCategoryDef::Head,
    CaptainModuleCategoryDef::Body, CaptainModuleCategoryDef::Pouch};

const GDCaptainModule::Data* RowOf(CaptainModuleNameDef _typeName) {
    const zuGame::GDCaptainModule* table = GamedataManager::GDCaptainModule();
    return table ? table->GetData(_typeName) : nullptr;
}

// A module without a table row reads as Unknown, so it sells for 0 batteries and is scored by its
// level alone when scrapping.
CaptainModuleRareDef RareOf(const CaptainModuleAccessor& _module) {
    const GDCaptainModule::Data* row = RowOf(_module.typeName);
    return row ? row->rare : CaptainModuleRareDef::Unknown;
}

// Gives the field name that the load warnings print, so a bad value can be found in the save
// record. Head and Body are stored under the names helmet and suit.
const char* ListFieldOf(CaptainModuleCategoryDef _category) {
    switch (_category) {
        case CaptainModuleCategoryDef::Blaster:
            return "m_moduleBlasterList";
        case CaptainModuleCategoryDef::Bullet:
            return "m_moduleBulletList";
        case CaptainModuleCategoryDef::Head:
            return "m_moduleHelmetList";
        case CaptainModuleCategoryDef::Body:
            return "m_moduleSuitList";
        default:
            return "m_modulePouchList";
    }
}

// The value of a module of that row and level: base plus increment, grown by its curve, two decimals.
double ModuleValue(const GDCaptainModule::Data& _row, int _level) {
    // With base 10, increment 2 and TypeA growth, level 19 gives 1 * (10 + 2 * 18) = 46, while
    // level 20 reaches the first band and gives 3 * (10 + 2 * 19) = 144.
    const double g = GRCaptainModule::ComputeModuleGrowScale(_row.growType, _level);
    return RoundTiesTowardZero(
        g * (static_cast<double>(_row.baseValue) + static_cast<double>(_row.incrementValue) * (_level - 1)),
        2);
}

// The lowest and the highest value a module of that row has at any level.
std::pair<double, double> ModuleValueRange(const GDCaptainModule::Data& _row) {
    // All levels are tried because the two ends need not be the extremes: with a negative
    // increment the value falls inside a band and jumps up at the next one. This also keeps lo at
    // or below hi, as a clamp needs.
    double lo = ModuleValue(_row, GRCaptainModule::kMinModuleLevel);
    double hi = lo;
    for (int level = GRCaptainModule::kMinModuleLevel + 1; level <= GRCaptainModule::kMaxModuleLevel;
         ++level) {
        const double value = ModuleValue(_row, level);
        lo = std::min(lo, value);
        hi = std::max(hi, value);
    }
    return {lo, hi};
}

// A random row of the category's pool of that rarity; none while the pool is empty.
const GDCaptainModule::Data* DrawFromPool(CaptainModuleCategoryDef _category, CaptainModuleRareDef _rare) {
    const zuGame::GDCaptainModule* t = GamedataManager::GDCaptainModule();
    if (!t) return nullptr;
    using C = CaptainModuleCategoryDef;
    using R = CaptainModuleRareDef;
    // A rarity other than Legend or Rare draws from the Common pool here, so AddOfRarity filters
    // out the remaining rarities before calling.
    switch (_category) {
        case C::Blaster:
            return _rare == R::Legend ? t->GetRandomBlaster_Legend()
                   : _rare == R::Rare ? t->GetRandomBlaster_Rare()
                                      : t->GetRandomBlaster_Common();
        case C::Bullet:
            return _rare == R::Legend ? t->GetRandomBullet_Legend()
                   : _rare == R::Rare ? t->GetRandomBullet_Rare()
                                      : t->GetRandomBullet_Common();
        case C::Head:
            return _rare == R::Legend ? t->GetRandomHead_Legend()
                   : _rare == R::Rare ? t->GetRandomHead_Rare()
                                      : t->GetRandomHead_Common();
        case C::Body:
            return _rare == R::Legend ? t->GetRandomBody_Legend()
                   : _rare == R::Rare ? t->GetRandomBody_Rare()
                                      : t->GetRandomBody_Common();
        case C::Pouch:
            return _rare == R::Legend ? t->GetRandomPouch_Legend()
                   : _rare == R::Rare ? t->GetRandomPouch_Rare()
                                      : t->GetRandomPouch_Common();
        default:
            return nullptr;
    }
}

}  // namespace

// Empties the lists and equip positions together; a position left over from the old list would
// name an unrelated record once the list is filled again.
void GRCaptainModule::ResetStatics() {
    StatInputs::Changed();
    for (CaptainModuleCategoryDef category : kCategories) {
        const Slot* slot = SlotOf(category);
        slot->list->clear();
        *slot->equipIndex = -1;
    }
}

// Returns null for a category outside 1 to 5, which the public methods check. The private helpers
// and the walks over kCategories dereference the result directly, so they must be given a known
// category.
const GRCaptainModule::Slot* GRCaptainModule::SlotOf(CaptainModuleCategoryDef _category) {
    static const std::array<Slot, 5> slots{{
        {&m_moduleBlasterList, &m_equipBlasterIndex, CaptainModuleNameDef::Blaster_000,
         HyperCoreTypeDef::HyperCore_015},
        {&m_moduleBulletList, &m_equipBulletIndex, CaptainModuleNameDef::Bullet_000,
         HyperCoreTypeDef::HyperCore_019},
        {&m_moduleHelmetList, &m_equipHelmetIndex, CaptainModuleNameDef::Head_000,
         HyperCoreTypeDef::HyperCore_016},
        {&m_moduleSuitList, &m_equipSuitIndex, CaptainModuleNameDef::Body_000,
         HyperCoreTypeDef::HyperCore_018},
        {&m_modulePouchList, &m_equipPouchIndex, CaptainModuleNameDef::Pouch_000,
         HyperCoreTypeDef::HyperCore_017},
    }};
    // Category 1 is row 0 and category 5 is row 4, so the rows above must follow the numeric order
    // of the enum.
    const int index = static_cast<int>(_category) - 1;
    if (index < 0 || index >= static_cast<int>(slots.size())) return nullptr;
    return &slots[static_cast<std::size_t>(index)];
}

// Brings loaded records into range and rebuilds the equip positions from the equiping flags, since
// the position itself is not read from the save here. With null save data the same steps run over
// the lists as they stand.
void GRCaptainModule::LoadData(const SDCaptainModule* _saveData) {
    for (CaptainModuleCategoryDef category : kCategories) {
        const Slot* slot = SlotOf(category);
        // A second load must not keep the first one's slot when its file equips nothing.
        *slot->equipIndex = -1;
        if (_saveData) _saveData->GetCaptainModuleData(category, *slot->list);
        const ModuleList& list = *slot->list;
        for (const Module& module : list) {
            // The level is put in range first because the replacement for an unusable effect value
            // is computed from it.
            module->level = ClampSaved(module->level, kMinModuleLevel, kMaxModuleLevel, "SDCaptainModule",
                                       ListFieldOf(category), module->listIndex, "m_level");
            // A value that is no number is the one its row gives at its level; any other stays within
            // what its row gives at some level (one far outside, negative say, turns hits into heals).
            const GDCaptainModule::Data* row = RowOf(module->typeName);
            // This has to be tested apart from the range: NaN compares false with both bounds, so
            // a plain comparison would let it through. Infinities take this branch too, and a
            // module without a row falls back to 0.
            if (!std::isfinite(module->effectValue)) {
                const double value = row ? ModuleValue(*row, module->level) : 0.0;
                engine::Log::Warning("save record SDCaptainModule, field ", ListFieldOf(category), "[",
                                     module->listIndex, "].m_effectValue: ", module->effectValue,
                                     " is not a number, read as ", value);
                module->effectValue = value;
            } else if (row) {
                const auto [lo, hi] = ModuleValueRange(*row);
                module->effectValue = ClampSaved(module->effectValue, lo, hi, "SDCaptainModule",
                                                 ListFieldOf(category), module->listIndex, "m_effectValue");
            }
        }
        // The first flagged record becomes the equipped one; if none is flagged, the position
        // stays at the -1 set above.
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i]->equiping) continue;
            *slot->equipIndex = static_cast<int>(i);
            break;
        }
    }
    StatInputs::Changed();
}

GRCaptainModule::ModuleList* GRCaptainModule::GetModuleDataList(CaptainModuleCategoryDef _category) {
    // The list and its records are writable through it, as through the two below.
    StatInputs::Changed();
    const Slot* slot = SlotOf(_category);
    return slot ? slot->list : nullptr;
}

GRCaptainModule::Module GRCaptainModule::GetModuleData(CaptainModuleCategoryDef _category, int _index) {
    StatInputs::Changed();
    const Slot* slot = SlotOf(_category);
    if (!slot || _index < 0 || _index >= static_cast<int>(slot->list->size())) return nullptr;
    return (*slot->list)[static_cast<std::size_t>(_index)];
}

// Counts without calling StatInputs::Changed, since no writable record leaves this method.
int GRCaptainModule::GetModuleNum(CaptainModuleCategoryDef _category) {
    const Slot* slot = SlotOf(_category);
    return slot ? static_cast<int>(slot->list->size()) : 0;
}

// With nothing equipped the position is -1, which GetModuleData rejects, so the result is null.
// Going through GetModuleData also reports a stat change on a mere query.
GRCaptainModule::Module GRCaptainModule::GetEquipModule(CaptainModuleCategoryDef _category) {
    const Slot* slot = SlotOf(_category);
    return slot ? GetModuleData(_category, *slot->equipIndex) : nullptr;
}

// A known category with nothing equipped gives -1, while an unknown category gives 0.
int GRCaptainModule::GetEquipModuleIndex(CaptainModuleCategoryDef _category) {
    const Slot* slot = SlotOf(_category);
    return slot ? *slot->equipIndex : 0;
}

GRCaptainModule::Module GRCaptainModule::AddModule(CaptainModuleCategoryDef _category,
                                                   CaptainModuleRareDef _rare) {
    if (_category == CaptainModuleCategoryDef::Unknown)
        _category = static_cast<CaptainModuleCategoryDef>(engine::Random::RangeInclusive(1, 5));
    if (_rare == CaptainModuleRareDef::Unknown) {
        // Of the hundred values, 0 is Legend, 1 to 9 are Rare and 10 to 99 are Common, which makes
        // 1, 9 and 90 percent for an even draw.
        const int r = engine::Random::RangeInclusive(0, 99);
        _rare = r == 0   ? CaptainModuleRareDef::Legend
                : r < 10 ? CaptainModuleRareDef::Rare
                         : CaptainModuleRareDef::Common;
    }
    return AddOfRarity(_category, _rare);
}

GRCaptainModule::Module GRCaptainModule::AddOfRarity(CaptainModuleCategoryDef _category,
                                                     CaptainModuleRareDef _rare) {
    const Slot* slot = SlotOf(_category);
    if (!slot) return nullptr;
    const bool drawn = _rare == CaptainModuleRareDef::Legend || _rare == CaptainModuleRareDef::Rare ||
                       _rare == CaptainModuleRareDef::Common;
    // An empty pool gives the category's starting module, as any other rarity does.
    const GDCaptainModule::Data* row = drawn ? DrawFromPool(_category, _rare) : nullptr;
    // The starting module comes at level 1, whereas a drawn one gets a level based on the player's
    // highest stage.
    if (!row) return Add(_category, slot->zeroModule, 1);
    return Add(_category, row->typeName, ComputeModuleLevel());
}

GRCaptainModule::Module GRCaptainModule::AddModule(CaptainModuleCategoryDef _category,
                                                   CaptainModuleNameDef _typeName, int _level) {
    return Add(_category, _typeName, _level);
}

// Shared end of the AddModule overloads: makes room, creates the record, appends it, then counts
// and announces it. The event fires last, so its listeners find the module already in its list
// with a valid position.
GRCaptainModule::Module GRCaptainModule::Add(CaptainModuleCategoryDef _category,
                                             CaptainModuleNameDef _typeName, int _level) {
    const Slot* slot = SlotOf(_category);
    if (!slot) return nullptr;
    const zuGame::GDCommon* common = GamedataManager::GDCommon();
    // The limit covers all categories together. At most one module is scrapped per call, and the
    // new one is added even if nothing could be scrapped, so the total can pass the limit when the
    // rest are equipped or locked.
    if (common && GetAllModuleNum() >= common->captainModuleMaxNum()) ScrapModule(_category);
    Module module = CreateModule(_typeName, _level);
    // Read after the scrapping, which may have shortened this same list: with 12 records and one
    // scrapped, the new module gets position 11.
    module->listIndex = static_cast<int>(slot->list->size());
    slot->list->push_back(module);
    StatInputs::Changed();
    GRPlaylog::collectModuleNum(CountUp(GRPlaylog::collectModuleNum()));
    GameEvents::addModuleEvnet.Invoke(*module);
    return module;
}

// Tries the given category first, whatever its size. Other categories are asked only while they
// hold at least two modules, so this fallback never empties one. Returns false when nothing could
// be given up.
bool GRCaptainModule::ScrapModule(CaptainModuleCategoryDef _category) {
    if (!SlotOf(_category)) return false;
    if (ScrapFrom(_category)) return true;
    for (CaptainModuleCategoryDef other : kCategories)
        if (GetModuleNum(other) >= 2 && ScrapFrom(other)) return true;
    return false;
}

// Removes the lowest-scored module that is neither equipped nor locked. On equal scores the
// earlier one goes, because a later record must score strictly less to replace it.
bool GRCaptainModule::ScrapFrom(CaptainModuleCategoryDef _category) {
    const Slot* slot = SlotOf(_category);
    const ModuleList& list = *slot->list;
    int weakest = -1;
    int weakestScore = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const CaptainModuleAccessor& m = *list[i];
        if (m.equiping || m.locking || m.force_locking) continue;
        const CaptainModuleRareDef rare = RareOf(m);
        // The rarity bonus outweighs the level, so a Common module of level 80 (80) is scrapped
        // before a Rare one of level 3 (1003), and that before a Legend one of level 1 (10001).
        const int score = m.level + (rare == CaptainModuleRareDef::Rare ? 1000 : 0) +
                          (rare == CaptainModuleRareDef::Legend ? 10000 : 0);
        if (weakest < 0 || score < weakestScore) {
            weakest = static_cast<int>(i);
            weakestScore = score;
        }
    }
    if (weakest < 0) return false;
    RemoveAt(*slot, weakest);
    return true;
}

// Erases one record and repairs the positions behind it: removing position 2 while 5 is equipped
// moves the equip position to 4. The removed record must not be the equipped one, as the equip
// position would then keep pointing at its old place; both callers rule that out.
void GRCaptainModule::RemoveAt(const Slot& _slot, int _index) {
    ModuleList& list = *_slot.list;
    list.erase(list.begin() + _index);
    StatInputs::Changed();
    for (std::size_t p = static_cast<std::size_t>(_index); p < list.size(); ++p) {
        list[p]->listIndex = static_cast<int>(p);
        if (list[p]->equiping) *_slot.equipIndex = static_cast<int>(p);
    }
}

int GRCaptainModule::SellModule(CaptainModuleCategoryDef _category, const Module& _module) {
    return SlotOf(_category) ? Sell(_category, _module) : 0;
}

// Returns the batteries the sale is worth and leaves crediting them to the caller. A null,
// equipped or locked module stays and gives 0.
int GRCaptainModule::Sell(CaptainModuleCategoryDef _category, const Module& _module) {
    if (!_module || _module->equiping || _module->locking || _module->force_locking) return 0;
    const Slot* slot = SlotOf(_category);
    const ModuleList& list = *slot->list;
    // The module must be this list's own record at its position; anything else sells nothing.
    const int index = _module->listIndex;
    if (index < 0 || index >= static_cast<int>(list.size()) ||
        list[static_cast<std::size_t>(index)] != _module)
        return 0;
    // Priced before the removal, because the reference passed in may be an element of this very
    // list, and the erase would shift another record into it.
    const int price = GetSellModuleBatteryNum(*_module);
    RemoveAt(*slot, index);
    return price;
}

void GRCaptainModule::SellAllModule() {
    for (CaptainModuleCategoryDef category : kCategories) SellAll(category);
}

int GRCaptainModule::SellAll(CaptainModuleCategoryDef _category) {
    const ModuleList& list = *SlotOf(_category)->list;
    int total = 0;
    std::size_t i = 0;
    while (i < list.size()) {
        // A copy of the shared pointer, not a reference into the list, so it still names the sold
        // record after the list has shifted.
        const Module module = list[i];
        // The size shows whether a sale took place. The price cannot, since a module of unknown
        // rarity is removed for 0 batteries.
        const int before = static_cast<int>(list.size());
        total += Sell(_category, module);
        // A sale shifts the rest down, so the walk stays at the same position.
        if (static_cast<int>(list.size()) == before) ++i;
    }
    return total;
}

void GRCaptainModule::EquipModule(CaptainModuleCategoryDef _category, const Module& _module) {
    if (SlotOf(_category)) Equip(_category, _module);
}

// The record is picked by listIndex alone, so the module must come from this category's own list.
// The old module's flag is cleared before the new one is set; in the other order, equipping the
// module already worn would leave it unflagged.
void GRCaptainModule::Equip(CaptainModuleCategoryDef _category, const Module& _module) {
    const Slot* slot = SlotOf(_category);
    ModuleList& list = *slot->list;
    if (!_module || _module->listIndex < 0 || _module->listIndex >= static_cast<int>(list.size())) return;
    // With nothing equipped there is nothing to take off.
    if (Module current = GetModuleData(_category, *slot->equipIndex)) current->equiping = false;
    *slot->equipIndex = _module->listIndex;
    list[static_cast<std::size_t>(_module->listIndex)]->equiping = true;
    StatInputs::Changed();
}

bool GRCaptainModule::GetHaveNewModule(CaptainModuleCategoryDef _category) {
    const Slot* slot = SlotOf(_category);
    if (!slot) return false;
    return std::any_of(slot->list->begin(), slot->list->end(), [](const Module& m) { return m->is_new; });
}

int GRCaptainModule::GetAllModuleNum() {
    int total = 0;
    for (CaptainModuleCategoryDef category : kCategories) total += GetModuleNum(category);
    return total;
}

// Returns the first module not equipped, in category and then list order, or null if there is
// none. Locked modules count as well.
GRCaptainModule::Module GRCaptainModule::GetUnEquipModule() {
    for (CaptainModuleCategoryDef category : kCategories)
        for (const Module& m : *SlotOf(category)->list)
            if (!m->equiping) return m;
    return nullptr;
}

// Builds a record that belongs to no list yet, hence position -1 until Add assigns one. A level of
// -1 asks for a drawn level; any other is taken as given. The effect value is computed once here
// and stored, so changing the level later does not update it.
GRCaptainModule::Module GRCaptainModule::CreateModule(CaptainModuleNameDef _typeName, int _level) {
    auto module = std::make_shared<CaptainModuleAccessor>();
    module->typeName = _typeName;
    module->level = _level == -1 ? ComputeModuleLevel() : _level;
    module->is_new = true;
    module->showing = true;
    module->equiping = false;
    module->locking = false;
    module->force_locking = false;
    module->listIndex = -1;
    if (const GDCaptainModule::Data* row = RowOf(_typeName))
        module->effectValue = ModuleValue(*row, module->level);
    return module;
}

int GRCaptainModule::ComputeModuleLevel() {
    // Integer division adds one level per 25 stages: a highest stage of 260 gives 10, and the draw
    // makes that 8 to 11. Early stages can fall below the minimum, which the clamp catches.
    const int d = engine::Random::RangeInclusive(-2, 1);
    return std::clamp(GRPlaylog::maxStageNo() / 25 + d, kMinModuleLevel, kMaxModuleLevel);
}

// The scale moves in steps, not gradually: TypeA gives 1 below level 20, 15 from 40 to 59 and 35
// from 60. A growth type without a table leaves the value unscaled.
double GRCaptainModule::ComputeModuleGrowScale(CaptainModuleGrowType _type, int _level) {
    auto scaleOf = [_level](const auto& bands) {
        double scale = 1;
        for (const GrowData& band : bands)
            if (band.level <= _level) scale = band.totalAmount;
        return scale;
    };
    switch (_type) {
        case CaptainModuleGrowType::TypeA:
            return scaleOf(s_moduleGrowTableTypeA);
        case CaptainModuleGrowType::TypeB:
            return scaleOf(s_moduleGrowTableTypeB);
        default:
            return 1;
    }
}

int GRCaptainModule::GetSellModuleBatteryNum(const CaptainModuleAccessor& _module) {
    switch (RareOf(_module)) {
        case CaptainModuleRareDef::None:
        case CaptainModuleRareDef::Common:
            return 1;
        case CaptainModuleRareDef::Rare:
            return 2;
        case CaptainModuleRareDef::Legend:
            return 5;
        default:
            return 0;
    }
}

// A module without a table row gets the lowest grade, 1, the same as a Common one.
int GRCaptainModule::GetModuleGrade(const CaptainModuleAccessor& _module) {
    const GDCaptainModule::Data* row = RowOf(_module.typeName);
    return row ? GetModuleGrade(*row) : 1;
}

int GRCaptainModule::GetModuleGrade(const GDCaptainModule::Data& _data) {
    return _data.rare == CaptainModuleRareDef::Legend ? 3 : _data.rare == CaptainModuleRareDef::Rare ? 2 : 1;
}

// Runs the batch query with spans of length one over the two local values; the result is 0 if no
// equipped module has the effect.
double GRCaptainModule::GetEquipModuleEffect(CaptainModuleEffectDef _effectType) {
    double value = 0;
    GetEquipModuleEffects({&_effectType, 1}, {&value, 1});
    return value;
}

void GRCaptainModule::GetEquipModuleEffects(std::span<const CaptainModuleEffectDef> _effectTypes,
                                            std::span<double> _values) {
    // Asked many times a frame: one table look-up and no shared copies of the records.
    assert(_effectTypes.size() <= 32 && _values.size() == _effectTypes.size());
    std::fill(_values.begin(), _values.end(), 0.0);
    const zuGame::GDCaptainModule* table = GamedataManager::GDCaptainModule();
    if (!table) return;
    // One bit per requested effect, so three effects give binary 111. Shifting a 32-bit value by
    // 32 is undefined in C++, so the full set of 32 is written out separately.
    const std::uint32_t all = _effectTypes.size() == 32 ? ~0u : (1u << _effectTypes.size()) - 1;
    std::uint32_t found = 0;
    for (CaptainModuleCategoryDef category : kCategories) {
        const Slot& slot = *SlotOf(category);
        const int index = *slot.equipIndex;
        if (index < 0 || index >= static_cast<int>(slot.list->size())) continue;
        // Read straight from the list, because GetEquipModule would report a stat change on each
        // query.
        const CaptainModuleAccessor* equipped = (*slot.list)[static_cast<std::size_t>(index)].get();
        if (!equipped) continue;
        const GDCaptainModule::Data* row = table->GetData(equipped->typeName);
        if (!row) continue;
        // The first equipped module with an effect gives it.
        for (std::size_t i = 0; i < _effectTypes.size(); ++i) {
            if ((found >> i & 1u) || row->effect != _effectTypes[i]) continue;
            const double v = equipped->effectValue;
            // The category's hyper core adds its ratio on top: a value of 40 with a ratio of 0.25
            // becomes 50.
            _values[i] = v + v * GRHyperCore::ComputeHyperCoreEffectRatio(slot.hyperCore);
            found |= 1u << i;
        }
        // Once all requested effects are found, later categories cannot change the result.
        if (found == all) return;
    }
}

// Applies the same hyper core bonus as GetEquipModuleEffects to a value supplied by the caller, so
// a module need not be equipped to be evaluated. An unknown category returns the value unchanged.
double GRCaptainModule::GetEquipModuleEffectValue(double _effectValue, CaptainModuleCategoryDef _category) {
    const Slot* slot = SlotOf(_category);
    if (!slot) return _effectValue;
    return _effectValue * (1 + GRHyperCore::ComputeHyperCoreEffectRatio(slot->hyperCore));
}

double GRCaptainModule::GetEquipModuleEffectValue(const GDCaptainModule::Data& _data, int _level,
                                                  CaptainModuleCategoryDef _category) {
    return GetEquipModuleEffectValue(ModuleValue(_data, _level), _category);
}

}  // namespace zuGame
