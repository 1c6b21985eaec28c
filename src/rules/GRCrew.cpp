/*
 * Holds the crew's records and turns them into attack totals. BuildCrew moves a member from the
 * unjoined to the joined list; joining, levelling and taking a skill step change the record, pass
 * skill effects to GameUtility and then force LateUpdate, which works out each joined member's
 * attack and sums it by attack type. LateUpdate skips its work while its inputs are unchanged, so
 * code that writes to a record must raise StatInputs::Changed. ResetCrew empties the crew but
 * leaves the bonds and their ranking, and LoadData rebuilds the derived state from the saved
 * records.
 */
#include "rules/GRCrew.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "data/CaptainCommandDef.h"
#include "data/GDCommon.h"
#include "data/GDCrew.h"
#include "data/GDCrewGrow.h"
#include "data/GDCrewJoinCost.h"
#include "data/GDCrewMemory.h"
#include "data/GamedataManager.h"
#include "data/SoundDataID.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "framework/zuIconDatabase.h"
#include "rules/GRCaptain.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GameEvents.h"
#include "rules/GameUtility.h"
#include "rules/SavedValue.h"
#include "rules/StatInputs.h"
#include "rules/save/SDCrew.h"
#include "rules/services/StageServices.h"

namespace zuGame {
namespace {

// Answers -1 for a name outside the crew, so one test for a negative slot covers both ends of the
// range.
int SlotOf(CrewNameDef _name) {
    const int slot = static_cast<int>(_name) - 1;
    return slot >= 0 && slot < GRCrew::kCrewNum ? slot : -1;
}

// Without the growth table the scale is 0, which leaves a member's base attack at its level 1
// figure.
double GrowScaleOf(int _level) {
    const zuGame::GDCrewGrow* grow = GamedataManager::GDCrewGrow();
    return grow != nullptr ? grow->GetGrowScale(_level) : 0.0;
}

const GDCrew::Data* RowOf(CrewNameDef _name) {
    const zuGame::GDCrew* table = GamedataManager::GDCrew();
    return table != nullptr ? table->GetData(_name) : nullptr;
}

int CrewMaxLevel() {
    const zuGame::GDCommon* common = GamedataManager::GDCommon();
    return common != nullptr ? common->crewMaxLevel() : 0;
}

// The row is chosen by how many have joined so far, so the price changes as soon as the joined
// list grows.
const GDCrewJoinCost::Data* JoinCostRow() {
    const zuGame::GDCrewJoinCost* table = GamedataManager::GDCrewJoinCost();
    return table != nullptr ? table->GetData(GRCrew::joinedCrewNum()) : nullptr;
}

int ClampToInt(std::int64_t _value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(_value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A step that grants the member's own skill: the index points into the skill arrays of that
// member's row, so the same step gives different members different effects.
CrewSkillUnlockData SkillStep(int _unlockLevel, int _skillDataIndex) {
    return CrewSkillUnlockData(_unlockLevel, _skillDataIndex, false, "", "TL_UNLOCK_LEVEL", "", "", -1);
}

// A step that raises the member's own attack by a percentage instead of granting a skill, hence
// the skill index of -1.
CrewSkillUnlockData Awakening(int _unlockLevel, const char* _label, int _effectValue) {
    return CrewSkillUnlockData(_unlockLevel, -1, true, _label, _label, "TL_EFFECT_INFO_019",
                               "TL_EFFECT_VALUE_004", _effectValue);
}

// What the last recompute read: the stat inputs, the command's factor, and the record it raises
// (valid once one ran). A frame with the same key skips the recompute, whose result would be the same.
struct RecomputeKey {
    StatInputs::Key inputs;
    double factor = 0;
    // LateUpdate both reads and raises this record, so it belongs to the key: if it is changed
    // elsewhere, the next pass runs and raises it again where needed.
    double maxCrewAtk = 0;
    bool operator==(const RecomputeKey&) const = default;
};
RecomputeKey s_recomputed;
bool s_recomputedValid = false;

}  // namespace

// The steps must stay in ascending order of level, because UpdateCrewSkillEffect stops at the
// first one not yet passed. Saved records store positions in this list, so inserting or reordering
// steps would change what a saved index means.
const std::array<CrewSkillUnlockData, GRCrew::kSkillUnlockNum>& GRCrew::skillUnlockDatas() {
    static const std::array<CrewSkillUnlockData, kSkillUnlockNum> m_skillUnlockDatas{
        SkillStep(20, 0),
        SkillStep(40, 1),
        SkillStep(60, 2),
        SkillStep(100, 3),
        SkillStep(200, 4),
        SkillStep(300, 5),
        SkillStep(500, 6),
        SkillStep(700, 7),
        SkillStep(1000, 8),
        SkillStep(2000, 9),
        Awakening(3000, "TL_CREW_SKILL_AWAKENING_001", 500),
        Awakening(4000, "TL_CREW_SKILL_AWAKENING_002", 1000),
        Awakening(5000, "TL_CREW_SKILL_AWAKENING_003", 10000),
        Awakening(7000, "TL_CREW_SKILL_AWAKENING_004", 50000),
        Awakening(9000, "TL_CREW_SKILL_AWAKENING_005", 100000),
    };
    return m_skillUnlockDatas;
}

const bool GRCrew::s_resetRegistered = engine::RegisterStaticReset(&GRCrew::ResetStatics);

void GRCrew::ResetStatics() {
    StatInputs::Changed();
    // This leaves every slot without a record. RecordOf answers null until EnsureRecords has run.
    m_crewDatas = {};
    m_crewMemoryOrders = {};
    m_joinedCrewList.clear();
    m_unkownCrewList.clear();
    m_maxLevelCrewName = CrewNameDef::Unknown;
    m_maxMemoryCrewName = CrewNameDef::Unknown;
    m_crewMeleeDps = 0;
    m_crewRangedDps = 0;
    m_crewSpecialDps = 0;
    m_crewMeleeNum = 0;
    m_crewRangedNum = 0;
    m_crewSpecialNum = 0;
    m_totalMemoryLevel = 0;
    m_doneLateUpdate = false;
    m_inCrewMemoryOrders = {};
    // The totals were just zeroed, so a matching key must not let LateUpdate skip the pass that
    // refills them.
    s_recomputedValid = false;
}

void GRCrew::EnsureRecords() {
    for (auto& record : m_crewDatas) {
        // Existing records are kept, not replaced, so pointers to them held elsewhere stay
        // attached to the live data.
        if (!record) record = std::make_shared<CrewDataAccessor>();
    }
}

// ---- records ----

CrewDataAccessor* GRCrew::RecordOf(CrewNameDef _name) {
    const int slot = SlotOf(_name);
    return slot >= 0 ? m_crewDatas[slot].get() : nullptr;
}

const CrewDataAccessor* GRCrew::CrewData(CrewNameDef _name) {
    return RecordOf(_name);
}

CrewDataAccessor* GRCrew::GetCrewData(CrewNameDef _name) {
    // The caller may write through it.
    StatInputs::Changed();
    return RecordOf(_name);
}

int GRCrew::GetCrewLevel(CrewNameDef _name) {
    const CrewDataAccessor* record = RecordOf(_name);
    return record != nullptr ? record->level : 0;
}

int GRCrew::GetCrewMemoryLevel(CrewNameDef _name) {
    const CrewDataAccessor* record = RecordOf(_name);
    return record != nullptr ? record->memory : 0;
}

// The attack from the last recompute, with the friend bonus and the captain command's factor in
// it. CrewStatusAtk leaves both out.
double GRCrew::CrewAtk(CrewNameDef _name) {
    const CrewDataAccessor* record = RecordOf(_name);
    return record != nullptr ? record->atk : 0.0;
}

double GRCrew::CrewBaseAtk(CrewNameDef _name) {
    const CrewDataAccessor* record = RecordOf(_name);
    // The base attack reads the member's row, which only a joined member has.
    return record != nullptr && record->gdData != nullptr ? record->baseAtk() : 0.0;
}

double GRCrew::CrewStatusAtk(CrewNameDef _name) {
    const CrewDataAccessor* record = RecordOf(_name);
    return record != nullptr ? record->statusAtk : 0.0;
}

// ---- joining ----

double GRCrew::GetBuildCrewMineral() {
    const GDCrewJoinCost::Data* cost = JoinCostRow();
    // -1 marks a missing price row, not a price. CanBuildCrewMineral tests CanBuildCrew first,
    // since any amount of mineral would pass a comparison with -1.
    return cost != nullptr ? cost->needMineral : -1.0;
}

std::string GRCrew::GetStringBuildCrewMineral() {
    const GDCrewJoinCost::Data* cost = JoinCostRow();
    return cost != nullptr ? cost->strNeedMineral : std::string();
}

bool GRCrew::CanBuildCrew() {
    // Without a price row the join has no price to pay, and cannot be made.
    if (m_unkownCrewList.empty() || JoinCostRow() == nullptr) return false;
    // Before the first warp only as many members can join as the fixed order has entries;
    // afterwards the unjoined list is the limit.
    return GRPlaylog::useWarpNum() > 0 || joinedCrewNum() < kCrewNameOrderNum;
}

bool GRCrew::CanBuildCrewMineral() {
    return CanBuildCrew() && GRInventory::mineral() >= GetBuildCrewMineral();
}

// The unjoined list must not be empty, as the random pick indexes it; BuildCrew tests that
// beforehand.
CrewNameDef GRCrew::ChooseJoiningCrew() {
    const int joined = joinedCrewNum();
    if (GRPlaylog::useWarpNum() <= 0 && joined < kCrewNameOrderNum) {
        const CrewNameDef next = m_crewNameOrder[joined];
        if (std::find(m_unkownCrewList.begin(), m_unkownCrewList.end(), next) != m_unkownCrewList.end())
            return next;
    }
    // Beyond the fixed order (or when its entry has already joined) the choice is as after a warp.
    const int pick = engine::Random::RangeInclusive(0, static_cast<int>(m_unkownCrewList.size()) - 1);
    return m_unkownCrewList[pick];
}

// Everything that can fail is tested before the first change, so an Unknown result means that
// nobody joined and nothing was paid. Whether the player has enough mineral is left to the caller.
CrewNameDef GRCrew::BuildCrew() {
    if (m_unkownCrewList.empty()) return CrewNameDef::Unknown;
    const GDCrewJoinCost::Data* cost = JoinCostRow();
    if (cost == nullptr) {
        engine::Log::Warning("no crew join price for ", joinedCrewNum(), " joined members; nobody joins");
        return CrewNameDef::Unknown;
    }
    const CrewNameDef name = ChooseJoiningCrew();
    CrewDataAccessor* record = RecordOf(name);
    const GDCrew::Data* row = RowOf(name);
    if (record == nullptr || row == nullptr) {
        engine::Log::Error("crew member ", static_cast<int>(name), " has no record or row");
        return CrewNameDef::Unknown;
    }
    StageServices::Get().Play(SoundDataID::BuildCrewSE);
    // Taken for the count before the join. Once the list has grown, JoinCostRow answers the row of
    // the following member.
    const double price = cost->needMineral;
    StatInputs::Changed();

    record->level = row->initialLevelHigh ? cost->initialLevel_H : cost->initialLevel;
    record->gdData = row;
    record->growScale = GrowScaleOf(record->level);
    // Starting before the first step lets UpdateCrewSkillEffect grant what the starting level has
    // already passed: a member joining at level 50 gets the steps of levels 20 and 40.
    record->unlockSkillIndex = -1;
    record->awakingValue = 0;
    // A bond survives ResetCrew, so a returning member keeps its level and a first-time member
    // starts at 1.
    record->memory = std::max(1, record->memory);
    record->attackType = row->attackType;

    UpdateMaxCrewLevel(name, *record);
    m_joinedCrewList.push_back(name);
    std::erase(m_unkownCrewList, name);
    // Needs the level and the row set above; without a row it does nothing.
    UpdateCrewSkillEffect(name);
    PlaceInMemoryOrders(name);
    // The ranking is sorted by bond level, so its first place holds the highest.
    m_maxMemoryCrewName = m_crewMemoryOrders[0];
    GRPlaylog::maxCrewUnlockNum(std::max(GRPlaylog::maxCrewUnlockNum(), joinedCrewNum()));

    // The totals are brought up to date before the event, so its listeners can read figures that
    // include the new member.
    ForceLateUpdate();
    GameEvents::crewJoinedEvent.Invoke(name, false);
    GRInventory::SubMineral(price);
    return name;
}

void GRCrew::PlaceInMemoryOrders(CrewNameDef _name) {
    const int slot = SlotOf(_name);
    // ResetCrew leaves the ranking alone, so a member that joins again already has its place and
    // must not get a second one.
    if (slot < 0 || m_inCrewMemoryOrders[slot]) return;
    const auto empty = std::find(m_crewMemoryOrders.begin(), m_crewMemoryOrders.end(), CrewNameDef::Unknown);
    if (empty == m_crewMemoryOrders.end()) {
        engine::Log::Error("GRCrew: the bond ranking has no free place for member ", static_cast<int>(_name));
        return;
    }
    *empty = _name;
    // The new entry goes into the first free place, behind all ranked members, and climbs from
    // there to its rank.
    UpdatMemoryOrders(static_cast<int>(empty - m_crewMemoryOrders.begin()));
    m_inCrewMemoryOrders[slot] = true;
}

// ---- levelling ----

int GRCrew::LevelupNumFloor(CrewNameDef _name, int _num) {
    return LevelupNumFloor(GetCrewLevel(_name), _num);
}

int GRCrew::LevelupNumFloor(int _level, int _num) {
    // Never negative: a level-up never takes levels away.
    const std::int64_t left = static_cast<std::int64_t>(CrewMaxLevel()) - _level;
    return ClampToInt(std::clamp<std::int64_t>(_num, 0, std::max<std::int64_t>(0, left)));
}

double GRCrew::ComputeCrewLevelupMineralCost(CrewNameDef _name, int _num, bool _needFloor) {
    return ComputeCrewLevelupMineralCost(_name, GetCrewLevel(_name), _num, _needFloor);
}

double GRCrew::ComputeCrewLevelupMineralCost(CrewNameDef _name, int _level, int _num, bool _needFloor) {
    const GDCrew::Data* row = RowOf(_name);
    if (row == nullptr) return 0;
    // With _needFloor false the count is used as given, even past the maximum level.
    const int n = _needFloor ? LevelupNumFloor(_level, _num) : _num;
    // The sum of B x 1.062^k for k = L .. L+n-1.
    const double base = std::trunc(row->baseMoney);
    const double from = std::pow(1.062, _level);
    const double to = std::pow(1.062, static_cast<double>(_level) + n);
    // The closed form of the geometric sum, rounded once at the end. For a base of 100 at level 0
    // and two levels it is 100 x (1.127844 - 1) / 0.062 = 206.2, which gives 206, the same as 100
    // + 106.2.
    return std::nearbyint(base * (to - from) / 0.062);
}

void GRCrew::CrewLevelUp(CrewNameDef _name, int _num) {
    CrewDataAccessor* record = RecordOf(_name);
    if (record == nullptr || record->gdData == nullptr) {
        engine::Log::Error("crew member ", static_cast<int>(_name), " has not joined");
        return;
    }
    const int n = LevelupNumFloor(record->level, _num);
    // The price depends on the starting level, so it is worked out before the level rises. The
    // count is already limited, hence the false. A count of 0 costs 0.
    const double price = ComputeCrewLevelupMineralCost(_name, record->level, n, false);
    StatInputs::Changed();
    record->level += n;
    record->growScale = GrowScaleOf(record->level);
    UpdateCrewSkillEffect(_name);
    UpdateMaxCrewLevel(_name, *record);
    ForceLateUpdate();
    GRInventory::SubMineral(price);
}

// ---- skill steps ----

const CrewSkillUnlockData* GRCrew::GetCanCrewSkillUnlockData(CrewNameDef _name) {
    const CrewDataAccessor* record = RecordOf(_name);
    if (record == nullptr) return nullptr;
    const int next = std::max(-1, record->unlockSkillIndex) + 1;
    if (next >= kSkillUnlockNum) return nullptr;
    const CrewSkillUnlockData& step = skillUnlockDatas()[next];
    // Offered only at exactly the step's level. At level 20 the first step waits for the player;
    // at 21 UpdateCrewSkillEffect has granted it without asking.
    return step.unlockLevel == record->level ? &step : nullptr;
}

// Despite the question in its name this takes the waiting step: it applies the effect and moves
// the index on. Calling it again at the same level answers false, since the next step needs a
// higher level.
bool GRCrew::CanCrewSkillUnlockIndexAndSet(CrewNameDef _name) {
    const CrewSkillUnlockData* step = GetCanCrewSkillUnlockData(_name);
    CrewDataAccessor* record = RecordOf(_name);
    if (step == nullptr || record == nullptr || record->gdData == nullptr) return false;
    ApplySkillStep(*record, *step);
    ForceLateUpdate();
    record->unlockSkillIndex = std::max(-1, record->unlockSkillIndex) + 1;
    return true;
}

void GRCrew::UpdateCrewSkillEffect(CrewNameDef _name) {
    CrewDataAccessor* record = RecordOf(_name);
    if (record == nullptr || record->gdData == nullptr) return;
    // A step whose level equals the member's waits for the player.
    for (int step = std::max(-1, record->unlockSkillIndex) + 1; step < kSkillUnlockNum; ++step) {
        const CrewSkillUnlockData& data = skillUnlockDatas()[step];
        // Raised from level 19 to 45, a member gets the steps of 20 and 40, and the loop ends at
        // 60 with the index at 1. Raised to exactly 40, it gets only the first.
        if (data.unlockLevel >= record->level) break;
        ApplySkillStep(*record, data);
        record->unlockSkillIndex = step;
    }
}

// Adds to what is there, so each step must be applied once per member between two resets of the
// effects; applying it again would count it twice.
void GRCrew::ApplySkillStep(CrewDataAccessor& _record, const CrewSkillUnlockData& _step) {
    StatInputs::Changed();
    if (_step.awaking) {
        _record.awakingValue += _step.effectValue;
        return;
    }
    const GDCrew::Skill& skills = _record.gdData->skillInfo;
    const auto index = static_cast<std::size_t>(_step.skillDataIndex);
    // A step whose index lies outside the row's arrays grants nothing, yet the callers still count
    // it as taken.
    if (_step.skillDataIndex < 0 || index >= skills.skillEffectArray.size() ||
        index >= skills.valueArray.size())
        return;
    // Unlike an awakening, which stays on the record, a skill effect goes into totals shared by
    // the whole crew.
    GameUtility::AddCrewSkillEffect(skills.skillEffectArray[index], skills.valueArray[index]);
}

// ---- attack ----

double GRCrew::ComputeCrewBaseAtk(const GDCrew::Data* _data, int _level) {
    if (_data == nullptr) return 0;
    // Growth counts the levels above the first. With scale 2, base 10, growth 1.5 and level 5 this
    // is 2 x (10 + 1.5 x 4) = 32. The max keeps level 0 from lowering the base.
    return std::nearbyint(_data->baseScale *
                          (_data->baseDps + GrowScaleOf(_level) * std::max(0, _level - 1)));
}

int GRCrew::GetCrewDPSMemoryBonus(CrewNameDef _name) {
    return GetCrewDPSMemoryBonus(RecordOf(_name));
}

int GRCrew::GetCrewDPSMemoryBonus(const CrewDataAccessor* _data) {
    if (_data == nullptr || _data->memory <= 0) return 0;
    const zuGame::GDCrewMemory* table = GamedataManager::GDCrewMemory();
    // A missing table counts as a scale of 1, so the bond still gives 100 percent per level. Bond
    // level 5 at scale 2 gives 1000 percent.
    const std::int64_t scale = table != nullptr ? table->GetGrowScale(_data->memory) : 1;
    return ClampToInt(scale * _data->memory * 100);
}

namespace {

double TypeBonus(CrewAttackDef _type, double _melee, double _ranged, double _special) {
    switch (_type) {
        case CrewAttackDef::Special:
            return _special;
        case CrewAttackDef::Ranged:
            return _ranged;
        case CrewAttackDef::Melee:
            return _melee;
        default:
            return 0;
    }
}

double WithBonuses(double _base, double _typeBonus, const CrewDataAccessor& _data) {
    // The percentages are added together, not multiplied in turn. A base of 200 with 50 for the
    // type, 300 for the bond and 500 for the awakening gains 850 percent and ends at 1900.
    const double percent = _typeBonus + GRCrew::GetCrewDPSMemoryBonus(&_data) + _data.awakingValue;
    return std::nearbyint(_base + _base * (percent / 100));
}

}  // namespace

double GRCrew::ComputeCrewAtk(CrewDataAccessor* _data, int _level) {
    if (_data == nullptr || _data->gdData == nullptr) return 0;
    // A level of -1 stands for the member's current one. Whichever level is used, the result is
    // stored in statusAtk, so asking about another level leaves that level's figure in the record.
    const double base = _level == -1 ? _data->baseAtk() : _data->ComputeBaseAtk(_level);
    const GameUtility::CrewAtks atk = GameUtility::CrewAtkOfEachType();
    const double bonus = TypeBonus(_data->attackType, atk.melee, atk.ranged, atk.special);
    _data->statusAtk = WithBonuses(base, bonus, *_data);
    return _data->statusAtk;
}

// Takes the type bonuses from the caller, so LateUpdate gathers them once for a pass instead of
// once per member.
double GRCrew::ComputeCrewAtkFast(CrewNameDef _name, double _meleeBonus, double _rangedBonus,
                                  double _specialBonus) {
    CrewDataAccessor* record = RecordOf(_name);
    if (record == nullptr || record->gdData == nullptr) return 0;
    const double bonus = TypeBonus(record->attackType, _meleeBonus, _rangedBonus, _specialBonus);
    record->statusAtk = WithBonuses(record->baseAtk(), bonus, *record);
    return record->statusAtk;
}

// ---- bonds and highest members ----

int GRCrew::CrewMemoryLevelUp(CrewNameDef _name) {
    CrewDataAccessor* record = RecordOf(_name);
    if (record == nullptr) return 0;
    const zuGame::GDCommon* common = GamedataManager::GDCommon();
    // At the maximum, or without the common table to give one, the bond stays as it is and nothing
    // is taken.
    if (common == nullptr || record->memory >= common->crewMemoryMaxLevel()) return record->memory;
    // The ranking is not touched here; UpdatMemoryOrders moves a member whose bond has grown.
    record->memory += 1;
    StatInputs::Changed();
    GRInventory::SubMemory(1);
    GRPlaylog::totalMemoryLevelupNum(CountUp(GRPlaylog::totalMemoryLevelupNum()));
    // Ties go to the newer.
    if (m_maxMemoryCrewName == CrewNameDef::Unknown ||
        record->memory >= GetCrewMemoryLevel(m_maxMemoryCrewName))
        m_maxMemoryCrewName = _name;
    LateUpdate();
    return record->memory;
}

// Moves one entry up to its rank and tells whether it moved. The places above it must already be
// in order. With bond levels 5, 3, 3, the entry at slot 2 passes the equal one at slot 1 and stops
// below the 5.
bool GRCrew::UpdatMemoryOrders(int _slot) {
    if (_slot < 1 || _slot >= kCrewNum || m_crewMemoryOrders[_slot] == CrewNameDef::Unknown) return false;
    bool moved = false;
    // Equal levels move up, so the newest of a tie ranks first.
    for (int slot = _slot; slot > 0; --slot) {
        if (GetCrewMemoryLevel(m_crewMemoryOrders[slot]) < GetCrewMemoryLevel(m_crewMemoryOrders[slot - 1]))
            break;
        std::swap(m_crewMemoryOrders[slot], m_crewMemoryOrders[slot - 1]);
        moved = true;
    }
    return moved;
}

void GRCrew::UpdateMaxCrewLevel(CrewNameDef _name, const CrewDataAccessor& _data) {
    GRPlaylog::maxCrewLevel(std::max(GRPlaylog::maxCrewLevel(), _data.level));
    // Ties go to the newer.
    if (m_maxLevelCrewName == CrewNameDef::Unknown || _data.level >= GetCrewLevel(m_maxLevelCrewName))
        m_maxLevelCrewName = _name;
}

std::shared_ptr<engine::Sprite> GRCrew::HeadIconOf(CrewNameDef _name) {
    const GDCrew::Data* row = _name != CrewNameDef::Unknown ? RowOf(_name) : nullptr;
    return row != nullptr ? zuSystem::zuIconDatabase::GetIcon(row->headIcon) : nullptr;
}

std::shared_ptr<engine::Sprite> GRCrew::GetMaxCrewLevelHeadIcon() {
    return HeadIconOf(m_maxLevelCrewName);
}

// Answers the head icon of the member with the highest bond, not its name; null while there is
// none.
std::shared_ptr<engine::Sprite> GRCrew::GetCrewNameByMaxMemoryLevel() {
    return HeadIconOf(m_maxMemoryCrewName);
}

void GRCrew::SetCrewFriendValue(CrewNameDef _name, int _value) {
    CrewDataAccessor* record = RecordOf(_name);
    if (record == nullptr) return;
    // A percentage that LateUpdate adds on top of the other bonuses; 0 or less adds nothing.
    record->friendValue = _value;
    StatInputs::Changed();
}

// ---- recompute ----

void GRCrew::ForceLateUpdate() {
    // Cleared first, because LateUpdate would otherwise return at once. Set again afterwards, so
    // that the next LateUpdate call is passed over, having nothing new to do.
    m_doneLateUpdate = false;
    LateUpdate();
    m_doneLateUpdate = true;
}

void GRCrew::LateUpdate() {
    // The flag excuses a single call: it is used up here and the call after it works as usual.
    if (m_doneLateUpdate) {
        m_doneLateUpdate = false;
        return;
    }
    const double factor = GRCaptain::IsExecuteCaptainCommand(CaptainCommandDef::CaptainCmd_BusterCall)
                              ? GRCaptain::CaptainCommandEffectValue(CaptainCommandDef::CaptainCmd_BusterCall)
                              : 1.0;
    if (s_recomputedValid && s_recomputed == RecomputeKey{StatInputs::key(), factor, GRPlaylog::maxCrewAtk()})
        return;
    const auto [melee, ranged, special] = GameUtility::CrewAtkOfEachType();

    m_crewMeleeDps = m_crewRangedDps = m_crewSpecialDps = 0;
    m_crewMeleeNum = m_crewRangedNum = m_crewSpecialNum = 0;
    m_totalMemoryLevel = 0;

    for (CrewNameDef name : m_joinedCrewList) {
        CrewDataAccessor* record = RecordOf(name);
        if (record == nullptr) continue;
        double atk = ComputeCrewAtkFast(name, melee, ranged, special);
        // With 20 here an attack of 1000 becomes 1200. A command factor of 2 then makes the
        // member's own figure 2400, while the sums take 1200 and get the factor after the loop.
        if (record->friendValue > 0) atk += atk * (record->friendValue / 100.0);
        switch (record->attackType) {
            case CrewAttackDef::Melee:
                m_crewMeleeDps += atk;
                ++m_crewMeleeNum;
                break;
            case CrewAttackDef::Ranged:
                m_crewRangedDps += atk;
                ++m_crewRangedNum;
                break;
            case CrewAttackDef::Special:
                m_crewSpecialDps += atk;
                ++m_crewSpecialNum;
                break;
            // A member of no known attack type is in none of the three totals, though its own
            // attack and bond level still count below.
            default:
                break;
        }
        m_totalMemoryLevel = ClampToInt(static_cast<std::int64_t>(m_totalMemoryLevel) + record->memory);
        record->atk = std::nearbyint(factor * atk);
    }

    // The record is of the crew's own strength, without the command's factor.
    GRPlaylog::maxCrewAtk(
        std::max(GRPlaylog::maxCrewAtk(), m_crewMeleeDps + m_crewRangedDps + m_crewSpecialDps));
    // Each total is rounded from its unrounded sum, so it can differ slightly from the sum of the
    // members' rounded attacks.
    m_crewMeleeDps = std::nearbyint(factor * m_crewMeleeDps);
    m_crewRangedDps = std::nearbyint(factor * m_crewRangedDps);
    m_crewSpecialDps = std::nearbyint(factor * m_crewSpecialDps);
    // The key is built again because the attack record may just have risen. With the earlier value
    // the next frame would not match and would repeat the work.
    s_recomputed = {StatInputs::key(), factor, GRPlaylog::maxCrewAtk()};
    s_recomputedValid = true;
}

// ---- warp ----

void GRCrew::ResetCrew() {
    StatInputs::Changed();
    // The loop below clears records in place and skips empty slots, which would leave those
    // members out of the unjoined list.
    EnsureRecords();
    m_joinedCrewList.clear();
    m_unkownCrewList.clear();
    m_crewMeleeDps = m_crewRangedDps = m_crewSpecialDps = 0;
    m_crewMeleeNum = m_crewRangedNum = m_crewSpecialNum = 0;
    const zuGame::GDCrew* table = GamedataManager::GDCrew();
    const int rowCount = table != nullptr ? table->GetDataCount() : 0;
    for (int i = 0; i < rowCount; ++i) {
        const GDCrew::Data* row = table->GetData(i);
        CrewDataAccessor* record = row != nullptr ? RecordOf(row->nameType) : nullptr;
        if (record == nullptr) continue;
        record->level = 0;
        // A null row marks a member as not joined; levelling, skill steps and attack all test for
        // it. The bond level and friend value are left as they were.
        record->gdData = nullptr;
        record->growScale = 0;
        record->atk = 0;
        record->unlockSkillIndex = -1;
        record->awakingValue = 0;
        m_unkownCrewList.push_back(row->nameType);
    }
    // The joined list is empty, so the skill effects its members had added must go too, or they
    // would be counted again when the members rejoin.
    GameUtility::ResetCrewEffect();
}

// ---- load ----

void GRCrew::ResetLoadedState() {
    ResetStatics();
    // The crew-skill accumulators hold only what the joined members' steps added.
    GameUtility::ResetCrewEffect();
}

void GRCrew::LoadData(const SDCrew* _saveData) {
    ResetLoadedState();
    if (_saveData != nullptr) {
        _saveData->GetCrewDatas(m_crewDatas);
        _saveData->GetCrewOrderList(m_joinedCrewList);
        _saveData->GetCrewMemoryOrderList(m_crewMemoryOrders);
    }
    // A record without its crew array leaves slots empty; they start as a new game's.
    EnsureRecords();
    // Must follow EnsureRecords, as it dereferences every slot, and come before the checks below,
    // which rely on levels in range.
    ClampLoadedRecords();

    const zuGame::GDCrew* table = GamedataManager::GDCrew();
    // A joined entry without a member, a table row or a level, or a repeated one, would be counted
    // or joined twice: it is dropped.
    std::array<bool, kCrewNum> seen{};
    // Without a crew table no entry passes, so the list ends up empty. The last loop of this
    // method can therefore use the table and each record without testing them.
    std::erase_if(m_joinedCrewList, [&](CrewNameDef name) {
        const int slot = SlotOf(name);
        const bool valid = slot >= 0 && !seen[slot] && table != nullptr && table->GetData(name) != nullptr &&
                           m_crewDatas[slot]->level > 0;
        if (!valid) {
            engine::Log::Warning("save record SDCrew, field m_joinedCrewList: member ",
                                 static_cast<int>(name), " is unknown, repeated or at level 0; dropped");
            return true;
        }
        seen[slot] = true;
        return false;
    });

    const int rowCount = table != nullptr ? table->GetDataCount() : 0;
    int maxLevel = 0;
    int maxMemory = 0;
    for (int i = 0; i < rowCount; ++i) {
        const GDCrew::Data* row = table->GetData(i);
        const CrewDataAccessor* record = row != nullptr ? RecordOf(row->nameType) : nullptr;
        if (record == nullptr) continue;
        if (record->level <= 0) m_unkownCrewList.push_back(row->nameType);
        // A strict comparison: on equal levels the member first in the table is chosen, as the
        // save does not tell which was newer.
        if (record->level > maxLevel) {
            maxLevel = record->level;
            m_maxLevelCrewName = row->nameType;
        }
        if (record->memory > maxMemory) {
            maxMemory = record->memory;
            m_maxMemoryCrewName = row->nameType;
        }
    }

    // A member ranked twice would hold two places: the repeat is dropped and the rest move up. The
    // ranking ends at its first empty slot.
    std::size_t kept = 0;
    std::size_t end = 0;
    for (; end < m_crewMemoryOrders.size(); ++end) {
        const CrewNameDef name = m_crewMemoryOrders[end];
        const int slot = SlotOf(name);
        if (slot < 0) break;
        if (m_inCrewMemoryOrders[slot]) {
            engine::Log::Warning("save record SDCrew, field m_crewMemoryOrders[", end, "]: member ",
                                 static_cast<int>(name), " is repeated; dropped");
            continue;
        }
        m_inCrewMemoryOrders[slot] = true;
        m_crewMemoryOrders[kept++] = name;
    }
    std::fill(m_crewMemoryOrders.begin() + static_cast<std::ptrdiff_t>(kept),
              m_crewMemoryOrders.begin() + static_cast<std::ptrdiff_t>(end), CrewNameDef::Unknown);

    for (CrewNameDef name : m_joinedCrewList) {
        CrewDataAccessor& record = *RecordOf(name);
        // The row has to be set before InitializeCrewSkillEffect, which does nothing for a member
        // without one.
        record.gdData = table->GetData(name);
        record.growScale = GrowScaleOf(record.level);
        m_totalMemoryLevel = ClampToInt(static_cast<std::int64_t>(m_totalMemoryLevel) + record.memory);
        InitializeCrewSkillEffect(name);
    }
    // Raised once all of it is in, so that nothing summed halfway through stands.
    StatInputs::Changed();
}

void GRCrew::ClampLoadedRecords() {
    const zuGame::GDCommon* common = GamedataManager::GDCommon();
    // Without the common table the maxima are unknown, so only negative values are corrected.
    constexpr int kNoLimit = std::numeric_limits<int>::max();
    const int maxLevel = common != nullptr ? std::max(0, common->crewMaxLevel()) : kNoLimit;
    const int maxMemory = common != nullptr ? std::max(0, common->crewMemoryMaxLevel()) : kNoLimit;
    for (int slot = 0; slot < kCrewNum; ++slot) {
        CrewDataAccessor& record = *m_crewDatas[slot];
        record.level = ClampSaved(record.level, 0, maxLevel, "SDCrew", "m_crewDatas", slot, "m_level");
        record.memory = ClampSaved(record.memory, 0, maxMemory, "SDCrew", "m_crewDatas", slot, "m_memory");
        // -1 is a valid value here: no step taken yet.
        record.unlockSkillIndex = ClampSaved(record.unlockSkillIndex, -1, kSkillUnlockNum - 1, "SDCrew",
                                             "m_crewDatas", slot, "m_unlockSkillIndex");
    }
}

void GRCrew::InitializeCrewSkillEffect(CrewNameDef _name) {
    CrewDataAccessor* record = RecordOf(_name);
    if (record == nullptr || record->gdData == nullptr) return;
    record->attackType = record->gdData->attackType;
    // Replays the steps already taken to rebuild their effects, leaving the index alone: a saved
    // index of 2 applies steps 0, 1 and 2, and -1 applies none. A step still waiting for the
    // player goes on waiting after a load.
    const int last = std::min(record->unlockSkillIndex, kSkillUnlockNum - 1);
    for (int step = 0; step <= last; ++step) ApplySkillStep(*record, skillUnlockDatas()[step]);
}

}  // namespace zuGame
