#pragma once
// One crew member on the battle field. It joins with its "in" animation and a short fade-in (or
// stands there at once when it had joined before the scene), then attacks the current enemy by
// itself about every three seconds: a ranged member shoots its crew bullet from the attack bone, a
// melee member hits the enemy directly. Shots and hits happen at the "ev_attack_vfx" animation
// event. It tilts so that its shot line meets the enemy (the aim step), answers taps, can be
// dragged within the characters' move range (handing the drag to the member drawn in front of it
// under the finger, or to the ship when the ship's middle lies nearer; DragTaker), walks home on
// request, and attacks faster on a spot.
//
// The attack pause counter: an expiring attack timer starts an attack only while it is 0 or less.
// Every timer here counts scaled time.
#include <string>
#include <vector>

#include "data/CrewNameDef.h"
#include "data/GDCrewFriend.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Math.h"
#include "engine/core/PointerEvents.h"
#include "engine/core/Ref.h"
#include "rig/RigCharacter.h"
#include "rig/RigSRT.h"

namespace zuGame {

class Captain;
class Spot;

class Crew final : public RigCharacter,
                   public engine::IPointerDownHandler,
                   public engine::IPointerClickHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
public:
    static constexpr float returnSpeed = 3;
    static constexpr float attackDelayMin = 1;
    static constexpr float attackDelayMax = 2;
    static constexpr float kJoinFadeTime = 0.3f;
    static constexpr float kCrewComboLifeTime = 3;
    // The characters' colliders (the ship's and the crew's layers).
    static constexpr int kCharacterLayerMask = 6144;
    static constexpr int kOrderInLayer = 110;

    // Editor-set.
    float m_angleMin = -40;
    float m_angleMax = 70;
    // The crew bullet's template; empty makes the member a melee attacker.
    std::string m_bulletPrefab;
    CrewNameDef m_nameType = CrewNameDef::Unknown;
    // Its order in layer while not the last dragged: rows further forward are drawn in front.
    int m_homeOrderInLayer = kOrderInLayer;

    // True for a member already joined when the scene starts (shown at once), false for one that
    // joins now.
    void Initialize(bool _awake);
    void RequestReturn();
    void SetOrderInLayer(int _orderInLayer);
    // Makes another home its own: it stands there, walks back there and is drawn at its order.
    void MoveHome(engine::Vector3 _home, int _orderInLayer);
    void SetSkin(const std::string& _skinName);
    bool CanCrewCombo() const { return m_lifeTime > kCrewComboLifeTime; }
    void OnSpotEffect(Spot* _spot);
    void OffSpotEffect();
    void OnAttackPause() { ++m_attackPause; }
    void OnAttackResume() { m_attackPause = 0; }
    void PlayTapAnimation();
    float ComputeAttackDelayTime() const;
    void StageInCompleted();
    // The aim step.
    void UpdatePose();
    // The first touch is over an object that takes pointer events.
    static bool IsOverGameObject();
    // The character that takes a drag pressed at a world point, none when no character lies there.
    // Of the members there only the one drawn in front takes it: a press on what shows of a member
    // never moves one it hides. That member and the ship, which every member is drawn over, are
    // told apart by whose middle lies nearer the finger, so that each keeps at least half of what
    // shows of it over the other wherever it was dropped; a tie goes to the member.
    static engine::GameObject* DragTaker(engine::Vector2 _at);

    // A finger down answers a waiting combo bubble over this member, or else over another
    // character under the finger; the tap that follows then plays no tap animation.
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    CrewNameDef nameType() const { return m_nameType; }
    bool isDrag() const { return m_isDraging; }
    bool isTaping() const { return m_isTaping; }
    bool crewComboTap() const { return m_crewComboTap; }
    bool isRanged() const { return !m_bulletPrefab.empty(); }
    bool onSpot() const { return m_onSpot; }
    bool requestReturn() const { return m_requestReturn; }
    // The attack pause counter; the character manager pauses and resumes every character.
    int attackPause() const { return m_attackPause; }
    void attackPause(int _value) { m_attackPause = _value; }
    float attackDelay() const { return m_attackDelay; }
    float lifeTime() const { return m_lifeTime; }
    int bulletFireCount() const { return m_bullletFireCount; }
    engine::Vector3 returnGoalPos() const { return m_returnGoalPos; }
    engine::Vector3 worldBulletDir() const { return m_worldBulletDir; }
    const RigSRT& srtAttack() const { return m_srtAttack; }
    // The friendship row and one flag per friend entry, for the friend pairing.
    const GDCrewFriend::Data* friendData() const { return m_friendData; }
    std::vector<bool>& enableFriendBonus() { return m_enableFriendBonus; }
    // The drag this member handed over, if any.
    Crew* overCrew() const { return m_overCrew.get(); }
    Captain* overCaptain() const;

protected:
    // The creation step; the set-up before the first frame is Start.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnCompleteCrewAnimation(const engine::TrackEntry& _entry);
    void RigAnimationEvent(const engine::TrackEntry& _entry, const engine::EventData& _event);
    void OnCompleteCrewIn(const engine::TrackEntry& _entry);
    // Hands the joining effect back and stops listening to it.
    void ReleaseJoiningEffect();
    void AttackEvent();
    void ShootBullet();
    void MeleeHit();
    void PlayJoiningEffect();
    void SetAlpha(float _alpha);
    void PlayLoop(const char* _name);
    void PlayOnce(const char* _name);
    // Starts the animation on track 0; a replaced tap's flag is cleared.
    void Play(const char* _name, bool _loop);
    // The shot's bone pose and world direction for the member's placement now.
    void RefreshShot();
    bool ProbeEnemyBox() const;
    void ApplyEulerZ(float _z);
    bool mirrored() const;
    engine::Vector3 PointerWorld(engine::Vector2 _screen) const;
    // Hands the drag to a nearer character under the finger; true when it did.
    bool HandOverDrag(engine::PointerEventData& _data);
    // Ends a drag handed to another character (the pointer data of its last event).
    void EndHandedDrag(engine::PointerEventData& _data);

    static inline engine::Ref<engine::GameObject> m_bulletRoot;
    static inline engine::Color s_workColor{};
    static inline engine::Vector3 s_workVec{};
    static const bool s_resetRegistered;

    engine::Ref<engine::SkeletonAnimation> m_vfxAnimation;
    const GDCrewFriend::Data* m_friendData = nullptr;
    RigSRT m_srtAttack;
    engine::Ref<engine::SkeletonAnimation> m_meshRenderer;
    engine::Vector3 m_localBulletDir{};
    engine::Vector3 m_worldBulletDir{};
    engine::Vector3 m_returnStartPos{};
    engine::Vector3 m_returnGoalPos{};
    engine::Vector3 m_hitEffectPos{};
    engine::Vector3 m_dragOffsetPos{};
    engine::Ref<Spot> m_spot;
    engine::Vector2 m_dragBeginPos{};
    int m_attackPause = 0;
    int m_bullletFireCount = 0;
    float m_returnTime = 0;
    float m_returnElaspeadTime = 0;
    float m_attackDelay = -1;
    float m_lifeTime = 0;
    float m_fadeTime = -1;
    float m_elaspeadFadeTime = 0;
    std::vector<bool> m_enableFriendBonus;
    bool m_requestReturn = false;
    bool m_isDraging = false;
    bool m_isTaping = false;
    bool m_crewComboTap = false;
    // Joining and still invisible: its entrance has not yet started the fade-in.
    bool m_awaitingFadeIn = false;
    bool m_onSpot = false;
    bool m_combineSpot = false;
    engine::Ref<Crew> m_overCrew;
    engine::Ref<Captain> m_overCaptain;
    // The pointer data of the last event of a handed-over drag, to end it if this member goes.
    engine::PointerEventData m_handedDragData;
};

}  // namespace zuGame
