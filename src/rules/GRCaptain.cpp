/*
 * Holds the captain's level, energy and command records as static state, and computes attack,
 * prices and costs from the game tables and the bonuses in GameUtility. LoadData copies and bounds
 * the saved values; PostLoadData must follow, since it sets the energy maximum and the cached base
 * attack. Each frame Update follows the maximum, runs the command timers and eases the drawn
 * energy. A command goes from its effect to its cool-down and then to ready, while FTL goes
 * through the warp menu instead and ends in a warp request.
 */
#include "rules/GRCaptain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "data/GDCaptainCommand.h"
#include "data/GDCaptainGrow.h"
#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "data/PerkEffectDef.h"
#include "data/SoundDataID.h"
#include "data/gValue.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "framework/zuGameTime.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GRPerk.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "rules/GameUtility.h"
#include "rules/SavedValue.h"
#include "rules/save/SDCaptain.h"
#include "rules/services/CharacterServices.h"
#include "rules/services/MenuServices.h"
#include "rules/services/StageServices.h"

namespace zuGame {

namespace {

using BuffType = CharacterServices::BuffType;

// Applied per Update call and not per second: a gap of 10 closes in 20 calls.
constexpr float kDrawEnergyStep = 0.5f;
// The floor of the interval that captainAtkSpeed returns, however strong the speed bonuses are.
constexpr float kMinAttackInterval = 0.15f;

// What a timed command shows and plays while it runs; the mother-ship strike has neither.
struct CommandPresentation {
    SoundDataID sound;
    BuffType buff;
};

// An empty result means there is no sound to play and no buff to switch, so callers skip both.
std::optional<CommandPresentation> PresentationOf(CaptainCommandDef _type) {
    switch (_type) {
        case CaptainCommandDef::CaptainCmd_Inspiration:
            return CommandPresentation{SoundDataID::CaptainCommandEffect002SE, BuffType::CAPTAIN_CRITICAL};
        case CaptainCommandDef::CaptainCmd_MineralDrop:
            return CommandPresentation{SoundDataID::CaptainCommandEffect003SE, BuffType::MINERAL_UP};
        case CaptainCommandDef::CaptainCmd_BlasterSafetyRelease:
            return CommandPresentation{SoundDataID::CaptainCommandEffect002SE, BuffType::CAPTAIN_ATK};
        case CaptainCommandDef::CaptainCmd_BusterCall:
            return CommandPresentation{SoundDataID::CaptainCommandEffect002SE, BuffType::CREW_ATK};
        case CaptainCommandDef::CaptainCmd_Jamming:
            return CommandPresentation{SoundDataID::CaptainCommandEffect004SE, BuffType::ENEMY_HP};
        default:
            return std::nullopt;
    }
}

// Slots count from 0 and commands from 1, as 0 is no command; GetCaptainCommandData does the
// reverse step.
CaptainCommandDef CommandOfSlot(int _slot) {
    return static_cast<CaptainCommandDef>(_slot + 1);
}

constexpr const char* kRecord = "SDCaptain";
constexpr const char* kCommands = "m_captainCommandDatas";

// The timed commands: every one but FTL.
constexpr int kTimedCommandNum = GRCaptain::COMMAND_FTL_ID;

// Null stands both for a table that is not there and for a command without a row, so callers need
// one test.
const GDCaptainCommand::Data* CommandRow(CaptainCommandDef _type) {
    const auto* table = GamedataManager::GDCaptainCommand();
    return table ? table->GetData(_type) : nullptr;
}

// A double truncated toward zero into the int range (NaN as 0).
int TruncToInt(double _value) {
    if (std::isnan(_value)) return 0;
    const double t = std::trunc(_value);
    // The bounds are tested before the cast, because converting a double outside the int range is
    // undefined behaviour.
    if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(t);
}

}  // namespace

const bool GRCaptain::s_resetRegistered = engine::RegisterStaticReset(&GRCaptain::ResetStatics);

// The command slots become empty, not zeroed, so GetCaptainCommandData returns null until the next
// load.
void GRCaptain::ResetStatics() {
    m_captainLevel = 1;
    m_captainCostumeIndex = 0;
    m_shipCostumeIndex = 0;
    m_energy = 1;
    for (auto& slot : m_commandLevelDatas) slot.reset();
    m_friendValue = 0;
    m_drawEnergy = 1;
    m_maxEnergy = 1;
    m_captainBaseDps = 0;
}

// ---- load ----

void GRCaptain::LoadData(const SDCaptain* _saveData) {
    // Without a record nothing is changed: the state from before the call stays.
    if (!_saveData) {
        engine::Log::Error("the save holds no captain record");
        return;
    }
    // What is not saved starts afresh, so a second load gives what the first gave.
    m_friendValue = 0;
    // A placeholder: the real maximum is worked out in PostLoadData, which is why the energy below
    // is not limited to a maximum yet.
    m_maxEnergy = 1;
    m_captainBaseDps = 0;

    const auto* common = GamedataManager::GDCommon();
    m_captainLevel = _saveData->captainLevel();
    if (common) {
        m_captainLevel =
            ClampSaved(m_captainLevel, 1, std::max(1, common->captainMaxLevel()), kRecord, "m_captainLevel");
    }
    m_captainCostumeIndex = _saveData->captainCostumeIndex();
    m_shipCostumeIndex = _saveData->shipCostumeIndex();
    m_energy = ClampSaved(_saveData->energy(), 0.0f, std::numeric_limits<float>::max(), kRecord, "m_energy");
    // The drawn value starts at the loaded energy, so the display does not sweep up after a load.
    m_drawEnergy = m_energy;
    for (int slot = 0; slot < COMMAND_NUM; ++slot) {
        auto data = std::make_unique<CaptainCommandAccessor>();
        _saveData->GetCaptainCommandData(CommandOfSlot(slot), *data);
        ClampLoadedCommand(slot, *data);
        m_commandLevelDatas[slot] = std::move(data);
    }
}

void GRCaptain::ClampLoadedCommand(int _slot, CaptainCommandAccessor& _data) {
    // The level indexes the command's level arrays, and the timers count down from the table's times.
    const GDCaptainCommand::Data* row = CommandRow(CommandOfSlot(_slot));
    // Without a row there is no known top level, so only negative levels are corrected.
    const int maxLevel = row ? std::max(0, row->maxLevel) : std::numeric_limits<int>::max();
    _data.level = ClampSaved(_data.level, 0, maxLevel, kRecord, kCommands, _slot, "m_level");
    const float maxFloat = std::numeric_limits<float>::max();
    _data.remainEffectTime =
        ClampSaved(_data.remainEffectTime, 0.0f, row ? std::max(0.0f, row->effectTime) : maxFloat, kRecord,
                   kCommands, _slot, "m_remainEffectTime");
    _data.remainCooldownTime =
        ClampSaved(_data.remainCooldownTime, 0.0f, row ? std::max(0.0f, row->coolDownTime) : maxFloat,
                   kRecord, kCommands, _slot, "m_remainCooldownTime");
}

// Runs after LoadData, as it needs the command levels and the saved energy. The command bonus is
// handed to GameUtility before the maximum is read, and the recovery comes after that because it
// is capped by the maximum.
void GRCaptain::PostLoadData() {
    const auto* common = GamedataManager::GDCommon();
    // The command bonus is rebuilt from the unlocked commands; FTL brings none.
    int commandBonus = 0;
    for (int slot = 0; slot < kTimedCommandNum; ++slot) {
        if (GetCaptainCommandLevel(CommandOfSlot(slot)) >= 1 && common) {
            commandBonus += common->addEnergyValueByUnlockCommand();
        }
    }
    GameUtility::energyMaxCaptainCommand(commandBonus);

    m_maxEnergy = static_cast<float>(GameUtility::EnergyMax());
    if (!IsFullEnergy() && common) {
        const double away = (zuSystem::zuGameTime::GameTime() - GRPlaylog::lastGameTime()).TotalSeconds();
        const float period = common->baseEnergyRecoverSecond();
        // A zero or negative period would make the division below meaningless, so it gives no
        // recovery.
        if (period > 0) {
            // Only whole periods count: 150 seconds away with a period of 60 gives 2, and the
            // remaining 30 seconds are lost. A clock that was set back gives a negative number,
            // which the test below turns away.
            const int periods = TruncToInt(away / static_cast<double>(period));
            if (periods >= 1) RecoveryEnergy(static_cast<float>(periods) * GameUtility::EnergyRecover());
        }
    }
    UpdateCaptainBaseDps();
}

// ---- per frame ----

void GRCaptain::Update(float _deltaTime) {
    // The maximum is followed first and the drawn value moves last, so it heads for the energy as
    // this frame leaves it.
    FollowEnergyMax();
    UpdateCommandTimers(_deltaTime);
    EaseDrawEnergy();
}

void GRCaptain::FollowEnergyMax() {
    const float max = static_cast<float>(GameUtility::EnergyMax());
    // An exact float comparison is enough, as both sides are the same conversion of EnergyMax.
    if (max == m_maxEnergy) return;
    // A rise is granted as energy; a fall fills the energy up to the new maximum.
    m_energy = max > m_maxEnergy ? std::min(m_energy + (max - m_maxEnergy), max) : max;
    // Stored only now, since the line above needs the old maximum for the difference. From 100 to
    // 120, an energy of 30 becomes 50; from 120 to 100, it becomes 100.
    m_maxEnergy = max;
}

void GRCaptain::UpdateCommandTimers(float _deltaTime) {
    // The perk speeds up the cool-down only: 30 seconds pass in 15, while a running effect keeps
    // its normal length.
    const float coolDownDelta =
        GRPerk::IsUsingPerkEffectType(PerkEffectDef::CaptainCommandCoolDown) ? 2 * _deltaTime : _deltaTime;
    for (int slot = 0; slot < kTimedCommandNum; ++slot) {
        CaptainCommandAccessor* data = m_commandLevelDatas[slot].get();
        if (!data) continue;
        const CaptainCommandDef type = CommandOfSlot(slot);
        // Effect and cool-down exclude each other, and the cool-down first counts in the call
        // after the one that ended the effect.
        if (data->executeCommand) {
            data->remainEffectTime = std::max(0.0f, data->remainEffectTime - _deltaTime);
            if (data->remainEffectTime <= 0) {
                if (const auto presentation = PresentationOf(type)) {
                    CharacterServices::Get().DisableBuff(presentation->buff);
                }
                data->executeCommand = false;
                data->executeCoolDown = true;
                // Read when the effect ends, so a cool-down bonus gained while the command was
                // running still counts.
                data->remainCooldownTime = CaptainCommandCoolDownTime(type);
            }
        } else if (data->executeCoolDown) {
            data->remainCooldownTime = std::max(0.0f, data->remainCooldownTime - coolDownDelta);
            if (data->remainCooldownTime <= 0) {
                data->executeCoolDown = false;
                // Raised at the end of the cool-down, not of the effect, and after the flag is
                // cleared, so listeners find the command ready.
                GameEvents::endCaptaiCommandEvent.Invoke(type);
            }
        }
    }
}

void GRCaptain::EaseDrawEnergy() {
    if (m_drawEnergy == m_energy) return;
    // The min and max stop the step at the target: 9.8 moving to 10 lands on 10 and not on 10.3.
    // That lets the equality test above end the easing.
    m_drawEnergy = m_drawEnergy < m_energy ? std::min(m_drawEnergy + kDrawEnergyStep, m_energy)
                                           : std::max(m_drawEnergy - kDrawEnergyStep, m_energy);
}

// ---- level ----

void GRCaptain::UpdateCaptainBaseDps() {
    m_captainBaseDps = ComputeCaptainBaseAtk(m_captainLevel);
}

// Raises the level by up to the given steps and pays for the steps really taken. At level 98 of
// 100, a request for 10 buys 2. The wallet is not tested here; CanCaptainLevelupMineral is the
// test for that.
void GRCaptain::CaptainLevelUp(int _addLevel) {
    const auto* common = GamedataManager::GDCommon();
    // Without the table the present level counts as the top, so nothing is bought.
    const int maxLevel = common ? common->captainMaxLevel() : m_captainLevel;
    // Never below 0 levels: a negative step would sell levels back below 1.
    const int add = std::clamp(_addLevel, 0, std::max(0, maxLevel - m_captainLevel));
    // The price starts from the current level, so it has to be taken before the level is raised.
    const double price = ComputeCaptainLevelupMineralCost(add);
    m_captainLevel += add;
    UpdateCaptainBaseDps();
    // The play log keeps the highest level ever reached, so ResetCaptainLevel does not lower it.
    GRPlaylog::maxCaptainLevel(std::max(m_captainLevel, GRPlaylog::maxCaptainLevel()));
    GRInventory::SubMineral(price);
}

void GRCaptain::ResetCaptainLevel() {
    m_captainLevel = 1;
    UpdateCaptainBaseDps();
}

bool GRCaptain::CanCaptainLevelupMineral(int _addLevel) {
    return GRInventory::mineral() >= ComputeCaptainLevelupMineralCost(m_captainLevel, _addLevel);
}

double GRCaptain::ComputeCaptainLevelupMineralCost(int _addLevel) {
    return ComputeCaptainLevelupMineralCost(m_captainLevel, _addLevel);
}

double GRCaptain::ComputeCaptainLevelupMineralCost(int _captainLevel, int _addLevel) {
    // The first run's first two levels are cheap.
    if (GRPlaylog::useWarpNum() == 0 && _addLevel == 1) {
        // These prices hold for single steps only: two levels bought at once from level 1 go
        // through the formula below and cost 20.
        if (_captainLevel == 1) return 2;
        if (_captainLevel == 2) return 5;
    }
    const auto* common = GamedataManager::GDCommon();
    if (!common) return 0;
    // No negative step: asking for fewer than no levels costs nothing.
    const int steps = std::max(0, std::min(common->captainMaxLevel() - _captainLevel, _addLevel));
    // Reached at the top level as well, where no step is left to pay for.
    if (steps == 0) return 0;
    // The sum of 9 x 1.062^k for k = L .. L+m-1.
    const double price =
        (std::pow(1.062, _captainLevel + steps) - std::pow(1.062, _captainLevel)) * 9 / 0.062;
    // One step from level 3 costs 9 x 1.062^3 = 10.78, which is rounded to 11. The closed form
    // avoids a loop over the levels, and only the total is rounded.
    return std::nearbyint(price);
}

// ---- attack ----

double GRCaptain::ComputeCaptainBaseAtk(int _level) {
    const auto* grow = GamedataManager::GDCaptainGrow();
    return grow ? _level * grow->GetGrowScale(_level) : 0;
}

double GRCaptain::ComputeCaptainAtk(int _level) {
    const double base = ComputeCaptainBaseAtk(_level);
    return std::nearbyint(base + base * GameUtility::CaptainAtkRatio());
}

std::string GRCaptain::GetCaptainBaseAtkString() {
    return gValue::Parse(m_captainBaseDps, "F2");
}

// The bonuses multiply one after another and are rounded once at the end. A base of 100 with a
// ratio of 0.5 gives 150, a friend value of 20 makes it 180, a blaster release value of 3 makes it
// 540, and the double-damage perk 1080. With the flag set, the result stops at 180.
double GRCaptain::captainAtk(bool _ignorePerkAndCmd) {
    double atk = m_captainBaseDps;
    atk = atk + atk * GameUtility::CaptainAtkRatio();
    if (m_friendValue > 0) atk = atk + atk * (m_friendValue / 100.0);
    if (!_ignorePerkAndCmd) {
        if (IsExecuteCaptainCommand(CaptainCommandDef::CaptainCmd_BlasterSafetyRelease)) {
            atk = atk * CaptainCommandEffectValue(CaptainCommandDef::CaptainCmd_BlasterSafetyRelease);
        }
        if (GRPerk::IsUsingPerkEffectType(PerkEffectDef::DoubleDamage)) atk = atk + atk;
    }
    return std::nearbyint(atk);
}

namespace {

// Half the captain's attack and half the crew's, times 1.2, then the ratio on top: 200 and 100
// give 150, then 180, and a ratio of 0.5 makes it 270. The captain's part includes a running
// command and perk.
double ComboAtk(double _crewAverage, double _comboRatio) {
    double atk = (GRCaptain::captainAtk(false) * 0.5 + _crewAverage * 0.5) * 1.2;
    atk = atk + atk * _comboRatio;
    return std::nearbyint(atk);
}

}  // namespace

double GRCaptain::crewComboMeleeAtk() {
    return ComboAtk(GRCrew::crewComboMeleeAtk(), GameUtility::CrewComboMeleeAtkRatio());
}

double GRCaptain::crewComboRangedAtk() {
    return ComboAtk(GRCrew::crewComboRangedAtk(), GameUtility::CrewComboRangedAtkRatio());
}

double GRCaptain::crewComboSpecialAtk() {
    return ComboAtk(GRCrew::crewComboSpecialAtk(), GameUtility::CrewComboSpeciaAtkRatio());
}

// The result is an interval, so smaller means faster. A base of 0.3 with a ratio of 0.2 gives
// 0.24, the perk halves it to 0.12, and the floor lifts it to 0.15.
float GRCaptain::captainAtkSpeed() {
    const auto* common = GamedataManager::GDCommon();
    float interval = common ? common->captainBaseAttackPerSecond() : 0.0f;
    interval = interval - interval * GameUtility::CaptainAtkSpeedRatio();
    if (GRPerk::IsUsingPerkEffectType(PerkEffectDef::AttackSpeed)) interval = interval + interval * -0.5f;
    return std::max(kMinAttackInterval, interval);
}

bool GRCaptain::CheckCritical() {
    // The chance is a percentage with one decimal: the roll is in tenths of a percent.
    const int draw = engine::Random::RangeInclusive(0, 999);
    // A chance of 12.5 becomes 125, so the draws 0 to 124 hit, 125 out of 1000. The strict
    // comparison means that a chance of 0 never hits.
    return draw < TruncToInt(GameUtility::CaptainCriticalChance() * 10);
}

double GRCaptain::ComputeCriticalDamage(double _damage) {
    const auto* common = GamedataManager::GDCommon();
    const double factor = common ? common->baseCriticalDamage() : 1;
    // The bonus applies to the already multiplied damage: a factor of 2, a damage of 100 and a
    // ratio of 0.5 give 200 + 100 = 300.
    return factor * _damage + factor * _damage * GameUtility::CaptainCriticalAtkRatio();
}

// ---- energy ----

void GRCaptain::RecoveryEnergy(float _recover) {
    // Capped by the stored maximum, so that value has to be up to date before energy is given.
    m_energy = std::min(m_maxEnergy, m_energy + _recover);
}

void GRCaptain::FullRecoveryEnergy() {
    m_energy = m_maxEnergy;
}

bool GRCaptain::IsFullEnergy() {
    // Exact equality works because a capped recovery assigns the maximum itself.
    return m_energy == m_maxEnergy;
}

// Reads the maximum afresh and sets all three values together, so neither FollowEnergyMax nor the
// easing has a difference left to work on.
void GRCaptain::ResetEnergy() {
    m_maxEnergy = static_cast<float>(GameUtility::EnergyMax());
    m_drawEnergy = m_maxEnergy;
    m_energy = m_maxEnergy;
}

// ---- command records and levels ----

CaptainCommandAccessor* GRCaptain::GetCaptainCommandData(CaptainCommandDef _type) {
    const int slot = static_cast<int>(_type) - 1;
    if (slot < 0 || slot >= COMMAND_NUM) return nullptr;
    return m_commandLevelDatas[slot].get();
}

// Level 0 means locked, and a missing record reads the same way.
int GRCaptain::GetCaptainCommandLevel(CaptainCommandDef _type) {
    const CaptainCommandAccessor* data = GetCaptainCommandData(_type);
    return data ? data->level : 0;
}

bool GRCaptain::IsExecuteCaptainCommand(CaptainCommandDef _type) {
    const CaptainCommandAccessor* data = GetCaptainCommandData(_type);
    return data && data->executeCommand;
}

bool GRCaptain::IsUnlockCaptainCommand() {
    for (int slot = 0; slot < COMMAND_NUM; ++slot) {
        if (GetCaptainCommandLevel(CommandOfSlot(slot)) > 0) return true;
    }
    return false;
}

bool GRCaptain::CanUnlockCaptainCommand(CaptainCommandDef _type) {
    const GDCaptainCommand::Data* row = CommandRow(_type);
    if (!row) return false;
    // FTL's price of -1 is always covered: it ignores the wallet.
    return m_captainLevel >= row->unlockLevel &&
           GRInventory::mineral() >= ComputeCaptainCommandLevelupMineralCost(_type, 1);
}

// The lowest slot wins when several commands qualify; Unknown means none does.
CaptainCommandDef GRCaptain::CanUnlockCaptainCommand() {
    for (int slot = 0; slot < COMMAND_NUM; ++slot) {
        if (CanUnlockCaptainCommand(CommandOfSlot(slot))) return CommandOfSlot(slot);
    }
    return CaptainCommandDef::Unknown;
}

double GRCaptain::ComputeCaptainCommandLevelupMineralCost(CaptainCommandDef _type, int _addLevel) {
    if (_type == CaptainCommandDef::CaptainCmd_FTL) return -1;
    const GDCaptainCommand::Data* row = CommandRow(_type);
    if (!row) return 0;
    const int level = GetCaptainCommandLevel(_type);
    const int steps = std::min(row->maxLevel - level, _addLevel);
    // Nothing to pay at the top level or for a request of zero or fewer levels.
    if (steps <= 0) return 0;
    // Added from the highest new level down; bounded by the array actually read.
    const int top = std::min(level + steps, static_cast<int>(row->moneyArray.size()));
    double price = 0;
    // Element n-1 holds the price of reaching level n: from level 2 with three steps, the elements
    // 4, 3 and 2 are added.
    for (int newLevel = top; newLevel > level; --newLevel) price += row->moneyArray[newLevel - 1];
    return price;
}

void GRCaptain::CaptainCommandLevellUp(CaptainCommandDef _type, int _addLevel) {
    CaptainCommandAccessor* data = GetCaptainCommandData(_type);
    const GDCaptainCommand::Data* row = CommandRow(_type);
    if (!data || !row) {
        engine::Log::Error("no captain command ", static_cast<int>(_type));
        return;
    }
    // Taken before the level changes, since the price counts from the current level.
    const double price = ComputeCaptainCommandLevelupMineralCost(_type, _addLevel);
    // The step stops at the row's top level, and a negative request leaves the level alone.
    data->level += std::max(0, std::min(row->maxLevel - data->level, _addLevel));
    // FTL is free: its -1 means no price, not a refund.
    if (_type != CaptainCommandDef::CaptainCmd_FTL) GRInventory::SubMineral(price);
    // Sent last, so listeners see the new level and the wallet after payment.
    GameEvents::captaiCommandLevelUpEvent.Invoke(_type, data->level);
}

// ---- table values ----

float GRCaptain::CaptainCommandEffectTime(CaptainCommandDef _type) {
    const GDCaptainCommand::Data* row = CommandRow(_type);
    return row ? CaptainCommandEffectTime(*row) : 0.0f;
}

float GRCaptain::CaptainCommandEffectTime(const GDCaptainCommand::Data& _data) {
    return _data.effectTime;
}

float GRCaptain::CaptainCommandCoolDownTime(CaptainCommandDef _type) {
    const GDCaptainCommand::Data* row = CommandRow(_type);
    return row ? CaptainCommandCoolDownTime(*row) : 0.0f;
}

float GRCaptain::CaptainCommandCoolDownTime(const GDCaptainCommand::Data& _data) {
    // The bonus is a time taken off, not a ratio: 60 with a bonus of 15 gives 45, and a larger
    // bonus stops at 0.
    return std::max(0.0f, _data.coolDownTime - GameUtility::CaptainCmdCoolDownTime());
}

double GRCaptain::CaptainCommandEffectValue(CaptainCommandDef _type) {
    return CaptainCommandEffectValue(_type, GetCaptainCommandLevel(_type));
}

double GRCaptain::CaptainCommandEffectValue(CaptainCommandDef _type, int _level) {
    const GDCaptainCommand::Data* row = CommandRow(_type);
    return row ? CaptainCommandEffectValue(*row, _level) : 0;
}

double GRCaptain::CaptainCommandEffectValue(const GDCaptainCommand::Data& _data, int _level) {
    // Level n reads element n-1, so a locked command at level 0 has no value, nor does a level
    // past the array.
    if (_level < 1 || _level > static_cast<int>(_data.valueArray.size())) return 0;
    double value = _data.valueArray[_level - 1];
    if (_data.type == CaptainCommandDef::CaptainCmd_MineralDrop) {
        // Only the mineral drop has its own bonus: a value of 50 with a ratio of 0.2 becomes 60.
        value = value + value * GameUtility::CaptainCommandMineralDropBonusRatio();
    }
    return value;
}

// For commands whose value is a percentage: 50 becomes 0.5.
double GRCaptain::CaptainCommandEffectRatio(CaptainCommandDef _type) {
    return CaptainCommandEffectValue(_type) / 100.0;
}

int GRCaptain::CaptainCommandNeedEnergy(CaptainCommandDef _type) {
    return CaptainCommandNeedEnergy(_type, GetCaptainCommandLevel(_type));
}

int GRCaptain::CaptainCommandNeedEnergy(CaptainCommandDef _type, int _level) {
    const GDCaptainCommand::Data* row = CommandRow(_type);
    return row ? CaptainCommandNeedEnergy(*row, _level) : 0;
}

int GRCaptain::CaptainCommandNeedEnergy(const GDCaptainCommand::Data& _data, int _level) {
    if (_level < 1 || _level > static_cast<int>(_data.spArray.size())) return 0;
    // The hyper core's term is normally negative; a command never pays back energy.
    const double cost = static_cast<double>(_data.spArray[_level - 1]) +
                        TruncToInt(GameUtility::CaptainCmdEnergyCost(_data.type));
    // A table cost of 30 with a term of -5 gives 25, and 10 with -15 gives 0. Adding as double
    // keeps the sum from overflowing an int before it is bounded.
    return std::max(0, TruncToInt(cost));
}

// ---- execution ----

void GRCaptain::ExecuteCaptainCommand(CaptainCommandDef _type) {
    if (_type == CaptainCommandDef::CaptainCmd_FTL) {
        // While the stage is changing, the request is dropped, not queued.
        if (StageServices::Get().isStageChange()) return;
        MenuServices::Get().ShowWarpMenu(&GRCaptain::SelectCommandWarpResult);
        return;
    }
    CaptainCommandAccessor* data = GetCaptainCommandData(_type);
    if (!data) {
        engine::Log::Error("no captain command ", static_cast<int>(_type));
        return;
    }
    GRPlaylog::useCaptainCommandNum(CountUp(GRPlaylog::useCaptainCommandNum()));
    data->executeCommand = true;
    // A cool-down left over from before is wiped; the new one starts when UpdateCommandTimers runs
    // the effect out.
    data->executeCoolDown = false;
    data->remainEffectTime = CaptainCommandEffectTime(_type);
    data->remainCooldownTime = 0;
    if (const auto presentation = PresentationOf(_type)) {
        StageServices::Get().Play(presentation->sound);
        CharacterServices::Get().EnableBuff(presentation->buff, true);
    }
    // Only the real energy drops at once; the drawn value follows step by step in EaseDrawEnergy.
    m_energy = m_energy - static_cast<float>(CaptainCommandNeedEnergy(_type));
    GameEvents::beginCaptaiCommandEvent.Invoke(_type);
}

// The warp menu's answer. A refusal leaves everything as it was, so the use is counted only after
// a yes.
void GRCaptain::SelectCommandWarpResult(bool _result) {
    if (!_result) return;
    // Sent before the warp is counted, so its listeners still read the old number of warps.
    GameEvents::beginCaptaiCommandEvent.Invoke(CaptainCommandDef::CaptainCmd_FTL);
    GRPlaylog::useWarpNum(CountUp(GRPlaylog::useWarpNum()));
    // The integer division comes first, so only full hundreds count: stage 257 gives 20, and a
    // stage below 100 gives 0, which is raised to 1.
    const int warpStage = std::max(1, (GRStage::stageNo() / 100) * 10);
    GameEvents::requestWarpEvent.Invoke(warpStage, GRStage::ComputeWarpCircuitNum(-1));
}

void GRCaptain::ResetAllCaptainCommand() {
    for (int slot = 0; slot < COMMAND_NUM; ++slot) {
        CaptainCommandAccessor* data = m_commandLevelDatas[slot].get();
        if (!data) continue;
        // The buff is switched off before the record is reset, because this flag is what tells
        // that the command is still running.
        if (data->executeCommand) {
            if (const auto presentation = PresentationOf(CommandOfSlot(slot))) {
                CharacterServices::Get().DisableBuff(presentation->buff);
            }
        }
        data->Reset();
    }
    // With the commands reset their energy bonus goes too; m_maxEnergy takes up the change at the
    // next Update or ResetEnergy.
    GameUtility::energyMaxCaptainCommand(0);
}

}  // namespace zuGame
