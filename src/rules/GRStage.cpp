/*
 * Runs the stage rules: which stage and enemy the player is on, how much life enemies have, what
 * they pay and what they drop. Life is the base quantity, since the mineral formulas take a share
 * of it and then add the bonuses from GameUtility. A loaded record sets the position,
 * SetSpawnEnemy supplies the current enemy and its hit boxes, and the drop methods place items at
 * that enemy through StageServices. The position and enemy are shared static state, so many
 * results change with the current stage even when no stage is passed in.
 */
#include "rules/GRStage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "data/CaptainCommandDef.h"
#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "data/PerkEffectDef.h"
#include "data/SoundDataID.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "framework/zuIconDatabase.h"
#include "rules/GRCaptain.h"
#include "rules/GRHyperCore.h"
#include "rules/GRPerk.h"
#include "rules/GRPlaylog.h"
#include "rules/GameUtility.h"
#include "rules/SavedValue.h"
#include "rules/save/SDStage.h"
#include "rules/services/DebugServices.h"
#include "rules/services/StageServices.h"

namespace zuGame {
namespace {

// The single-precision constants of the mineral rules, widened as the rules read them.
constexpr double kMineralShare = 0.012f;
constexpr double kTapMineralShare = 0.2f;
// This value and the boss scale are exact in binary, so they are the same in single and double
// precision without a suffix.
constexpr double kTapFeverMineralShare = 0.5;
constexpr double kBossMineralScale = 3.5;
constexpr int kTutorialBossMineralStage = 7;
constexpr double kTutorialBossMineral = 120;
constexpr int kTapMineralCoinNum = 7;

// Separates the first run from later play for the life formula, boss factors, boss payout, rock
// chance and enemy count.
bool IsWarped() {
    return GRPlaylog::useWarpNum() != 0;
}

// Stages below 1 never come from play; they read as stage 1 rather than index outside the tables.
int ValidStage(int _stageNo) {
    if (_stageNo >= 1) return _stageNo;
    engine::Log::Warning("stage ", _stageNo, " is below 1; stage 1 is used");
    return 1;
}

// Share of the current stage a warp keeps, by the number of hyper cores owned.
float WarpStageFraction(int _hyperCoreNum) {
    if (_hyperCoreNum <= 0) return 0.05f;
    if (_hyperCoreNum <= 3) return 0.1f;
    if (_hyperCoreNum <= 7) return 0.2f;
    if (_hyperCoreNum <= 11) return 0.3f;
    if (_hyperCoreNum <= 15) return 0.4f;
    if (_hyperCoreNum <= 19) return 0.5f;
    return 0.6f;
}

// Enemies before the boss once past the first-run stages, by stage band.
int EnemyNumOfStage(int _stageNo) {
    // Upper limits are inclusive: stage 1000 has 10 enemies and stage 1001 has 15. LoadData also
    // relies on these counts to bound a saved enemy number.
    if (_stageNo <= 1000) return 10;
    if (_stageNo <= 2000) return 15;
    if (_stageNo <= 2500) return 20;
    if (_stageNo <= 3000) return 25;
    return 30;
}

// An empty result means there is no box to measure, which leaves the choice of fallback to the
// caller.
std::optional<StageServices::Bounds> BoundsOf(const engine::Ref<engine::Component>& _box) {
    const engine::Component* box = _box.get();
    if (box == nullptr) return std::nullopt;
    return StageServices::Get().bounds(*box);
}

// A missing box leaves zero corners, as before the first spawn, so no probe meets an old box.
void FillPoints(std::array<engine::Vector3, 4>& _points, const engine::Ref<engine::Component>& _box,
                const char* _side) {
    const std::optional<StageServices::Bounds> bounds = BoundsOf(_box);
    if (!bounds) {
        engine::Log::Warning("the enemy has no ", _side, " hit box");
        _points.fill({});
        return;
    }
    const engine::Vector3& lo = bounds->min;
    const engine::Vector3& hi = bounds->max;
    _points = {engine::Vector3{lo.x, lo.y, lo.z}, engine::Vector3{hi.x, lo.y, lo.z},
               engine::Vector3{hi.x, hi.y, hi.z}, engine::Vector3{lo.x, hi.y, lo.z}};
}

// Skill points, memories and modules are rare; a rock gives minerals in their place.
GRStage::EnemyDropItem DrawDropItem(bool _mineorite) {
    using Item = GRStage::EnemyDropItem;
    // One draw settles the outcome, so the shares add up to 100%: skill points 0.3%, memories
    // 0.4%, modules 0.8%, batteries 6% and minerals 92.5%. For a rock the first 1.5% also become
    // minerals, giving 94%.
    const int r = engine::Random::RangeInclusive(1, 1000);
    if (r <= 15) {
        if (_mineorite) return Item::mineral;
        if (r <= 3) return Item::skillPoint;
        if (r <= 7) return Item::memory;
        return Item::module;
    }
    return r <= 75 ? Item::battery : Item::mineral;
}

void DropMineralByTap(bool _boss, bool _mineorite, const engine::Vector3& _pos) {
    // The fixed roll leaves out the 0.85 to 1.15 spread, so tap payouts do not jump around. A boss
    // pays more here through its larger life alone, because the enemy formula used below does not
    // apply the boss scale.
    const double life = GRStage::_ComputeEnemyLife(GRStage::stageNo(), _boss, GRStage::LifeRoll::Fixed);
    const double m = _mineorite ? GRStage::ComputeMineoriteMineral(life)
                                : GRStage::ComputeEnemyMineral(life, GRStage::MineralBonus::With);
    const double share = GRStage::tapFever() ? kTapFeverMineralShare : kTapMineralShare;
    // The floor keeps early taps worthwhile. At stage 1 on the first run, life 5 gives 1 mineral
    // before bonuses, and a fifth of that is raised back to 1.
    StageServices::Get().CreateEnemyMineral(_pos, std::max(1.0, m * share), 1, kTapMineralCoinNum, true);
}

}  // namespace

// Order matters, because GetStageNameData finds a row by position: row 0 serves stages 1 to 5 and
// row 1 stages 6 to 10. With fourteen rows, stage 71 starts again at row 0.
const std::array<GRStage::StageNameData, GRStage::kStageTypeNum> GRStage::s_stageNameDatas{{
    {"stage_001", "stage_001_light", "img_stage_001", true},
    {"stage_002", "stage_002_light", "img_stage_002", true},
    {"stage_003", "stage_003_light", "img_stage_003", false},
    {"stage_004", "stage_004_light", "img_stage_004", true},
    {"stage_005", "stage_005_light", "img_stage_005", false},
    {"stage_006", "stage_006_light", "img_stage_006", true},
    {"stage_007", "stage_007_light", "img_stage_007", false},
    {"stage_008", "stage_008_light", "img_stage_008", true},
    {"stage_009", "stage_009_light", "img_stage_009", true},
    {"stage_010", "stage_010_light", "img_stage_010", false},
    {"stage_011", "stage_011_light", "img_stage_011", true},
    {"stage_012", "stage_012_light", "img_stage_012", false},
    {"stage_013", "stage_013_light", "img_stage_013", true},
    {"stage_014", "stage_014_light", "img_stage_014", false},
}};

// The variable exists so that the registration call runs during static initialisation.
const bool GRStage::s_resetRegistered = engine::RegisterStaticReset(&GRStage::ResetStatics);

void GRStage::ResetStatics() {
    s_enemyColToCaptainPoints.fill({});
    s_enemyColToCrewPoints.fill({});
    // Zero lies below the playable range, which starts at 1. LoadData replaces it, clamping even a
    // bad record to at least 1.
    m_stageNo = 0;
    m_enemyNo = 0;
    m_leavedBoss = false;
    m_spawnEnemy = nullptr;
    m_spawnColEnemyToCaptain = nullptr;
    m_spawnColEnemyToCrew = nullptr;
    m_remainEnemyDropItemTouhCount = 0;
    m_tapFeverValue = 0;
    m_lockEnemyDropItem = false;
    m_tapFever = false;
}

// Measures the captain-side box at the time of the call. With no box it returns the fixed
// position, so a drop always has somewhere to appear.
engine::Vector3 GRStage::spawnEnemyPos() {
    const std::optional<StageServices::Bounds> bounds = BoundsOf(m_spawnColEnemyToCaptain);
    return bounds ? bounds->center() : s_spawnEnemyPos;
}

void GRStage::SetSpawnEnemy(engine::Ref<Enemy> _enemy, engine::Ref<engine::Component> _colToCaptain,
                            engine::Ref<engine::Component> _colToCrew) {
    m_spawnEnemy = _enemy;
    m_spawnColEnemyToCaptain = _colToCaptain;
    m_spawnColEnemyToCrew = _colToCrew;
    // Corners are taken at spawn, while spawnEnemyPos and GetHitEffectPos measure the box again on
    // each call.
    FillPoints(s_enemyColToCaptainPoints, m_spawnColEnemyToCaptain, "captain-side");
    FillPoints(s_enemyColToCrewPoints, m_spawnColEnemyToCrew, "crew-side");
    // A rock gets a new tap countdown at once; another enemy inherits what is left of the old one.
    // This must follow the assignments above, because the update inspects m_spawnEnemy.
    if (StageServices::Get().mineorite(m_spawnEnemy)) UpdateEnemyDropItemTouhCount();
}

void GRStage::LoadData(const SDStage* _saveData) {
    // Without a record the current values stay as they are, and no clamping takes place.
    if (_saveData == nullptr) return;
    m_stageNo = _saveData->stageNo();
    m_enemyNo = _saveData->enemyNo();
    m_leavedBoss = _saveData->leavedBoss();
    // Play never stores these; a record that holds them would index outside the stage tables.
    const GDCommon* common = GamedataManager::GDCommon();
    // The lower limit of 1 keeps the clamp range valid if the table says zero. With no table the
    // stage has no practical upper limit.
    const int lastStage = common != nullptr ? std::max(1, common->stageMaxCount()) : INT_MAX;
    // The stage has to be clamped before the enemy number, whose limit depends on it. Stage 1500,
    // for example, has 15 enemies and so allows enemy numbers 1 to 16.
    m_stageNo = ClampSaved(m_stageNo, 1, lastStage, "SDStage", "m_stageNo");
    // One past the stage's enemies is its boss; no stage has more enemies than its range's count.
    m_enemyNo = ClampSaved(m_enemyNo, 1, EnemyNumOfStage(m_stageNo) + 1, "SDStage", "m_enemyNo");
}

void GRStage::PostLoadData() {
    // LoadData does not restore the tap countdown, so a new one is drawn here.
    UpdateEnemyDropItemTouhCount();
}

int GRStage::GetSectorNo(int _stageNo) {
    // Rounds up to sectors of five stages: stage 5 is sector 1 and stage 6 is sector 2.
    return _stageNo / 5 + (_stageNo % 5 != 0 ? 1 : 0);
}

const GRStage::StageNameData& GRStage::GetStageNameData(int _stageNo) {
    const int stage = ValidStage(_stageNo);
    // Gives the zero-based sector, then wraps it to the table. Stage 5 gives 1 - 1 = 0, and stage
    // 6 gives 1 - 0 = 1.
    const int row = (stage / 5 - (stage % 5 == 0 ? 1 : 0)) % kStageTypeNum;
    return s_stageNameDatas[static_cast<std::size_t>(row)];
}

const std::string& GRStage::GetStageDataName(int _stageNo) {
    return GetStageNameData(_stageNo).stageName;
}

const std::string& GRStage::GetStageLightName(int _stageNo) {
    return GetStageNameData(_stageNo).lightName;
}

const std::string& GRStage::GetStageIconName(int _stageNo) {
    return GetStageNameData(_stageNo).iconName;
}

std::shared_ptr<engine::Sprite> GRStage::GetStageIcon(int _stageNo) {
    return zuSystem::zuIconDatabase::GetIcon(GetStageIconName(_stageNo));
}

int GRStage::ComputeNextStageNo() {
    const GDCommon* common = GamedataManager::GDCommon();
    const int lastStage = common != nullptr ? common->stageMaxCount() : INT_MAX;
    // Stays on the last stage once it is reached. This only computes the number; m_stageNo is not
    // changed.
    return m_stageNo >= lastStage ? lastStage : m_stageNo + 1;
}

int GRStage::ComputeWarpSectorNo() {
    // Counts in hundreds of stages, unlike the five-stage sectors of GetSectorNo. Stage 250 gives
    // 2, and anything below 200 gives 1.
    return std::max(1, m_stageNo / 100);
}

int GRStage::ComputeWarpStageNo() {
    // With 8 hyper cores at stage 333, 0.3 * 333 is about 99.9, which truncates to stage 99. Stage
    // 10 without cores gives 0.5, which the floor lifts to 1.
    const float stage = WarpStageFraction(GRHyperCore::GetHyperCoreNum()) * static_cast<float>(m_stageNo);
    // At most 0.6 of an int stage, so the truncated float is inside the int range.
    return static_cast<int>(std::trunc(std::max(1.0f, stage)));
}

double GRStage::ComputeWarpCircuitNum(int _stageNo) {
    // Passing -1 asks about the current stage.
    const int stage = _stageNo == -1 ? m_stageNo : _stageNo;
    // In double, so no stage near the int limits overflows the subtraction.
    const double m = std::max(1.0, (static_cast<double>(stage) - 85.0) / 13.5);
    const double c = std::max(1.0, m * m);
    // Stage 220 gives m = 10 and c = 100; a bonus ratio of 0.25 makes that 125. Up to stage 98 the
    // base is 1. Rounding down comes after the bonus, so a small bonus on a small base can vanish.
    return std::floor(c + c * GameUtility::WarpCircuitRatio());
}

double GRStage::ComputeEnemyLife(int _stageNo, LifeRoll _rand) {
    return _ComputeEnemyLife(_stageNo, false, _rand);
}

double GRStage::ComputeBossLife(int _stageNo) {
    return _ComputeEnemyLife(_stageNo, true, LifeRoll::Random);
}

// Builds the life in three steps: a base from the stage, then either the boss factors or the
// random spread, and last the life reduction. A boss never gets the spread, even when Random is
// passed.
double GRStage::_ComputeEnemyLife(int _stageNo, bool _boss, LifeRoll _rand) {
    const int s = ValidStage(_stageNo);
    const bool warped = IsWarped();
    double life = 0;
    if (s > 12 || warped) {
        // The exponents split the growth into legs, so the rate slows as stages rise: 1.3 per
        // stage up to 120, then 1.1, then 1.025. Stage 130 uses exponents 120, 10 and 0.
        const int k = std::max(std::min(s - 120, 3000), 0);
        const int j = std::max(s - 3000, 0);
        life = std::pow(1.3, std::min(s, 120)) * 12 * std::pow(1.1, k) * std::pow(1.025, j);
    } else if (s == 1) {
        // The formula in the next branch would give 14.4 here, so the flat 5 makes the first
        // enemies much weaker.
        life = 5;
    } else {
        // Reached for stages 2 to 12 before the first warp. Stage 2 gives 18 + 17.28 = 35.28,
        // which rounds to 35 without a reduction.
        life = static_cast<double>(18 * s - 18) + 12 * std::pow(1.2, std::min(s, 500));
    }
    if (_boss) {
        const float e = static_cast<float>(s) / 500.0f;
        // The first ten bosses of the first run have their own factors, one per stage. Other
        // bosses cycle through five, so stage 15 uses element 4, the same as stage 20.
        const double factor = !warped && s <= 10 ? s_bossGuideHPConstants[static_cast<std::size_t>(s - 1)]
                                                 : s_bossHPConstants[static_cast<std::size_t>((s - 1) % 5)];
        // The extra factor is 1.1 at stage 500 and 1.21 at stage 1000, and it stops growing at
        // 2.5.
        life = life * factor * std::min(2.5, std::pow(1.1, static_cast<double>(e)));
    } else if (_rand == LifeRoll::Random) {
        life = life * engine::Random::Range(0.85f, 1.15f);
    }
    return std::nearbyint(life - life * GameUtility::EnemyLifeDownRatio());
}

double GRStage::_ComputeEnemyMineral(double _life, bool _boss) {
    // The floor is applied before the boss scale, so the weakest boss pays 3.5, rounded to 4,
    // rather than 1.
    double m = std::max(1.0, _life * kMineralShare);
    if (_boss) m *= kBossMineralScale;
    return std::nearbyint(m);
}

double GRStage::ComputeEnemyMineral(double _life, MineralBonus _bonus) {
    const double m = _ComputeEnemyMineral(_life, false);
    // The bonus is added after rounding, so the result may be fractional: 5 minerals with a ratio
    // of 0.25 give 6.25.
    return _bonus == MineralBonus::With ? m + m * GameUtility::EnemyMineralEffectRatio() : m;
}

double GRStage::ComputeEnemyMineral(MineralBonus _bonus, LifeRoll _rand) {
    // Computes a new life instead of using the spawned enemy's. With Random, two calls can differ;
    // pass the known life to the other overload to tie the payout to one enemy.
    return ComputeEnemyMineral(_ComputeEnemyLife(m_stageNo, false, _rand), _bonus);
}

double GRStage::ComputeBossMineral(double _life, MineralBonus _bonus) {
    // On the first run this boss pays the same fixed amount whatever its life, and the bonus is
    // not applied either.
    if (!IsWarped() && m_stageNo == kTutorialBossMineralStage) return kTutorialBossMineral;
    // The boss factor comes with the bonus: every caller asks with it.
    const bool bonus = _bonus == MineralBonus::With;
    const double m = _ComputeEnemyMineral(_life, bonus);
    return bonus ? m + m * GameUtility::BossMineralEffectRatio() : m;
}

double GRStage::ComputeBossMineral(MineralBonus _bonus) {
    return ComputeBossMineral(_ComputeEnemyLife(m_stageNo, true, LifeRoll::Random), _bonus);
}

double GRStage::ComputeMineoriteMineral(double _life) {
    const double m = _ComputeEnemyMineral(_life, false);
    const GDCommon* common = GamedataManager::GDCommon();
    const int k = common != nullptr ? common->mineoriteMineralScale() : 1;
    // With m = 10, a scale of 3 and a ratio of 0.5, a rock pays 30 + 15 = 45.
    return m * k + m * k * GameUtility::MineoriteMineralRatio();
}

bool GRStage::CheckMineorite() {
    if (!IsWarped() && m_stageNo < 5) return false;
    // The draw has 100 equally likely values, so the chance reads as a percentage: 0 never
    // succeeds and 100 always does.
    return engine::Random::RangeInclusive(0, 99) < GameUtility::MineoriteChance();
}

int GRStage::ComputeEnemyNum(int _stageNo) {
    // A tester's number stands for every stage.
    if (const int chosen = DebugServices::Get().enemyNum(); chosen > 0) return chosen;
    // The first-run form goes by the current stage, whatever stage is asked about.
    const bool firstRun = !IsWarped() && m_stageNo >= 1 && m_stageNo <= 10;
    int n = (firstRun ? 5 : EnemyNumOfStage(_stageNo)) - GameUtility::EnemyNum();
    // Halving follows the subtraction and rounds down: 15 enemies less 4 is 11, halved to 5. The
    // floor below then guarantees at least one enemy before the boss.
    if (GRPerk::IsUsingPerkEffectType(PerkEffectDef::HalfEnemyNum)) n /= 2;
    return std::max(1, n);
}

int GRStage::ComputeBossBattleSecond() {
    const GDCommon* common = GamedataManager::GDCommon();
    return (common != nullptr ? common->bossBattleTimeSecond() : 0) + GameUtility::BossButtleTime();
}

bool GRStage::IsBoss() {
    // With 10 enemies, number 11 is the boss. Once the boss has been left, the flag holds this
    // false however high the number goes. The count is computed anew on each call, so a perk that
    // lowers it can bring the boss forward.
    return !m_leavedBoss && m_enemyNo > ComputeEnemyNum(m_stageNo);
}

bool GRStage::GetHitEffectPos(engine::Vector3& _pos) {
    const std::optional<StageServices::Bounds> bounds = BoundsOf(m_spawnColEnemyToCaptain);
    if (!bounds) {
        // The position is filled in even when the result is false, so a caller always has a usable
        // point.
        _pos = s_spawnEnemyPos;
        return false;
    }
    // x is drawn before y.
    const float x = engine::Random::Range(bounds->min.x, bounds->max.x);
    const float y = engine::Random::Range(bounds->min.y, bounds->max.y);
    _pos = {x, y, bounds->min.z};
    return true;
}

bool GRStage::CanDropModule() {
    const int maxStage = GRPlaylog::maxStageNo();
    const GDCommon* common = GamedataManager::GDCommon();
    if (common != nullptr && maxStage == common->stageMaxCount()) return false;
    // Modules need the player to be at the highest stage, on a multiple of 30. Replaying stage 60
    // after reaching stage 90 does not qualify.
    return maxStage == m_stageNo && maxStage % 30 == 0;
}

void GRStage::UpdateWarpItemNum() {
    const int maxStage = GRPlaylog::maxStageNo();
    // Stages replayed below the maximum bank nothing, so a warp cannot earn the same rewards again
    // on the way back up.
    if (maxStage != m_stageNo) return;
    if (maxStage % 40 == 0) GRPlaylog::getSkillPointByWarp(CountUp(GRPlaylog::getSkillPointByWarp()));
    if (maxStage % 50 == 0) GRPlaylog::getMemoryByWarp(CountUp(GRPlaylog::getMemoryByWarp()));
}

void GRStage::UpdateEnemyDropItemTouhCount() {
    // Tap fever takes priority over the enemy's kind, so a rock also gets the short countdown of 1
    // to 4.
    if (m_tapFever) {
        m_remainEnemyDropItemTouhCount = engine::Random::RangeInclusive(1, 4);
        return;
    }
    m_remainEnemyDropItemTouhCount = engine::Random::RangeInclusive(6, 14);
    StageServices& stage = StageServices::Get();
    // Activity is checked first, so an enemy that is no longer active keeps the ordinary 6 to 14.
    // For an active rock a second draw replaces the first.
    if (stage.IsActive(m_spawnEnemy) && stage.mineorite(m_spawnEnemy)) {
        m_remainEnemyDropItemTouhCount = engine::Random::RangeInclusive(3, 6);
    }
}

void GRStage::DropItemByEnemy(bool _boss, bool _mineorite) {
    // A locked drop returns before the countdown is renewed, so the lock leaves it untouched.
    if (m_lockEnemyDropItem) return;
    UpdateEnemyDropItemTouhCount();
    // Before the UFO-tap tutorial every drop is minerals.
    const EnemyDropItem item = GRPlaylog::doneUFOTap() ? DrawDropItem(_mineorite) : EnemyDropItem::mineral;
    const engine::Vector3 pos = spawnEnemyPos();
    StageServices& stage = StageServices::Get();
    switch (item) {
        case EnemyDropItem::battery:
            stage.CreateEnemyBattery(pos, 1, -1);
            break;
        case EnemyDropItem::module:
            stage.CreateEnemyModule(pos);
            break;
        case EnemyDropItem::memory:
            stage.CreateEnemyMemory(pos);
            break;
        case EnemyDropItem::skillPoint:
            stage.CreateEnemySkillPoint(pos, 1);
            break;
        case EnemyDropItem::mineral:
            DropMineralByTap(_boss, _mineorite, pos);
            break;
    }
    // Tap fever changes the sound alone; the kind of item does not affect it.
    stage.Play(m_tapFever ? SoundDataID::TapFeverDropSE : SoundDataID::ItemDropSE);
}

void GRStage::DropMineralByEnemy(double _mineral, int _coinNum) {
    double mineral = _mineral;
    if (GRCaptain::IsExecuteCaptainCommand(CaptainCommandDef::CaptainCmd_MineralDrop)) {
        mineral += mineral * GRCaptain::CaptainCommandEffectRatio(CaptainCommandDef::CaptainCmd_MineralDrop);
    }
    // The perk doubles the amount after the command's bonus, so the two multiply. 100 minerals
    // with a command ratio of 0.5 become 150, then 300.
    if (GRPerk::IsUsingPerkEffectType(PerkEffectDef::MineralDrop)) mineral *= 2;
    StageServices::Get().CreateEnemyMineral(spawnEnemyPos(), mineral, 1, _coinNum, true);
}

}  // namespace zuGame
