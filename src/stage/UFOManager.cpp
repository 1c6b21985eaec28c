/*
 * Sends out a UFO at random intervals and turns a tap on it into a reward. The tap either pays a
 * free reward at once or offers a better one in a dialog, paid after a video or directly to
 * players of a certain VIP rank; then the UFO is sent away. m_spawnUFO is set by SpawnUFO and
 * cleared by the exit callback, and the timer stands still in between. m_rewardType carries the
 * choice from the tap to the payment. The mother ship's strike runs on its own animation, whose
 * events deal the damage.
 */
#include "stage/UFOManager.h"

#include <algorithm>

#include "data/CaptainCommandDef.h"
#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "data/SoundDataID.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/zuAdService.h"
#include "framework/zuGameTime.h"
#include "framework/zuPrefabFactory.h"
#include "rules/GRCaptain.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRShop.h"
#include "rules/GRStage.h"
#include "rules/SavedValue.h"
#include "rules/services/DebugServices.h"
#include "rules/services/HudServices.h"
#include "rules/services/MenuServices.h"
#include "rules/services/StageServices.h"
#include "stage/AttackCharacterType.h"
#include "stage/Enemy.h"
#include "stage/GameFader.h"
#include "stage/SoundManager.h"
#include "stage/VfxPlayManager.h"

namespace zuGame {
namespace {

constexpr int kTrack = 0;
// Both the animation to play and the name that OnCompleteAnimationEvent waits for before hiding
// the ship.
constexpr const char* kFire = "fire";
constexpr const char* kImpactEffect = "vfx_ship_hinoko";
constexpr int kSpawnStepSeconds = 10;
constexpr int kVipRankNoVideo = 8;
constexpr const char* kTapFeverText = "10";

constexpr int kMineralCoins = 7;
constexpr int kMineralBoostCoins = 14;
constexpr float kMineralRadius = 0.1f;
constexpr float kBatteryRadius = 0.05f;
constexpr int kTutorialBatteries = 5;
constexpr int kMineralRewardMinEnemies = 8;
constexpr int kMineralRewardMaxEnemies = 13;
constexpr double kMineralBoostEnemies = 65;
constexpr double kPoorMineralEnemies = 20;
// The spawn interval of a tester's fast UFOs.
constexpr float kHighSpeedSpawnSeconds = 3;

constexpr double kLockedStrikeFactor = 40;
constexpr double kStrikeFactor = 100;
constexpr float kFlashSeconds = 0.1f;

// The unit of the mineral rewards: a free one pays 8 to 13 times this, a video one 65 times, and a
// stock below 20 times counts as poor.
double EnemyMineral() {
    return GRStage::ComputeEnemyMineral(GRStage::MineralBonus::With, GRStage::LifeRoll::Fixed);
}

// The enemy the strike aims at, when one stands on the stage.
Enemy* PresentEnemy() {
    // The stage may still refer to an enemy whose object is inactive, so the reference alone is
    // not enough.
    Enemy* enemy = GRStage::spawnEnemy().get();
    return enemy && enemy->gameObject()->activeInHierarchy() ? enemy : nullptr;
}

// Gives 0 to 99, so comparing with a weight below 100 gives that weight as a percentage.
int Roll100() {
    return engine::Random::RangeInclusive(0, 99);
}

}  // namespace

const bool UFOManager::s_resetRegistered = engine::RegisterStaticReset(&UFOManager::ResetStatics);

void UFOManager::ResetStatics() {
    m_instance = nullptr;
}

void UFOManager::Awake() {
    // The first manager keeps the place; a later one does not replace it.
    if (!m_instance) m_instance = this;
}

void UFOManager::Start() {
    if (engine::SkeletonAnimation* ship = m_aniMotherShip.get()) {
        ship->state().events().Add<&UFOManager::OnMotherShipAnimationEvent>(this);
        ship->state().completions().Add<&UFOManager::OnCompleteAnimationEvent>(this);
        // The ship stays hidden until ExecuteMorherShipCommand shows it for a strike.
        ship->gameObject()->SetActive(false);
    }
    UpdateSpawnTimer();
}

void UFOManager::OnDestroy() {
    if (engine::SkeletonAnimation* ship = m_aniMotherShip.get()) {
        ship->state().events().Remove<&UFOManager::OnMotherShipAnimationEvent>(this);
        ship->state().completions().Remove<&UFOManager::OnCompleteAnimationEvent>(this);
    }
}

void UFOManager::OnPause() {
    UFOManager* manager = m_instance.get();
    if (!manager) return;
    ++manager->m_cntPause;
    // A UFO that is already leaving is skipped, since a second ChangeStateOUT would restart its
    // out animation and sound.
    UFO* ufo = manager->m_instanceUFO.get();
    if (ufo && ufo->gameObject()->activeInHierarchy() && ufo->state() != UFO::State::OUT)
        ufo->ChangeStateOUT();
}

void UFOManager::OnResume() {
    // One call clears the count, however many OnPause calls came before.
    if (UFOManager* manager = m_instance.get()) manager->m_cntPause = 0;
}

void UFOManager::UpdateSpawnTimer() {
    const GDCommon* common = GamedataManager::GDCommon();
    ENGINE_FAIL_RETURN(!common, , "no common table: the UFO spawn interval stays ", m_spawnTimer);
    const int min = common->ufoSpawnMinSecond();
    // A maximum below the minimum leaves the minimum alone.
    const int steps = std::max(0, (common->ufoSpawnMaxSecond() - min) / kSpawnStepSeconds);
    // Draws from the minimum upwards in steps of ten seconds. A range of 60 to 95 gives three
    // whole steps, so 60, 70, 80 or 90.
    m_spawnTimer = static_cast<float>(min + kSpawnStepSeconds * engine::Random::RangeInclusive(0, steps));
}

void UFOManager::Update() {
    // The timer stands still while paused, while a UFO is out and until the playlog records a UFO
    // tap, so an interval counts only the time without a UFO.
    if (m_cntPause > 0 || m_spawnUFO || !GRPlaylog::doneUFOTap()) return;
    // Fast UFOs do not wait out an interval drawn before the tester chose them.
    if (DebugServices::Get().highSpeedUFO()) m_spawnTimer = std::min(m_spawnTimer, kHighSpeedSpawnSeconds);
    m_spawnTimer -= engine::Time::deltaTime();
    if (m_spawnTimer > 0) return;
    // Drawn before the spawn, so a failed spawn waits a new interval instead of trying again in
    // the next frame.
    UpdateSpawnTimer();
    SpawnUFO([ref = engine::Ref<UFOManager>(this)](engine::GameObject* ufo) {
        if (UFOManager* manager = ref.get()) manager->OnClickUFO(ufo);
    });
}

UFO* UFOManager::SpawnUFO(UFO::EventCallBack _touch) {
    zuSystem::zuPrefabFactory* factory = zuSystem::zuPrefabFactory::Instance();
    engine::GameObject* go = factory ? factory->Instantiate(s_prefabNameUFO) : nullptr;
    UFO* ufo = go ? go->GetComponent<UFO>() : nullptr;
    if (!ufo) {
        // Without a UFO the spawner must not wait for one to leave.
        engine::Log::Error("the template '", s_prefabNameUFO, "' makes no UFO");
        if (go) factory->Destroy(go);
        return nullptr;
    }
    // Blocks the timer until OnExitUFO. It is set only after the UFO is known to exist, since
    // nothing else would clear it.
    m_spawnUFO = true;
    go->transform()->SetParent(transform(), false);
    m_instanceUFO = ufo;
    // UFO::OnDisable drops both callbacks, so a reused UFO needs them attached for each flight.
    ufo->AddTouchTrigger(std::move(_touch));
    ufo->AddExitTrigger([ref = engine::Ref<UFOManager>(this)](engine::GameObject* exited) {
        if (UFOManager* manager = ref.get()) manager->OnExitUFO(exited);
    });
    return ufo;
}

// Skips the timer and its conditions but shares the spawn and exit path, so the timer waits for
// this UFO too. Only the tap handler differs.
UFO* UFOManager::CreateGuideUFO() {
    return SpawnUFO([ref = engine::Ref<UFOManager>(this)](engine::GameObject* ufo) {
        if (UFOManager* manager = ref.get()) manager->OnClickGuideUFO(ufo);
    });
}

void UFOManager::OnExitUFO(engine::GameObject*) {
    m_spawnUFO = false;
}

void UFOManager::SendAwayUFO() {
    UFO* ufo = m_instanceUFO.get();
    // m_instanceUFO is not cleared on exit and may still point to an inactive UFO that has gone
    // back to the factory, hence the active check.
    if (ufo && ufo->gameObject()->activeInHierarchy() && ufo->state() != UFO::State::OUT)
        ufo->ChangeStateOUT();
}

engine::Vector3 UFOManager::RewardPosition() const {
    const UFO* ufo = m_instanceUFO.get();
    // Without a UFO the reward appears at the manager's own place.
    return ufo ? ufo->transform()->position() : transform()->position();
}

// Picks by cumulative weight, each set adding up to 100. With 40, 25 and 35, a roll of 50 leaves
// 10 after mineral and gives the strike, while 80 leaves 15 after both and gives tap fever. The
// boss case is tested first, so tap fever is not rolled during a boss.
UFOManager::RewardType UFOManager::RollFreeReward(int _r) {
    int mineral = 70, strike = 30, tapFever = 0;
    if (GRStage::IsBoss()) {
        mineral = 40, strike = 60, tapFever = 0;
    } else if (GRPlaylog::doneGuideMemory() && !GRStage::tapFever()) {
        mineral = 40, strike = 25, tapFever = 35;
    }
    if (_r < mineral) return RewardType::Mineral;
    _r -= mineral;
    if (_r < strike) return RewardType::MotherShipAttack;
    _r -= strike;
    if (_r < tapFever) return RewardType::TapFever;
    return RewardType::Mineral;
}

// Computes weights for RollVideoReward, which takes them in the order boost, battery, energy. They
// need not add up to 100: with energy at a quarter and nothing else applying they are 10, 10 and
// 100, so rolls from 20 up give energy, 80 in 100.
UFOManager::VideoRewardWeights UFOManager::ComputeVideoRewardWeights(int _batteryRewardCancelCount) {
    int boost = 50, battery = 0, energy = 0;
    const float now = GRCaptain::energy(), max = GRCaptain::maxEnergy();
    if (now <= max - 5) {
        // With a maximum of 20, an energy of 4 takes the first case, 8 the second, and 15 leaves
        // the energy weight at 0.
        if (now <= max * 0.25f) {
            boost = 10, energy = 100;
        } else if (now <= max * 0.5f) {
            boost = 30, energy = 40;
        }
    }
    if (GRInventory::mineral() < kPoorMineralEnemies * EnemyMineral()) boost += 20;
    // The minutes component of the span (0 to 59), not its total minutes.
    const int minutes = (zuSystem::zuGameTime::GameTime() - GRPlaylog::getBatteryTime()).Minutes();
    // Shifts 30 from boost to battery, turning 50 and 50 into 20 and 80. The sum of the two stays
    // the same in both branches, and so does the share left for energy.
    if (minutes >= 15) {
        battery = boost + 30;
        boost -= 30;
    } else {
        battery = boost;
    }
    // Refused battery offers make the next one rarer: one refusal moves 5 points to boost, three
    // move 15, and four or more move 20.
    if (_batteryRewardCancelCount >= 1) {
        const int moved = std::min(20, 5 * _batteryRewardCancelCount);
        boost += moved;
        battery -= moved;
    }
    return {boost, battery, energy};
}

UFOManager::RewardType UFOManager::RollVideoReward(const VideoRewardWeights& _weights, int _r) {
    if (_r < _weights.mineralBoost) return RewardType::MineralBoost;
    _r -= _weights.mineralBoost;
    if (_r < _weights.battery) return RewardType::Battery;
    _r -= _weights.battery;
    if (_r < _weights.energy) return RewardType::EnergyMax;
    // Covers a roll beyond the sum of the weights.
    return RewardType::Battery;
}

void UFOManager::OnClickUFO(engine::GameObject*) {
    // Stopped at the tap, because the UFO may stay on screen while a dialog is open.
    SoundManager::Stop(SoundDataID::UFOIdleSE);
    SoundManager::Stop(SoundDataID::UFOMoveSE);
    // A present the tester chose: a video present is still offered for its video.
    if (const int chosen = DebugServices::Get().ufoRewardType();
        chosen >= static_cast<int>(RewardType::RewardNormalStart) &&
        chosen <= static_cast<int>(RewardType::RewardEnd)) {
        m_rewardType = static_cast<RewardType>(chosen);
        // Presents above RewardNormalEnd need a video, so the order of the enum values decides the
        // branch.
        if (m_rewardType > RewardType::RewardNormalEnd) {
            OfferVideoReward();
            return;
        }
        RecieveReward(m_rewardType);
        SendAwayUFO();
        return;
    }
    // When no video is ready, the tap falls through to a free reward and is not wasted.
    if (Roll100() < s_videoOfferPercent &&
        zuSystem::zuAdService::IsReady(zuSystem::zuAdService::s_rewardedVideo)) {
        // Uses a fresh roll. The first one is already known to be below s_videoOfferPercent and
        // would favour the front of the table.
        m_rewardType = RollVideoReward(ComputeVideoRewardWeights(m_batteryRewardCancelCount), Roll100());
        OfferVideoReward();
        return;
    }
    m_rewardType = RollFreeReward(Roll100());
    RecieveReward(m_rewardType);
    SendAwayUFO();
}

void UFOManager::OfferVideoReward() {
    auto answer = [ref = engine::Ref<UFOManager>(this)](bool accepted) {
        if (UFOManager* manager = ref.get()) manager->SelectDialogResult(accepted);
    };
    MenuServices& menus = MenuServices::Get();
    switch (m_rewardType) {
        case RewardType::MineralBoost:
            // Fixed here, so the dialog shows the same amount that RecieveReward pays later, even
            // if the enemy's mineral changes meanwhile.
            m_mineralBoostNum = kMineralBoostEnemies * EnemyMineral();
            // Each offer of another reward takes back one refusal, so battery offers recover step
            // by step.
            m_batteryRewardCancelCount = std::max(0, m_batteryRewardCancelCount - 1);
            menus.ShowUFOMineralBoostRewardDialog(answer, m_mineralBoostNum);
            break;
        case RewardType::EnergyMax:
            m_batteryRewardCancelCount = std::max(0, m_batteryRewardCancelCount - 1);
            menus.ShowUFOEnergyRewardDialog(answer);
            break;
        default:
            menus.ShowUFOBatteryRewardDialog(answer);
            break;
    }
}

void UFOManager::SelectDialogResult(bool _accepted) {
    if (!_accepted) {
        // Only a refused battery counts; refusing boost or energy leaves the weights alone.
        if (m_rewardType == RewardType::Battery) ++m_batteryRewardCancelCount;
        SendAwayUFO();
        return;
    }
    // These players get the reward without watching a video.
    if (GRShop::IsRecievedVIPItem(kVipRankNoVideo)) {
        RecieveReward(m_rewardType);
        SendAwayUFO();
        return;
    }
    const engine::Ref<UFOManager> ref(this);
    auto sendAway = [ref] {
        if (UFOManager* manager = ref.get()) manager->SendAwayUFO();
    };
    // The first callback pays and sends the UFO away; the other two send it away without a reward.
    // They hold a reference, since the manager may be gone when the video ends.
    const bool started = zuSystem::zuAdService::ShowAd(
        zuSystem::zuAdService::s_rewardedVideo,
        [ref] {
            if (UFOManager* manager = ref.get()) manager->OnCompleteReward();
        },
        sendAway, sendAway);
    if (started) {
        // Holds the UFO in place during the video, so it cannot finish its flight before the
        // reward appears at its position. CalcMoveData lifts the hold for the next flight.
        if (UFO* ufo = m_instanceUFO.get()) ufo->Waiting();
        return;
    }
    // The video did not start: the player is told, and either answer sends the UFO away without a
    // reward.
    MenuServices::Get().ShowEmptyVideoDialog([ref](bool any) {
        if (UFOManager* manager = ref.get()) manager->FailedRewardDialogResult(any);
    });
}

void UFOManager::OnCompleteReward() {
    RecieveReward(m_rewardType);
    SendAwayUFO();
}

void UFOManager::FailedRewardDialogResult(bool) {
    SendAwayUFO();
}

void UFOManager::OnClickGuideUFO(engine::GameObject*) {
    // Pays the fixed tutorial batteries and leaves m_rewardType and the refusal count untouched.
    RecieveReward(RewardType::Tutorial);
    SendAwayUFO();
}

double UFOManager::ComputeUFORewardMineral() const {
    // If one enemy is worth 100, the reward is 800 to 1300 in steps of 100.
    return EnemyMineral() *
           engine::Random::RangeInclusive(kMineralRewardMinEnemies, kMineralRewardMaxEnemies);
}

void UFOManager::RecieveReward(RewardType _type) {
    // Callers send the UFO away only after this method, so the reward starts where the UFO still
    // is.
    const engine::Vector3 pos = RewardPosition();
    StageServices& items = StageServices::Get();
    switch (_type) {
        case RewardType::Mineral:
            items.CreateBonusMineralByWorldPos(pos, kMineralRadius, ComputeUFORewardMineral(), kMineralCoins,
                                               true);
            break;
        case RewardType::MotherShipAttack:
            ExecuteMorherShipCommand();
            break;
        case RewardType::TapFever:
            // Tap fever starts when the dialog answers, whatever the answer, and not at the tap.
            MenuServices::Get().ShowModuleRewardDialog(
                [ref = engine::Ref<UFOManager>(this)](bool any) {
                    if (UFOManager* manager = ref.get()) manager->OnExecuteTapFever(any);
                },
                kTapFeverText);
            break;
        case RewardType::MineralBoost:
            items.CreateBonusMineralByWorldPos(pos, kMineralRadius, m_mineralBoostNum, kMineralBoostCoins,
                                               true);
            break;
        case RewardType::EnergyMax:
            GRCaptain::FullRecoveryEnergy();
            break;
        case RewardType::Battery: {
            // A battery reward that is really paid wipes out the earlier refusals.
            m_batteryRewardCancelCount = 0;
            // Without the common table the battery count is 0.
            const GDCommon* common = GamedataManager::GDCommon();
            items.CreateBonusBatteryByWorldPos(pos, kBatteryRadius, common ? common->ufoDropBatteryNum() : 0,
                                               true);
            break;
        }
        case RewardType::Tutorial:
            items.CreateBonusBatteryByWorldPos(pos, kBatteryRadius, kTutorialBatteries, true);
            break;
        case RewardType::Unknown:
            break;
    }
    // Runs for each type, so tutorial and tap fever presents count as well, the latter before its
    // dialog has been answered.
    GRPlaylog::recieveUFOPresentNum(CountUp(GRPlaylog::recieveUFOPresentNum()));
}

void UFOManager::OnExecuteTapFever(bool) {
    HudServices::Get().OnTapFever(s_tapFeverSeconds);
}

// Only starts the strike; damage, flash and shaking follow from the animation's events. Without a
// ship the sound plays but no damage is dealt.
void UFOManager::ExecuteMorherShipCommand() {
    SoundManager::Play(SoundDataID::CaptainCommandEffect001SE);
    engine::SkeletonAnimation* ship = m_aniMotherShip.get();
    ENGINE_FAIL_RETURN(!ship, , "no mother ship animation for the UFO's strike");
    ship->gameObject()->SetActive(true);
    ship->state().SetAnimation(kTrack, kFire, false);
    // The ship goes to the enemy's place, or to the spawn place when no enemy stands there.
    const Enemy* enemy = PresentEnemy();
    ship->transform()->SetPosition(enemy ? enemy->transform()->position() : GRStage::spawnEnemyPos());
}

void UFOManager::OnMotherShipAnimationEvent(const engine::TrackEntry&, const engine::EventData& _event) {
    if (_event.name == "ev_impact_damage") {
        // The target is looked up at the impact, not at the start: an enemy that has appeared
        // since takes the hit, and with none present the damage is lost.
        if (Enemy* enemy = PresentEnemy()) {
            const int level =
                GRCaptain::GetCaptainCommandLevel(CaptainCommandDef::CaptainCmd_MotherShipAttack);
            // Without the captain command the strike is weaker: an attack of 50 gives 2000 at
            // level 0 and 5000 from level 1 on.
            const double factor = level >= 1 ? kStrikeFactor : kLockedStrikeFactor;
            enemy->OnDamage(GRCaptain::captainAtk(false) * factor, AttackCharacterType::captainSkill);
        }
    } else if (_event.name == "ev_impact_flash") {
        StageServices::Get().Shake_Lv2();
        if (engine::GameObject* vfx = VfxPlayManager::InstantiateVFX(kImpactEffect))
            vfx->transform()->SetPosition(GRStage::spawnEnemyPos());
        // The colour is set before the fade starts, which makes it a short white flash.
        GameFader::SetColor(engine::Color::white());
        GameFader::FadeIn(kFlashSeconds);
    } else if (_event.name == "ev_shot_shake") {
        StageServices::Get().Shake_Shoot();
    }
}

void UFOManager::OnCompleteAnimationEvent(const engine::TrackEntry& _entry) {
    engine::SkeletonAnimation* ship = m_aniMotherShip.get();
    // Hiding waits for the end of the fire animation; the next strike shows the ship again.
    if (ship && _entry.name() == kFire) ship->gameObject()->SetActive(false);
}

}  // namespace zuGame
