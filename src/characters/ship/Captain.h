#pragma once
// The player's ship. It fires at the current enemy by itself on a cooldown and once more on every
// tap of the ship or of the enemy (the stage's tap area), shows the equipped blaster, bullet and body
// modules, plays the opening of a new game and the mother-ship strike of its command. Shots leave at the
// blaster animation's "ev_attack_vfx" event, from the muzzle bone, along the direction the aim step keeps
// pointing at the enemy's hit box. Outside the front-pose rectangle the ship takes its side pose; the player
// drags it within the characters' move range, and spots pull it in and speed up its attack.
//
// The attack pause counter: automatic attacks start only while it is 0 or less. Pauses add 1,
// resumes set it to 0; taps and the strike ignore it.
#include <cstdint>
#include <string>

#include "characters/KeptForInput.h"
#include "characters/weapons/GunBulletType.h"
#include "data/CaptainCommandDef.h"
#include "data/CaptainModuleAccessor.h"
#include "data/CaptainModuleCategoryDef.h"
#include "data/CaptainModuleRareDef.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/PointerEvents.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "rig/RigSRT.h"

namespace zuGame {

class Crew;
class Spot;
class WeaponGun;

class Captain final : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerClickHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    static constexpr const char* s_defaultSkinName = "skin_00";
    // The first automatic attack comes this long after the set-up.
    static constexpr float kFirstAttackDelay = 0.8f;
    static constexpr float kSpotCoolDownScale = 0.7f;
    // Cooldowns below this play the attack at double speed.
    static constexpr float kFastAttackCoolDown = 0.3f;

    // Editor-set.
    engine::Ref<engine::SkeletonAnimation> m_aniBlaster;
    engine::Ref<engine::SkeletonAnimation> m_aniBody;
    engine::Ref<engine::SkeletonAnimation> m_aniMotherShip;
    engine::Ref<WeaponGun> m_weaponGun;
    // The enemy's life bar, a world canvas hanging from the enemy: a drag never takes the ship over
    // it while it is shown.
    engine::Ref<engine::RectTransform> m_lifeBar;
    // Corners, as 0..1 points of the safe area, of where the ship keeps its front pose.
    engine::Vector3 m_minDefaultAnimationViewPort;
    engine::Vector3 m_maxDefaultAnimationViewPort;

    // True adds one pause; false clears them all.
    void SetPauseAttack(bool _pause);
    void PlayOpeningAnimation();
    void PlayTapAnimation();
    // The shot of a tap on the ship or on the enemy: none during a drag of the ship; it plays even
    // while the attack pause is raised, so taps always shoot.
    void TapShot();
    void SetBodySkin(const std::string& _skinName);
    void SetBlasterSkin(const std::string& _skinName);

    // The aim step; false (nothing aimed) while the stage has no enemy hit box yet.
    bool UpdatePose();
    void UpdateSidePose();
    RigSRT ComputeBulletSRT() const;
    void OnSpotEffect(Spot* _spot);
    void OffSpotEffect();

    // A finger down answers a waiting combo bubble over the ship, or else over a crew member
    // under the finger; the tap that follows then fires no shot.
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    // A finger is down on some character or other pointer target (the drag hand-over's test).
    static bool IsOverGameObject();

    bool isDrag() const { return m_isDraging; }
    // The crew member the ship handed its drag to, while that drag lasts.
    Crew* overCrew() const;
    bool isSidePose() const { return m_isSidePose; }
    bool isTaping() const { return m_isTaping; }
    bool crewComboTap() const { return m_crewComboTap; }
    bool onSpot() const { return m_onSpot; }
    int attackPause() const { return m_attackPause; }
    float attackCoolDownTime() const { return m_attackCoolDownTime; }
    GunBulletType bulletType() const { return m_bulletType; }
    CaptainModuleRareDef blasterRare() const { return m_blasterRare; }
    engine::Vector3 worldBulletDir() const { return m_worldBulletDir; }
    const RigSRT& srtMuzzle() const { return m_srtMuzzle; }

    void OnSkinChange(CaptainModuleCategoryDef _type, CaptainModuleAccessor _accessor);
    void OnExecuteCaptainCommand(CaptainCommandDef _type);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnComplateBlasterAnimation(const engine::TrackEntry& _entry);
    void OnBlasterAnimationEvent(const engine::TrackEntry& _entry, const engine::EventData& _event);
    void OnCompleteAnimationEvent(const engine::TrackEntry& _entry);
    void OnMotherShipAnimationEvent(const engine::TrackEntry& _entry, const engine::EventData& _event);

    // Starts the animation on track 0 of the blaster, then of the body.
    void PlayOnBoth(const char* _name, bool _loop);
    void PlayIdle();
    void FireGun();
    void UpdateFrontPose();
    // The front pose's up axis for a z angle, and the angle of a direction, each kept for its last
    // input compared bit for bit: the ship and the enemy's box mostly stand still, and each angle
    // costs a library arc tangent.
    struct UpAxisAndAngle {
        engine::Vector3 axis;
        float angle = 0;
    };
    UpAxisAndAngle UpAxisOf(float _z);
    float AngleToCentre(engine::Vector3 _dir);
    void UpdateSidePoseAim();
    engine::Vector3 BarrelAxis() const;
    const char* MuzzleBone() const;
    void MoveOntoSpot();
    // Lowers a dragged position whose hull would reach over the shown life bar.
    void KeepUnderLifeBar(engine::Vector3& _pos) const;
    // A crew member whose body lies nearer under the finger than the ship takes the drag.
    bool HandOverDrag(engine::PointerEventData& _data);

    CaptainModuleRareDef m_blasterRare = CaptainModuleRareDef::Unknown;
    engine::Ref<Spot> m_spot;
    engine::Ref<Crew> m_overCrew;
    RigSRT m_srtMuzzle;
    engine::Vector3 m_worldBulletDir;
    KeptForInput<std::uint32_t, UpAxisAndAngle> m_keptUpAxis;
    KeptForInput<std::uint64_t, float> m_keptCentreAngle;
    engine::Vector3 m_dragOffsetPos;
    engine::Vector3 m_minDefaultAnimationPos;
    engine::Vector3 m_maxDefaultAnimationPos;
    engine::Vector2 m_dragBeginPos;
    GunBulletType m_bulletType = GunBulletType::Normal;
    int m_attackPause = 0;
    float m_attackCoolDownTime = 0;
    bool m_isDraging = false;
    bool m_isTaping = false;
    // The playing tap has not reached its shot event yet.
    bool m_tapShotDue = false;
    bool m_crewComboTap = false;
    bool m_onSpot = false;
    bool m_combineSpot = false;
    bool m_isSidePose = false;
};

}  // namespace zuGame
