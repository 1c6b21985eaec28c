/*
 * Drives the ship's shooting and the mother-ship strike through skeleton animations: the code
 * starts an animation, and its events decide when shots, damage and sounds come. Start subscribes
 * to the game events and to the skeletons, and OnDestroy takes those subscriptions back. Update
 * aims first, then starts an automatic attack if pause, cooldown, drag and tap allow it. Taps
 * start their own animation but reach FireGun through the same blaster event. The blaster leads:
 * its completions send both it and the body back to idle.
 */
#include "characters/ship/Captain.h"

#include <algorithm>
#include <string_view>

#include "characters/weapons/WeaponGun.h"
#include "data/GDCaptainModule.h"
#include "data/GamedataManager.h"
#include "data/SoundDataID.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/zuEvent.h"
#include "framework/zuGameObjectHelper.h"
#include "framework/zuSafeAreaScreen.h"
#include "rules/GRCaptain.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "stage/AttackCharacterType.h"
#include "stage/Enemy.h"
#include "stage/GameFader.h"
#include "stage/GameMain.h"
#include "stage/SoundManager.h"
#include "stage/StageEffect.h"
#include "stage/VfxPlayManager.h"

namespace zuGame {
namespace {

constexpr const char* kIdle = "idle";
constexpr const char* kIdleSide = "idle_side";
constexpr const char* kAttack = "attack";
constexpr const char* kAttackSide = "attack_side";
constexpr const char* kTap = "tap";
constexpr const char* kTapSide = "tap_side";
constexpr const char* kOpening = "op";
constexpr const char* kFire = "fire";
// Event names are compared as text with those the skeletons raise, so a renamed event in the
// animation data would silently stop its shot, sound or damage.
constexpr std::string_view kEvAttackSe = "ev_attack_se";
constexpr std::string_view kEvAttackVfx = "ev_attack_vfx";
constexpr std::string_view kEvImpactDamage = "ev_impact_damage";
constexpr std::string_view kEvImpactFlash = "ev_impact_flash";
constexpr std::string_view kEvShotShake = "ev_shot_shake";
constexpr const char* kImpactEffect = "vfx_ship_hinoko";
constexpr float kFlashFadeSeconds = 0.1f;

using SkinCallback = zuSystem::zuEvent<CaptainModuleCategoryDef, CaptainModuleAccessor>::Callback;
using CommandCallback = zuSystem::zuEvent<CaptainCommandDef>::Callback;

// Null when the table is not there or no module is equipped, so callers test one pointer for each
// of these cases.
const GDCaptainModule::Data* ModuleRow(const GRCaptainModule::Module& _module) {
    const GDCaptainModule* table = GamedataManager::GDCaptainModule();
    return table && _module ? table->GetData(_module->typeName) : nullptr;
}

void SetSkin(engine::SkeletonAnimation* _animation, const std::string& _skinName) {
    // A name the skeleton lacks leaves its skin as it is.
    if (_animation && !_skinName.empty()) _animation->SetSkin(_skinName);
}

}  // namespace

void Captain::Start() {
    GameEvents::equipModuleEvent.AddListener(SkinCallback::Of<&Captain::OnSkinChange>(this),
                                             zuSystem::EventTime::Immediate);
    GameEvents::beginCaptaiCommandEvent.AddListener(
        CommandCallback::Of<&Captain::OnExecuteCaptainCommand>(this), zuSystem::EventTime::Immediate);
    if (const GDCaptainModule::Data* row = ModuleRow(GRCaptainModule::GetEquipModuleBlaster())) {
        m_blasterRare = row->rare;
        SetBlasterSkin(row->skinName);
    }
    if (engine::SkeletonAnimation* blaster = m_aniBlaster.get()) {
        blaster->state().completions().Add<&Captain::OnComplateBlasterAnimation>(this);
        blaster->state().events().Add<&Captain::OnBlasterAnimationEvent>(this);
    }
    if (const GRCaptainModule::Module bullet = GRCaptainModule::GetEquipModuleBullet())
        OnSkinChange(CaptainModuleCategoryDef::Bullet, *bullet);
    if (engine::SkeletonAnimation* motherShip = m_aniMotherShip.get()) {
        motherShip->state().completions().Add<&Captain::OnCompleteAnimationEvent>(this);
        motherShip->state().events().Add<&Captain::OnMotherShipAnimationEvent>(this);
        // Hidden until a command needs it; OnExecuteCaptainCommand shows it and
        // OnCompleteAnimationEvent hides it again.
        zuSystem::zuGameObjectHelper::SafeSetActive(motherShip->gameObject(), false);
    }
    // The opening is still to come: the ship stays silent until the stage intro releases it.
    if (GameMain::bootGameMain() && !GRPlaylog::doneIntro()) ++m_attackPause;
    // The corners are turned into world points once, here; UpdateSidePose compares the ship's
    // position with them on every drag step.
    zuSystem::zuSafeAreaScreen::ViewportToWorldPoint(m_minDefaultAnimationViewPort, m_minDefaultAnimationPos);
    zuSystem::zuSafeAreaScreen::ViewportToWorldPoint(m_maxDefaultAnimationViewPort, m_maxDefaultAnimationPos);
    m_attackCoolDownTime = kFirstAttackDelay;
}

// Mirrors Start with the same callbacks and the same event time. A subscription left behind would
// call into a destroyed ship.
void Captain::OnDestroy() {
    GameEvents::equipModuleEvent.RemoveListener(SkinCallback::Of<&Captain::OnSkinChange>(this),
                                                zuSystem::EventTime::Immediate);
    GameEvents::beginCaptaiCommandEvent.RemoveListener(
        CommandCallback::Of<&Captain::OnExecuteCaptainCommand>(this), zuSystem::EventTime::Immediate);
    if (engine::SkeletonAnimation* motherShip = m_aniMotherShip.get()) {
        motherShip->state().events().Remove<&Captain::OnMotherShipAnimationEvent>(this);
        motherShip->state().completions().Remove<&Captain::OnCompleteAnimationEvent>(this);
    }
    if (engine::SkeletonAnimation* blaster = m_aniBlaster.get()) {
        blaster->state().events().Remove<&Captain::OnBlasterAnimationEvent>(this);
        blaster->state().completions().Remove<&Captain::OnComplateBlasterAnimation>(this);
    }
}

void Captain::Update() {
    // The aim comes before the pause test, so a paused ship still follows the enemy and a tap
    // fires along a current direction.
    if (!UpdatePose()) return;
    if (m_attackPause >= 1) return;
    // The cooldown stands still during a pause but runs on during a drag or a tap. An attack that
    // fell due meanwhile starts in the first frame after they end.
    m_attackCoolDownTime = std::max(0.0f, m_attackCoolDownTime - engine::Time::deltaTime());
    if (m_attackCoolDownTime > 0 || m_isDraging || m_isTaping) return;
    PlayOnBoth(m_isSidePose ? kAttackSide : kAttack, false);
    m_attackCoolDownTime = GRCaptain::captainAtkSpeed();
    // Scaled before the speed choice below, so a spot can also bring the fast animation: a
    // cooldown of 0.4 becomes 0.28, which is under 0.3 and plays at double speed.
    if (m_onSpot) m_attackCoolDownTime *= kSpotCoolDownScale;
    const float timeScale = m_attackCoolDownTime < kFastAttackCoolDown ? 2.0f : 1.0f;
    // The scale belongs to the whole skeleton and not to this one animation, so idles and taps
    // keep it until the next automatic attack sets it anew.
    if (engine::SkeletonAnimation* blaster = m_aniBlaster.get()) blaster->SetTimeScale(timeScale);
    if (engine::SkeletonAnimation* body = m_aniBody.get()) body->SetTimeScale(timeScale);
}

void Captain::SetPauseAttack(bool _pause) {
    // Not a balanced count: three pauses followed by one resume give 0, not 2.
    m_attackPause = _pause ? m_attackPause + 1 : 0;
}

void Captain::PlayOnBoth(const char* _name, bool _loop) {
    // A replaced tap never completes: its flag would hold every later attack.
    if (engine::SkeletonAnimation* blaster = m_aniBlaster.get())
        if (blaster->state().SetAnimation(0, _name, _loop)) m_isTaping = false;
    if (engine::SkeletonAnimation* body = m_aniBody.get()) body->state().SetAnimation(0, _name, _loop);
}

void Captain::PlayIdle() {
    PlayOnBoth(m_isSidePose ? kIdleSide : kIdle, true);
}

void Captain::PlayTapAnimation() {
    // A tap restarted before its shot event would lose that press's shot: it leaves now.
    if (m_isTaping && m_tapShotDue) FireGun();
    PlayOnBoth(m_isSidePose ? kTapSide : kTap, false);
    // Set only after PlayOnBoth, which clears this flag when the blaster takes the new animation.
    m_isTaping = true;
    m_tapShotDue = true;
}

void Captain::TapShot() {
    if (!m_isDraging) PlayTapAnimation();
}

void Captain::OnPointerClick(engine::PointerEventData&) {
    // The press has already answered a combo bubble in OnPointerDown, so this click fires nothing.
    // The flag is then cleared, which lets the next click shoot again.
    if (!m_crewComboTap) TapShot();
    m_crewComboTap = false;
}

void Captain::PlayOpeningAnimation() {
    engine::SkeletonAnimation* blaster = m_aniBlaster.get();
    const engine::TrackEntry* current = blaster ? blaster->state().GetCurrent(0) : nullptr;
    // A second call during the opening changes nothing; otherwise the opening would start over and
    // the pause would rise once more.
    if (current && current->name() == kOpening) return;
    ++m_attackPause;
    const char* idle = m_isSidePose ? kIdleSide : kIdle;
    for (engine::SkeletonAnimation* animation : {blaster, m_aniBody.get()}) {
        if (!animation) continue;
        if (animation->state().SetAnimation(0, kOpening, false) && animation == blaster) m_isTaping = false;
        // Idle is queued behind the opening on each skeleton, so the body has a follow-up of its
        // own even when there is no blaster to report a completion.
        animation->state().AddAnimation(0, idle, true);
    }
}

void Captain::SetBodySkin(const std::string& _skinName) {
    SetSkin(m_aniBody.get(), _skinName);
}

void Captain::SetBlasterSkin(const std::string& _skinName) {
    SetSkin(m_aniBlaster.get(), _skinName);
}

// Only the blaster's completions are listened to, and PlayIdle restarts both skeletons together.
// Idle is not handled here, so its loops pass without effect.
void Captain::OnComplateBlasterAnimation(const engine::TrackEntry& _entry) {
    const std::string& name = _entry.name();
    if (name == kAttack || name == kAttackSide) {
        PlayIdle();
    } else if (name == kOpening) {
        // Zero instead of one less: the pause from Start and the one from PlayOpeningAnimation
        // both end here.
        m_attackPause = 0;
        PlayIdle();
    } else if (name == kTap || name == kTapSide) {
        m_isTaping = false;
        PlayIdle();
    }
}

void Captain::OnBlasterAnimationEvent(const engine::TrackEntry&, const engine::EventData& _event) {
    // The sound has its own event, apart from the shot's, so the animation can time the two
    // separately.
    if (_event.name == kEvAttackSe) {
        switch (m_bulletType) {
            case GunBulletType::Normal:
                SoundManager::Play(SoundDataID::GunBulletSE);
                break;
            case GunBulletType::Trail:
                SoundManager::Play(SoundDataID::PhantomBulletSE);
                break;
            case GunBulletType::ThreeWay:
                SoundManager::Play(SoundDataID::SplashBulletSE);
                break;
        }
    } else if (_event.name == kEvAttackVfx) {
        // Cleared before the shot, so a tap that interrupts the rest of this animation does not
        // fire the same shot a second time.
        m_tapShotDue = false;
        FireGun();
    }
}

// Uses the muzzle and direction that the last UpdatePose stored. An enemy with 30 life facing an
// attack of 50 raises the pause; with 80 life it does not. Further taps at the same doomed enemy
// raise it again, which does no harm because a resume sets it to 0.
void Captain::FireGun() {
    if (WeaponGun* gun = m_weaponGun.get())
        gun->OnShoot(m_bulletType, m_srtMuzzle.position, transform()->eulerAngles(), m_worldBulletDir);
    // The shot is still in flight: no more automatic attacks at an enemy it will kill, until the
    // stage clears the pause for the next one. The plain attack value, without a critical hit.
    if (const Enemy* enemy = GRStage::spawnEnemy().get();
        enemy && enemy->life() - GRCaptain::captainAtk(false) <= 0)
        ++m_attackPause;
}

void Captain::OnSkinChange(CaptainModuleCategoryDef _type, CaptainModuleAccessor _accessor) {
    // These defaults stay when the module is hidden, the table is missing or the type has no row,
    // so each case below has a usable look and rarity.
    std::string look = s_defaultSkinName;
    CaptainModuleRareDef rare = CaptainModuleRareDef::Common;
    const GDCaptainModule* table = GamedataManager::GDCaptainModule();
    if (_accessor.showing && table) {
        if (const GDCaptainModule::Data* row = table->GetData(_accessor.typeName)) {
            look = row->skinName;
            rare = row->rare;
        }
    }
    switch (_type) {
        case CaptainModuleCategoryDef::Body:
            SetBodySkin(look);
            break;
        case CaptainModuleCategoryDef::Bullet:
            // For bullets the look is not a skin but selects the kind of shot. Any other name
            // gives Normal, the default skin name included, so a hidden bullet module fires normal
            // shots.
            m_bulletType = look == "Trail"      ? GunBulletType::Trail
                           : look == "ThreeWay" ? GunBulletType::ThreeWay
                                                : GunBulletType::Normal;
            // The colour follows the module even when its look is hidden.
            if (WeaponGun* gun = m_weaponGun.get(); gun && table)
                gun->bulletColor(table->GetBulletColor(_accessor.typeName));
            break;
        case CaptainModuleCategoryDef::Blaster:
            // The rarity also chooses the bone in MuzzleBone, so it has to change together with
            // the skin or shots would leave from the wrong point of the barrel.
            m_blasterRare = rare;
            SetBlasterSkin(look);
            break;
        default:
            break;
    }
}

void Captain::OnExecuteCaptainCommand(CaptainCommandDef _type) {
    if (_type != CaptainCommandDef::CaptainCmd_MotherShipAttack) return;
    SoundManager::Play(SoundDataID::CaptainCommandEffect001SE);
    engine::SkeletonAnimation* motherShip = m_aniMotherShip.get();
    if (!motherShip) return;
    zuSystem::zuGameObjectHelper::SafeSetActive(motherShip->gameObject(), true);
    motherShip->state().SetAnimation(0, kFire, false);
    const Enemy* enemy = GRStage::spawnEnemy().get();
    // The place is taken once, at the start of the strike; the mother ship does not follow the
    // enemy afterwards.
    motherShip->transform()->SetPosition(enemy ? enemy->transform()->position() : GRStage::spawnEnemyPos());
}

void Captain::OnMotherShipAnimationEvent(const engine::TrackEntry&, const engine::EventData& _event) {
    if (_event.name == kEvImpactDamage) {
        // The enemy is looked up again at the moment of impact, since the one aimed at may be gone
        // by then; without one the strike deals no damage. The damage is the plain attack times
        // the command's value: 100 with a value of 5 gives 500.
        if (Enemy* enemy = GRStage::spawnEnemy().get())
            enemy->OnDamage(
                GRCaptain::captainAtk(false) *
                    GRCaptain::CaptainCommandEffectValue(CaptainCommandDef::CaptainCmd_MotherShipAttack),
                AttackCharacterType::captainSkill);
    } else if (_event.name == kEvImpactFlash) {
        StageEffect::Shake_Lv2();
        if (engine::GameObject* effect = VfxPlayManager::InstantiateVFX(kImpactEffect))
            effect->transform()->SetPosition(GRStage::spawnEnemyPos());
        // The screen is set to white first, and fading in from that colour makes the flash.
        GameFader::SetColor(engine::Color::white());
        GameFader::FadeIn(kFlashFadeSeconds);
    } else if (_event.name == kEvShotShake) {
        StageEffect::Shake_Shoot();
    }
}

// Hides the mother ship after its strike, which plays once without looping. The name test keeps
// any other animation on this skeleton from hiding it.
void Captain::OnCompleteAnimationEvent(const engine::TrackEntry& _entry) {
    if (_entry.name() == kFire)
        if (engine::SkeletonAnimation* motherShip = m_aniMotherShip.get())
            zuSystem::zuGameObjectHelper::SafeSetActive(motherShip->gameObject(), false);
}

}  // namespace zuGame
