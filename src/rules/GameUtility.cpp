/*
 * Adds up the player's effective stats from crew skills, captain skills, equipped modules, hyper
 * cores, perks and running commands, and also runs the play clock and a few 2D geometry helpers.
 * Crew skill effects are pushed in through ResetCrewEffect and AddCrewSkillEffect and kept in
 * static counters; the other sources are asked when a stat is read. Most stats are sums of
 * percentage points, and the matching Ratio method divides by 100. Sums that are read very often
 * are cached and redone when StatInputs reports a new key, so code that changes a counter must
 * call StatInputs::Changed. StartGame has to run before the clock and the movement range mean
 * anything.
 */
#include "rules/GameUtility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>

#include "data/CaptainModuleEffectDef.h"
#include "data/CaptainSkillEffectDef.h"
#include "data/GDCaptainMemory.h"
#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "data/HyperCoreTypeDef.h"
#include "data/PerkEffectDef.h"
#include "data/Rounding.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "engine/device/ApplicationInfo.h"
#include "framework/zuSafeAreaScreen.h"
#include "rules/GRCaptain.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRCrew.h"
#include "rules/GRHyperCore.h"
#include "rules/GRPerk.h"
#include "rules/StatInputs.h"
#include "rules/services/StageServices.h"

namespace zuGame {
namespace {

// The short helpers from here on keep the stat formulas readable as plain sums, one term for each
// source.
double CS(CaptainSkillEffectDef _type) {
    return GRCaptainSkill::GetSkillEffectValue(_type);
}
double MOD(CaptainModuleEffectDef _type) {
    return GRCaptainModule::GetEquipModuleEffect(_type);
}
double HC(HyperCoreTypeDef _type) {
    return GRHyperCore::ComputeHyperCoreEffectValue(_type);
}
double HCT() {
    return GRHyperCore::ComputeHyperCoreTotalDamageValue();
}

// Toward zero, clamped first: a cast of an out-of-range double is undefined.
int TruncToInt(double _v) {
    // NaN has to be caught first: its comparisons are all false, so clamp would hand it through
    // unchanged and the cast would be undefined.
    if (std::isnan(_v)) return 0;
    // Both int limits can be held exactly by a double, so a clamped value still fits after the
    // cast. For example 7.9 gives 7, -7.9 gives -7 and 1e12 gives 2147483647.
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(std::clamp(_v, lo, hi)));
}

// Whether a command's effect runs, and then its current effect value.
double RunningCommandValue(CaptainCommandDef _type) {
    // The value is asked for only while the command runs. Otherwise the result is 0, which leaves
    // a sum unchanged.
    return GRCaptain::IsExecuteCaptainCommand(_type) ? GRCaptain::CaptainCommandEffectValue(_type) : 0.0;
}

// May be null, so each caller tests it and counts the base value as 0 in that case.
const GDCommon* Common() {
    return GamedataManager::GDCommon();
}

// Seconds east of UTC of the device's local time now.
long LocalUtcOffsetSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own buffer rather than a shared one, and tm_gmtoff already
    // includes daylight saving time. If the conversion fails the offset is 0, which amounts to
    // UTC.
    return localtime_r(&now, &local) != nullptr ? local.tm_gmtoff : 0;
}

}  // namespace

// The flag exists for its initialiser, which registers ResetStatics while the program's statics
// are being set up.
const bool GameUtility::s_resetRegistered = engine::RegisterStaticReset(&GameUtility::ResetStatics);

// The cached sums are function-local statics and cannot be cleared from here. They go stale
// through the StatInputs::Changed call inside ResetCrewEffect.
void GameUtility::ResetStatics() {
    s_elaspedTime.reset();
    s_characterMoveRnageMin = {};
    s_characterMoveRnageMax = {};
    ResetCrewEffect();
    m_energyMax_CaptainCommand = 0;
    s_fixedStartSeed.reset();
}

// Clears the fifteen counters that AddCrewSkillEffect fills. A new counter must be added to both
// methods, or its old value survives a rebuild and is added to again. The energy from captain
// commands is left alone because it does not come from crew skills.
void GameUtility::ResetCrewEffect() {
    StatInputs::Changed();
    m_totalDamage_CrewSkill = 0;
    m_captainAtk_CrewSkill = 0;
    m_captainCriticalAtk_CrewSkill = 0;
    m_captainCriticalChance_CrewSkill = 0;
    m_crewComboDamage_CrewSkill = 0;
    m_crewAtk_CrewSkill = 0;
    m_crewMeleeAtk_CrewSkill = 0;
    m_crewRangedAtk_CrewSkill = 0;
    m_crewSpecialAtk_CrewSkill = 0;
    m_totalMineral_CrewSkill = 0;
    m_enemyMineral_CrewSkill = 0;
    m_bossMineral_CrewSkill = 0;
    m_mineoriteMineral_CrewSkill = 0;
    m_mineoriteChance_CrewSkill = 0;
    m_energyMax_CrewSkill = 0;
}

// Adds to what is already there, so 20 followed by 30 gives 50, and applying the same skill twice
// counts it twice. To rebuild the effects, call ResetCrewEffect first and then add each active
// skill once.
void GameUtility::AddCrewSkillEffect(CrewSkillEffectDef _skillType, int _value) {
    StatInputs::Changed();
    switch (_skillType) {
        case CrewSkillEffectDef::CriticalDamage:
            m_captainCriticalAtk_CrewSkill += _value;
            break;
        case CrewSkillEffectDef::CriticalChance:
            m_captainCriticalChance_CrewSkill += _value;
            break;
        case CrewSkillEffectDef::TotalDamage:
            m_totalDamage_CrewSkill += _value;
            break;
        case CrewSkillEffectDef::CaptainDamage:
            m_captainAtk_CrewSkill += _value;
            break;
        case CrewSkillEffectDef::CrewTotalDamage:
            m_crewAtk_CrewSkill += _value;
            break;
        case CrewSkillEffectDef::CrewComboDamage:
            m_crewComboDamage_CrewSkill += _value;
            break;
        case CrewSkillEffectDef::CrewMeleeDamage:
            m_crewMeleeAtk_CrewSkill += _value;
            break;
        case CrewSkillEffectDef::CrewRangedDamage:
            m_crewRangedAtk_CrewSkill += _value;
            break;
        case CrewSkillEffectDef::CrewSpecialDamage:
            m_crewSpecialAtk_CrewSkill += _value;
            break;
        case CrewSkillEffectDef::TotalMineral:
            m_totalMineral_CrewSkill += _value;
            break;
        case CrewSkillEffectDef::BossMineral:
            m_bossMineral_CrewSkill += _value;
            break;
        case CrewSkillEffectDef::EnemyMineral:
            m_enemyMineral_CrewSkill += _value;
            break;
        case CrewSkillEffectDef::MineoriteMineral:
            m_mineoriteMineral_CrewSkill += _value;
            break;
        case CrewSkillEffectDef::MineoriteChance:
            m_mineoriteChance_CrewSkill += _value;
            break;
        case CrewSkillEffectDef::MaxEnergy:
            m_energyMax_CrewSkill += _value;
            break;
        // An effect type without a counter is ignored, though the cached sums have been marked as
        // changed by then.
        default:
            break;
    }
}

// --- Captain ---

double GameUtility::CaptainAtk() {
    // Read by every shot and every counter: summed again only when an input changed.
    static StatInputs::Key key;
    // The memory level is compared beside the key, so a new total is noticed even if the key has
    // stayed the same.
    static int memoryLevel = 0;
    static double atk = 0;
    if (key == StatInputs::key() && memoryLevel == GRCrew::totalMemoryLevel()) return atk;
    // The key is stored before the terms are gathered. If an input changed during the summing, the
    // stored key would already be out of date and the next call would sum again.
    key = StatInputs::key();
    memoryLevel = GRCrew::totalMemoryLevel();
    // These are the same terms as CaptainSkillAtk, CaptainModuleAtk, CaptainHyperCoreAtk and
    // CaptainMemoryAtk added together. A new term belongs here and in the matching part, or the
    // parts no longer add up to the total.
    atk = m_totalDamage_CrewSkill + HCT() + CS(CaptainSkillEffectDef::CS_PreciseShot) +
          m_captainAtk_CrewSkill + MOD(CaptainModuleEffectDef::CaptainDamage) +
          HC(HyperCoreTypeDef::HyperCore_008) + CaptainMemoryAtk();
    return atk;
}
double GameUtility::CaptainAtkRatio() {
    return CaptainAtk() / 100;
}

// The bonus is level times grow scale times 20 percentage points. At level 3 with a scale of 2
// that is 3 * 2 * 20 = 120, which adds 1.2 to CaptainAtkRatio.
int GameUtility::CaptainMemoryAtk() {
    const int m = GRCrew::totalMemoryLevel();
    const GDCaptainMemory* table = GamedataManager::GDCaptainMemory();
    // Without memory levels or without the table there is no bonus, and the scale is not looked
    // up.
    if (m <= 0 || table == nullptr) return 0;
    // Whole numbers; in 64 bits and clamped, since the scale comes from data.
    const std::int64_t v = static_cast<std::int64_t>(m) * table->GetGrowScale(m) * 20;
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The first of the partial sums that split CaptainAtk by source. They are computed afresh on each
// call and do not touch its cache.
double GameUtility::CaptainSkillAtk() {
    return m_totalDamage_CrewSkill + CS(CaptainSkillEffectDef::CS_PreciseShot) + m_captainAtk_CrewSkill;
}
double GameUtility::CaptainModuleAtk() {
    return MOD(CaptainModuleEffectDef::CaptainDamage);
}
double GameUtility::CaptainHyperCoreAtk() {
    return HCT() + HC(HyperCoreTypeDef::HyperCore_008);
}

double GameUtility::CaptainAtkSpeed() {
    return CS(CaptainSkillEffectDef::CS_CoolingUp);
}
float GameUtility::CaptainAtkSpeedRatio() {
    return static_cast<float>(CaptainAtkSpeed() / 100);
}

double GameUtility::CaptainCriticalAtk() {
    return m_captainCriticalAtk_CrewSkill + MOD(CaptainModuleEffectDef::CriticalDamage) +
           HC(HyperCoreTypeDef::HyperCore_010);
}
double GameUtility::CaptainCriticalAtkRatio() {
    return CaptainCriticalAtk() / 100;
}

// Not cached, so a command that starts or ends shows in the very next call.
double GameUtility::CaptainCriticalChance() {
    const GDCommon* common = Common();
    double v = (common != nullptr ? common->baseCriticalChance() : 0) +
               static_cast<double>(m_captainCriticalChance_CrewSkill) +
               MOD(CaptainModuleEffectDef::CriticalChance);
    // The command's bonus goes in before the rounding, so the finished sum is rounded once and not
    // its parts.
    v += RunningCommandValue(CaptainCommandDef::CaptainCmd_Inspiration);
    return RoundTiesTowardZero(v, 1);
}

float GameUtility::CaptainCmdCoolDownTime() {
    return static_cast<float>(CS(CaptainSkillEffectDef::CS_GreatCommander));
}

double GameUtility::CaptainCommandMineralDropBonus() {
    return CS(CaptainSkillEffectDef::CS_MineralCollect);
}
double GameUtility::CaptainCommandMineralDropBonusRatio() {
    return CaptainCommandMineralDropBonus() / 100;
}

// Looks up the effect of the hyper core that has the same number as the command. Commands outside
// the range from CaptainCmd_MotherShipAttack to CaptainCmd_Jamming give 0.
double GameUtility::CaptainCmdEnergyCost(CaptainCommandDef _type) {
    const int n = static_cast<int>(_type);
    // The hyper core numbered like the command; the FTL has none.
    if (n < static_cast<int>(CaptainCommandDef::CaptainCmd_MotherShipAttack) ||
        n > static_cast<int>(CaptainCommandDef::CaptainCmd_Jamming)) {
        return 0;
    }
    // The cast relies on both enums numbering these entries alike. Renumbering one of them alone
    // would silently pick another core's effect.
    return HC(static_cast<HyperCoreTypeDef>(n));
}

// --- Crew ---

double GameUtility::CrewAtkShared() {
    // Holds the terms that count for every crew type. The melee, ranged and special methods each
    // add their own skill, counter, module effect and hyper core to it.
    return m_totalDamage_CrewSkill + HCT() + m_crewAtk_CrewSkill +
           MOD(CaptainModuleEffectDef::CrewTotalDamage);
}

double GameUtility::CrewMeleeAtk() {
    return CrewAtkShared() + CS(CaptainSkillEffectDef::CS_InnFighter) + m_crewMeleeAtk_CrewSkill +
           MOD(CaptainModuleEffectDef::CrewMeleeDamage) + HC(HyperCoreTypeDef::HyperCore_012);
}
double GameUtility::CrewMeleeAtkRatio() {
    return CrewMeleeAtk() / 100;
}

double GameUtility::CrewRangedAtk() {
    return CrewAtkShared() + CS(CaptainSkillEffectDef::CS_Sniping) + m_crewRangedAtk_CrewSkill +
           MOD(CaptainModuleEffectDef::CrewRangedDamage) + HC(HyperCoreTypeDef::HyperCore_013);
}
double GameUtility::CrewRangedAtkRatio() {
    return CrewRangedAtk() / 100;
}

double GameUtility::CrewSpecialAtk() {
    return CrewAtkShared() + CS(CaptainSkillEffectDef::CS_Prediction) + m_crewSpecialAtk_CrewSkill +
           MOD(CaptainModuleEffectDef::CrewSpecialDamage) + HC(HyperCoreTypeDef::HyperCore_014);
}
// Gives the same three sums as CrewMeleeAtk, CrewRangedAtk and CrewSpecialAtk, but cached and with
// fewer module lookups. The formulas are written out twice, so a change to one of those methods or
// to CrewAtkShared has to be repeated here.
GameUtility::CrewAtks GameUtility::CrewAtkOfEachType() {
    static StatInputs::Key key;
    static CrewAtks atks{};
    if (key == StatInputs::key()) return atks;
    key = StatInputs::key();
    // The four module effects from one walk of the equipped modules.
    static constexpr std::array kEffects{
        CaptainModuleEffectDef::CrewTotalDamage, CaptainModuleEffectDef::CrewMeleeDamage,
        CaptainModuleEffectDef::CrewRangedDamage, CaptainModuleEffectDef::CrewSpecialDamage};
    // The results land in the order of kEffects: index 0 is the shared crew effect, 1 melee, 2
    // ranged and 3 special. Reordering that list means changing the indices below.
    std::array<double, kEffects.size()> mod{};
    GRCaptainModule::GetEquipModuleEffects(kEffects, mod);
    const double shared = m_totalDamage_CrewSkill + HCT() + m_crewAtk_CrewSkill + mod[0];
    atks = {shared + CS(CaptainSkillEffectDef::CS_InnFighter) + m_crewMeleeAtk_CrewSkill + mod[1] +
                HC(HyperCoreTypeDef::HyperCore_012),
            shared + CS(CaptainSkillEffectDef::CS_Sniping) + m_crewRangedAtk_CrewSkill + mod[2] +
                HC(HyperCoreTypeDef::HyperCore_013),
            shared + CS(CaptainSkillEffectDef::CS_Prediction) + m_crewSpecialAtk_CrewSkill + mod[3] +
                HC(HyperCoreTypeDef::HyperCore_014)};
    return atks;
}
double GameUtility::CrewSpecialAtkRatio() {
    return CrewSpecialAtk() / 100;
}

// For each crew type the skill, module and hyper core parts add up to the full attack value. The
// cast makes the counters add up in double from the first term on.
double GameUtility::CrewMeleeSkillAtk() {
    return static_cast<double>(m_totalDamage_CrewSkill) + m_crewAtk_CrewSkill + m_crewMeleeAtk_CrewSkill +
           CS(CaptainSkillEffectDef::CS_InnFighter);
}
double GameUtility::CrewRangedSkillAtk() {
    return static_cast<double>(m_totalDamage_CrewSkill) + m_crewAtk_CrewSkill + m_crewRangedAtk_CrewSkill +
           CS(CaptainSkillEffectDef::CS_Sniping);
}
double GameUtility::CrewSpecialSkillAtk() {
    return static_cast<double>(m_totalDamage_CrewSkill) + m_crewAtk_CrewSkill + m_crewSpecialAtk_CrewSkill +
           CS(CaptainSkillEffectDef::CS_Prediction);
}

double GameUtility::CrewMeleeModuleAtk() {
    return MOD(CaptainModuleEffectDef::CrewTotalDamage) + MOD(CaptainModuleEffectDef::CrewMeleeDamage);
}
double GameUtility::CrewRangedModuleAtk() {
    return MOD(CaptainModuleEffectDef::CrewTotalDamage) + MOD(CaptainModuleEffectDef::CrewRangedDamage);
}
double GameUtility::CrewSpecialModuleAtk() {
    return MOD(CaptainModuleEffectDef::CrewTotalDamage) + MOD(CaptainModuleEffectDef::CrewSpecialDamage);
}

double GameUtility::CrewMeleeHyperCoreAtk() {
    return HCT() + HC(HyperCoreTypeDef::HyperCore_012);
}
double GameUtility::CrewRangedHyperCoreAtk() {
    return HCT() + HC(HyperCoreTypeDef::HyperCore_013);
}
double GameUtility::CrewSpecialHyperCoreAtk() {
    return HCT() + HC(HyperCoreTypeDef::HyperCore_014);
}

// Returns a reference to the cached object, which a later call overwrites in place once an input
// has changed. Copy the result if it has to outlive that.
const GameUtility::CrewAtks& GameUtility::CrewComboAtkOfEachType() {
    // Every volley of a crew combo asks: summed again only when an input changed.
    static StatInputs::Key key;
    static CrewAtks atks{};
    if (key == StatInputs::key()) return atks;
    key = StatInputs::key();
    const double mod = MOD(CaptainModuleEffectDef::CrewComboDamage);
    const double hc = HC(HyperCoreTypeDef::HyperCore_009);
    // The positions run melee, ranged, special as in CrewAtkOfEachType. The formation numbers do
    // not follow them: ranged reads CS_StarFormation3 and special reads CS_StarFormation2.
    atks = {m_crewComboDamage_CrewSkill + mod + hc + CS(CaptainSkillEffectDef::CS_StarFormation1),
            m_crewComboDamage_CrewSkill + mod + hc + CS(CaptainSkillEffectDef::CS_StarFormation3),
            m_crewComboDamage_CrewSkill + mod + hc + CS(CaptainSkillEffectDef::CS_StarFormation2)};
    return atks;
}

// The single combo values are read from the shared cache, so asking for all three one after
// another sums them at most once while the inputs stay the same.
double GameUtility::CrewComboMeleeAtk() {
    return CrewComboAtkOfEachType().melee;
}
double GameUtility::CrewComboMeleeAtkRatio() {
    return CrewComboMeleeAtk() / 100;
}

double GameUtility::CrewComboRangedAtk() {
    return CrewComboAtkOfEachType().ranged;
}
double GameUtility::CrewComboRangedAtkRatio() {
    return CrewComboRangedAtk() / 100;
}

double GameUtility::CrewComboSpeciaAtk() {
    return CrewComboAtkOfEachType().special;
}
double GameUtility::CrewComboSpeciaAtkRatio() {
    return CrewComboSpeciaAtk() / 100;
}

// --- Battle and economy ---

double GameUtility::SplashDamage() {
    return CS(CaptainSkillEffectDef::CS_ThroughLeaser) + MOD(CaptainModuleEffectDef::SplashDamage);
}
double GameUtility::SplashDamageRatio() {
    return SplashDamage() / 100;
}

float GameUtility::EnergyRecover() {
    const GDCommon* common = Common();
    const float base = common != nullptr ? static_cast<float>(common->baseEnergyRecoverValue()) : 0.0f;
    float v = base + static_cast<float>(CS(CaptainSkillEffectDef::CS_EquipGenerator));
    // The perk doubles the base and the skill's part together: a base of 3 with 1 from the skill
    // gives 8, not 7.
    if (GRPerk::IsUsingPerkEffectType(PerkEffectDef::RegenEnergy)) v *= 2;
    return v;
}

int GameUtility::EnergyMax() {
    // Followed by the captain every frame: the skill's part is looked up again only when the stat
    // inputs changed; the other parts are compared as they stand.
    static StatInputs::Key key;
    static int base = 0, crew = 0, command = 0, max = 0;
    const GDCommon* common = Common();
    const int nowBase = common != nullptr ? common->baseEnergy() : 0;
    // All four conditions must hold to reuse the old maximum. A part that is added to the sum also
    // needs a remembered copy and a comparison here, unless its changes move the key.
    if (key == StatInputs::key() && base == nowBase && crew == m_energyMax_CrewSkill &&
        command == m_energyMax_CaptainCommand)
        return max;
    key = StatInputs::key();
    base = nowBase;
    crew = m_energyMax_CrewSkill;
    command = m_energyMax_CaptainCommand;
    const double v = base + CS(CaptainSkillEffectDef::CS_UnlimitedEnergy) + crew + command;
    // The fraction is dropped once, after adding: 100 + 7.5 + 5 + 0 = 112.5 becomes 112.
    max = TruncToInt(v);
    return max;
}

// Joins the bonuses that count for minerals in general with those for normal enemies. BossMineral
// has the same shape, with the boss counter and the boss module effect in place of the enemy ones.
double GameUtility::EnemyMineral() {
    return m_totalMineral_CrewSkill + MOD(CaptainModuleEffectDef::TotalMineral) +
           HC(HyperCoreTypeDef::HyperCore_007) + m_enemyMineral_CrewSkill +
           MOD(CaptainModuleEffectDef::EnemyMineral);
}
double GameUtility::EnemyMineralEffectRatio() {
    return EnemyMineral() / 100;
}

double GameUtility::BossMineral() {
    return m_totalMineral_CrewSkill + MOD(CaptainModuleEffectDef::TotalMineral) +
           HC(HyperCoreTypeDef::HyperCore_007) + m_bossMineral_CrewSkill +
           MOD(CaptainModuleEffectDef::BossMineral);
}
double GameUtility::BossMineralEffectRatio() {
    return BossMineral() / 100;
}

double GameUtility::MineoriteMineral() {
    return MOD(CaptainModuleEffectDef::TotalMineral) + HC(HyperCoreTypeDef::HyperCore_007) +
           m_mineoriteMineral_CrewSkill + MOD(CaptainModuleEffectDef::MineoriteMineral);
}
double GameUtility::MineoriteMineralRatio() {
    return MineoriteMineral() / 100;
}

// Without the common data the base is 0 and only the crew skills' share remains.
int GameUtility::MineoriteChance() {
    const GDCommon* common = Common();
    return (common != nullptr ? common->mineoriteChance() : 0) + m_mineoriteChance_CrewSkill;
}

int GameUtility::EnemyNum() {
    return TruncToInt(CS(CaptainSkillEffectDef::CS_HyperJammer));
}

// Cut to whole percentage points before the ratio is taken, so an effect of 12.7 lowers life by
// 0.12, not 0.127. It is 0 while the jamming command is not running.
double GameUtility::EnemyLifeDown() {
    return TruncToInt(RunningCommandValue(CaptainCommandDef::CaptainCmd_Jamming));
}
double GameUtility::EnemyLifeDownRatio() {
    return EnemyLifeDown() / 100;
}

// Fractions are dropped, so an effect of 7.9 counts as 7.
int GameUtility::BossButtleTime() {
    return TruncToInt(CS(CaptainSkillEffectDef::CS_AcceleratingDevice));
}

double GameUtility::ReturnMineral() {
    return CS(CaptainSkillEffectDef::CS_TractorBeam);
}
double GameUtility::ReturnMineralRatio() {
    return ReturnMineral() / 100;
}

double GameUtility::WarpCircuit() {
    return CS(CaptainSkillEffectDef::CS_OverTechnology) + HC(HyperCoreTypeDef::HyperCore_020);
}
double GameUtility::WarpCircuitRatio() {
    return WarpCircuit() / 100;
}

// --- Start of play and play time ---

void GameUtility::StartGame(bool _doneIntro) {
    // The offset is widened to 64 bits before the multiplication, because long may have only 32
    // bits and the product in ticks could overflow it.
    const std::int64_t localTicks =
        engine::DateTime::UtcNow().Ticks() +
        static_cast<std::int64_t>(LocalUtcOffsetSeconds()) * engine::TimeSpan::TicksPerSecond;
    // A fixed seed, when set, replaces the clock and makes the random sequence repeatable.
    // Otherwise the low 32 bits of the local time are used, the part that changes fastest. Seeding
    // comes before the stage starts, so that random draws made there already use this seed.
    engine::Random::InitState(
        s_fixedStartSeed.value_or(static_cast<std::uint32_t>(static_cast<std::uint64_t>(localTicks))));
    StageServices::Get().StartGame();
    if (_doneIntro) {
        StageServices::Get().Play(SoundDataID::MainBGM);
    } else {
        StageServices::Get().RequestStageIntro();
    }
    // A new stopwatch replaces the old one, so starting again counts play time from zero.
    s_elaspedTime = Stopwatch::StartNew();
    // The characters stand in the field the battle camera keeps in view whatever page is open: the
    // upper half above the HUD over the footer, the ship's top under the HUD at the top.
    zuSystem::zuSafeAreaScreen::ViewportToWorldPoint({0.06f, 0.185f, 1.0f}, s_characterMoveRnageMin);
    // The two corners span 0.94 - 0.06 = 0.88 of the viewport's width and 0.625 - 0.185 = 0.44 of
    // its height. ComputeMoveRangeInPos clamps to the world points stored here.
    zuSystem::zuSafeAreaScreen::ViewportToWorldPoint({0.94f, 0.625f, 1.0f}, s_characterMoveRnageMax);
}

// Does nothing before StartGame, as there is no stopwatch yet.
void GameUtility::StopGame() {
    if (s_elaspedTime) s_elaspedTime->Stop();
}

// Continues from the time already counted: 40 seconds, a pause and 5 more seconds make 45.
void GameUtility::ResumeGame() {
    if (s_elaspedTime) s_elaspedTime->Start();
}

// Before StartGame and after a static reset this gives a default TimeSpan, so callers need no
// check of their own.
engine::TimeSpan GameUtility::ElaspedGameTime() {
    return s_elaspedTime ? s_elaspedTime->Elapsed() : engine::TimeSpan();
}

const std::string& GameUtility::version() {
    return engine::ApplicationInfo::version();
}

// --- Geometry ---

bool GameUtility::IntersectLine2D(const engine::Vector3& _p1, const engine::Vector3& _p2,
                                  const engine::Vector3& _p3, const engine::Vector3& _p4) {
    // Each of the four products tells by its sign on which side of one segment's line an end of
    // the other lies. The segments cross when both pairs have opposite signs. For (0,0)-(2,2) and
    // (0,2)-(2,0), a = -4 and b = 4, then c = 4 and d = -4, so the result is true.
    const float x1 = _p1.x, y1 = _p1.y, x2 = _p2.x, y2 = _p2.y;
    const float x3 = _p3.x, y3 = _p3.y, x4 = _p4.x, y4 = _p4.y;
    const float a = (x1 - x2) * (y3 - y1) + (y1 - y2) * (x1 - x3);
    const float b = (x1 - x2) * (y4 - y1) + (y1 - y2) * (x1 - x4);
    // Zero means that an end lies on the line, so touching and collinear segments do not count as
    // crossing. Written as a negation, the test also turns NaN away.
    if (!(a * b < 0)) return false;
    const float c = (x3 - x4) * (y1 - y3) + (y3 - y4) * (x3 - x1);
    const float d = (x3 - x4) * (y2 - y3) + (y3 - y4) * (x3 - x2);
    return c * d < 0;
}

// _dir is an offset and not a unit direction: the tested segment ends at _v1 + _dir and goes no
// further. Only the four edges are tested, so a segment lying wholly inside the box returns false.
// Depth plays no part.
bool GameUtility::IntersectBox2D(const engine::Vector3& _v1, const engine::Vector3& _dir,
                                 const engine::Vector3& _leftTop, const engine::Vector3& _leftDown,
                                 const engine::Vector3& _rightTop, const engine::Vector3& _rightDown) {
    const engine::Vector3 end(_v1.x + _dir.x, _v1.y + _dir.y, 0);
    return IntersectLine2D(_v1, end, _leftTop, _leftDown) ||
           IntersectLine2D(_v1, end, _rightTop, _rightDown) ||
           IntersectLine2D(_v1, end, _leftTop, _rightTop) || IntersectLine2D(_v1, end, _leftDown, _rightDown);
}

// Clamps x and y separately and in place, and leaves z as it was. A position already inside the
// range is not changed. After a static reset both corners are equal until StartGame sets them, so
// every position would be pulled to that one point.
void GameUtility::ComputeMoveRangeInPos(engine::Vector3& _pos) {
    if (_pos.x < s_characterMoveRnageMin.x) {
        _pos.x = s_characterMoveRnageMin.x;
    } else if (_pos.x > s_characterMoveRnageMax.x) {
        _pos.x = s_characterMoveRnageMax.x;
    }
    if (_pos.y < s_characterMoveRnageMin.y) {
        _pos.y = s_characterMoveRnageMin.y;
    } else if (_pos.y > s_characterMoveRnageMax.y) {
        _pos.y = s_characterMoveRnageMax.y;
    }
}

}  // namespace zuGame
