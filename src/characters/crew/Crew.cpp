/*
 * Runs one crew member on the stage: its entrance, its timed attacks, its aim at the enemy and its
 * reaction to taps, drags and spots. Update only counts timers and starts animations; the hit, the
 * joining effect and the fade-in are set off by events inside those animations. Position decides
 * facing and aim, so UpdatePose runs after a drag or return step and again before a shot. A press
 * may belong to another character: pointer methods first offer it to a running combo or pass the
 * drag to whoever was under the press, and keep forwarding it until it ends.
 */
#include "characters/crew/Crew.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "characters/CharacterManager.h"
#include "characters/combo/CrewComboAttack.h"
#include "characters/projectiles/BulletCrew.h"
#include "characters/projectiles/Steering.h"
#include "characters/ship/Captain.h"
#include "data/GamedataManager.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "framework/zuEaseUtility.h"
#include "framework/zuGameObjectHelper.h"
#include "framework/zuPrefabFactory.h"
#include "rig/RigExtensionHelper.h"
#include "rules/GRCrew.h"
#include "rules/GRStage.h"
#include "rules/GameUtility.h"
#include "stage/Enemy.h"
#include "stage/SoundManager.h"
#include "stage/Spot.h"
#include "stage/VfxPlayManager.h"

namespace zuGame {
namespace {

constexpr const char* kAttackBone = "null_attack";
constexpr const char* kInBone = "null_in";
constexpr const char* kJoinEffect = "vfx_crew_in";
constexpr const char* kMeleeHitEffect = "vfx_hit003";
// The probe reaches this many shot directions from the attack bone.
constexpr float kProbeLength = 5;
// Degrees taken off the tilt by one UpdatePose call, not per second.
constexpr float kRelaxStep = 0.5f;

float SquaredDistance(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

float Dot(engine::Vector3 a, engine::Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace

// The bullet root is shared by all members and fetched by the first Start that finds it null, so
// it has to be cleared with the other static state.
const bool Crew::s_resetRegistered = engine::RegisterStaticReset([] { m_bulletRoot = nullptr; });

void Crew::Awake() {
    m_attackDelay = engine::Random::Range(0.5f, 1.5f);
    // The place where the member wakes is its home until MoveHome sets another; RequestReturn
    // brings it back there.
    m_returnGoalPos = transform()->position();
    m_meshRenderer = m_skeAnimation;
}

// A member that is already present shows at once and idles. One that joins starts invisible, and
// m_awaitingFadeIn stays set until the "in" animation sends "ev_in_alpha".
void Crew::Initialize(bool _awake) {
    if (_awake) {
        SetAlpha(1);
        PlayLoop("idle");
        m_attackDelay = engine::Random::Range(attackDelayMin, attackDelayMax);
    } else {
        SetAlpha(0);
        PlayOnce("in");
        m_awaitingFadeIn = true;
    }
}

void Crew::Start() {
    if (!m_bulletRoot) m_bulletRoot = CharacterManager::bulletRoot();
    if (engine::SkeletonAnimation* animation = m_skeAnimation.get()) {
        animation->state().completions().Add<&Crew::OnCompleteCrewAnimation>(this);
        animation->state().events().Add<&Crew::RigAnimationEvent>(this);
        RigExtensionHelper::GetBoneSRT(*animation, kAttackBone, m_srtAttack);
    }
    // Degrees to radians, then a unit vector: a bone angle of 90 gives (0, 1). UpdatePose below
    // turns this direction into the world shot, so it must be set first.
    const float r = m_srtAttack.localEulerAngles.z * 0.017453292f;
    m_localBulletDir = engine::Vector3{std::cos(r), std::sin(r), 0}.Normalized();
    if (const auto* friends = GamedataManager::GDCrewFriend()) m_friendData = friends->GetData(m_nameType);
    // One flag for each friend entry, all off; the list is empty when the member has no friend
    // data.
    m_enableFriendBonus.assign(m_friendData ? static_cast<std::size_t>(m_friendData->count()) : 0, false);
    UpdatePose();
    CharacterManager::UpdateFriendEffect(static_cast<int>(m_nameType));
    RigCharacter::Awake();
}

void Crew::Update() {
    const float dt = engine::Time::deltaTime();
    m_lifeTime += dt;
    // Returning and attacking exclude each other: the attack timer stands still until the member
    // is home. A return time of 0 counts as finished at once and avoids a division by zero.
    if (m_requestReturn) {
        m_returnElaspeadTime += dt;
        const float t = m_returnTime > 0 ? std::min(1.0f, m_returnElaspeadTime / m_returnTime) : 1.0f;
        transform()->SetPosition(zuSystem::zuEaseUtility::Ease(m_returnStartPos, m_returnGoalPos, t,
                                                               zuSystem::EaseType::easeOutQuad));
        UpdatePose();
        if (t >= 1) m_requestReturn = false;
    } else if (m_attackDelay != -1) {
        // Held at exactly 0 by the max, so the equality test below is reliable. A delay of -1
        // keeps the whole branch off.
        m_attackDelay = std::max(0.0f, m_attackDelay - dt);
        if (m_attackDelay == 0) {
            // An attack that falls due during a pause, a drag or a tap is skipped, not saved up:
            // the delay starts again either way.
            if (m_attackPause <= 0 && !m_isDraging && !m_isTaping) PlayOnce("attack");
            m_attackDelay = ComputeAttackDelayTime();
        }
    }
    if (m_fadeTime > 0) {
        m_elaspeadFadeTime += dt;
        const float a = std::clamp(m_elaspeadFadeTime / m_fadeTime, 0.0f, 1.0f);
        SetAlpha(a);
        // The end of the fade, not the end of the "in" animation, is what turns a joining member
        // to idling and attacking. -1 then switches the fade off.
        if (a >= 1) {
            StageInCompleted();
            m_fadeTime = -1;
        }
    }
}

// Half a second on a spot; elsewhere 2.8 to 3.2 s in steps of 0.1, which keeps members from
// attacking in step.
float Crew::ComputeAttackDelayTime() const {
    if (m_onSpot) return 0.5f;
    return 3.0f + 0.1f * static_cast<float>(engine::Random::RangeInclusive(-2, 2));
}

void Crew::StageInCompleted() {
    PlayLoop("idle");
    m_attackDelay = engine::Random::Range(attackDelayMin, attackDelayMax);
}

// An attack or tap plays once, so its end has to put the idle loop back.
void Crew::OnCompleteCrewAnimation(const engine::TrackEntry& _entry) {
    const std::string& name = _entry.name();
    if (name == "attack") {
        PlayLoop("idle");
    } else if (name == "tap") {
        m_isTaping = false;
        PlayLoop("idle");
    }
}

// These events tie each effect to a moment in the animation: an attack lands when "ev_attack_vfx"
// comes, not when "attack" starts.
void Crew::RigAnimationEvent(const engine::TrackEntry&, const engine::EventData& _event) {
    if (_event.name == "ev_attack_vfx") {
        AttackEvent();
    } else if (_event.name == "ev_in_vfx") {
        PlayJoiningEffect();
    } else if (_event.name == "ev_in_alpha") {
        m_awaitingFadeIn = false;
        m_fadeTime = kJoinFadeTime;
        m_elaspeadFadeTime = 0;
    }
}

void Crew::AttackEvent() {
    // A drag that begins in mid-attack cancels the blow, even though the animation plays on.
    if (m_isDraging) return;
    if (isRanged())
        ShootBullet();
    else
        MeleeHit();
}

void Crew::ShootBullet() {
    // Brings the bone position and the shot direction up to date, since both are used for the
    // bullet below.
    UpdatePose();
    zuSystem::zuPrefabFactory* factory = zuSystem::zuPrefabFactory::Instance();
    engine::GameObject* go = factory ? factory->Instantiate(m_bulletPrefab, true) : nullptr;
    if (!go) return;
    // A pool that grew hands out copies that were never placed, so each is checked, not only the
    // member's first.
    engine::GameObject* root = m_bulletRoot.get();
    if (root && go->transform()->parent() != root->transform())
        zuSystem::zuGameObjectHelper::SetParent(go, root, false);
    ++m_bullletFireCount;
    BulletCrew* bullet = go->GetComponent<BulletCrew>();
    if (!bullet) return;
    bullet->transform()->SetPosition(m_srtAttack.position);
    bullet->transform()->SetEulerAngles({0, 0, steering::AngleOf(m_worldBulletDir)});
    bullet->Shoot(m_worldBulletDir, GRCrew::CrewAtk(m_nameType));
}

// There is no range test: the blow goes to the stage's current enemy. The hit effect appears only
// if the enemy was alive and OnDamage accepted the damage.
void Crew::MeleeHit() {
    Enemy* enemy = GRStage::spawnEnemy().get();
    if (!enemy || enemy->life() <= 0) return;
    if (!enemy->OnDamage(GRCrew::CrewAtk(m_nameType), AttackCharacterType::crew)) return;
    engine::GameObject* vfx = VfxPlayManager::InstantiateVFX(kMeleeHitEffect);
    GRStage::GetHitEffectPos(m_hitEffectPos);
    if (vfx) vfx->transform()->SetPosition(m_hitEffectPos);
}

void Crew::PlayJoiningEffect() {
    zuSystem::zuPrefabFactory* factory = zuSystem::zuPrefabFactory::Instance();
    engine::GameObject* go = factory ? factory->Instantiate(kJoinEffect, false) : nullptr;
    if (!go) return;
    engine::Vector3 pos = transform()->position();
    // The position is read again after a failed bone lookup, so the fallback does not depend on
    // what the lookup left in pos.
    if (engine::SkeletonAnimation* animation = m_skeAnimation.get())
        if (!RigExtensionHelper::GetBonePosition(*animation, kInBone, pos)) pos = transform()->position();
    go->transform()->SetPosition(pos);
    m_vfxAnimation = go->GetComponent<engine::SkeletonAnimation>();
    if (engine::SkeletonAnimation* vfx = m_vfxAnimation.get()) {
        vfx->state().completions().Add<&Crew::OnCompleteCrewIn>(this);
        vfx->state().SetAnimation(0, "in", false);
    }
}

void Crew::OnCompleteCrewIn(const engine::TrackEntry&) {
    ReleaseJoiningEffect();
}

// Does nothing when no effect is held, so the effect's completion and OnDestroy can both call it.
// The listener comes off before the object goes back to the factory, so a later use of that object
// does not call this member.
void Crew::ReleaseJoiningEffect() {
    engine::SkeletonAnimation* vfx = m_vfxAnimation.get();
    if (!vfx) return;
    vfx->state().completions().Remove<&Crew::OnCompleteCrewIn>(this);
    if (zuSystem::zuPrefabFactory* factory = zuSystem::zuPrefabFactory::Instance())
        factory->Destroy(vfx->gameObject(), false);
    m_vfxAnimation = nullptr;
}

// The duration follows the distance: a way of (3, 4) is 5 long and takes 0.5 s at a returnSpeed of
// 10. A call during a return, or at home, changes nothing.
void Crew::RequestReturn() {
    const engine::Vector3 pos = transform()->position();
    if (m_requestReturn || pos == m_returnGoalPos) return;
    m_returnTime = std::sqrt(SquaredDistance(pos, m_returnGoalPos)) / returnSpeed;
    m_returnElaspeadTime = 0;
    m_returnStartPos = pos;
    m_requestReturn = true;
}

void Crew::SetOrderInLayer(int _orderInLayer) {
    if (engine::SkeletonAnimation* renderer = m_meshRenderer.get()) renderer->SetSortingOrder(_orderInLayer);
}

// Sets both the present position and the return goal, so a later RequestReturn leads to the new
// place.
void Crew::MoveHome(engine::Vector3 _home, int _orderInLayer) {
    transform()->SetPosition(_home);
    m_returnGoalPos = _home;
    m_homeOrderInLayer = _orderInLayer;
    SetOrderInLayer(_orderInLayer);
}

void Crew::SetSkin(const std::string& _skinName) {
    engine::SkeletonAnimation* animation = m_skeAnimation.get();
    if (_skinName.empty() || !animation) return;
    // The placeholder skeleton has no slots of its own: its setup pose is the skin itself.
    animation->SetSkin(_skinName);
}

void Crew::OnPointerClick(engine::PointerEventData&) {
    // A tap would replace the entrance before the event that starts its fade-in.
    if (!m_isDraging && !m_crewComboTap && !m_awaitingFadeIn) PlayTapAnimation();
    // The flag covers one press: a press the combo took does not also play the tap animation, and
    // the next click is free again.
    m_crewComboTap = false;
}

void Crew::PlayTapAnimation() {
    PlayOnce("tap");
    // Has to follow PlayOnce, because Play clears the flag whenever it replaces the animation.
    m_isTaping = true;
}

// May be called repeatedly for the same spot. Each call halves the attack delay left, while the
// snap to the spot happens only once, until OffSpotEffect clears m_combineSpot. During a drag the
// spot is only remembered, and OnEndDrag does the snapping.
void Crew::OnSpotEffect(Spot* _spot) {
    if (m_attackDelay > 0) m_attackDelay *= 0.5f;
    if (engine::SkeletonAnimation* animation = m_skeAnimation.get()) animation->SetTimeScale(2);
    m_spot = _spot;
    const bool wasOnSpot = m_onSpot;
    m_onSpot = true;
    if (m_isDraging || m_combineSpot || !_spot) return;
    const engine::Vector3 spotPos = _spot->transform()->position();
    transform()->SetPosition({spotPos.x, spotPos.y, transform()->position().z});
    m_combineSpot = true;
    CharacterManager::UpdateFriendEffect(static_cast<int>(m_nameType));
    // A member already marked as on the spot gets no sound here; for one that was dropped,
    // OnEndDrag decides about it.
    if (!wasOnSpot) SoundManager::Play(SoundDataID::CaptainCommandEffect002SE);
}

void Crew::OffSpotEffect() {
    if (engine::SkeletonAnimation* animation = m_skeAnimation.get()) animation->SetTimeScale(1);
    m_onSpot = false;
    m_spot = nullptr;
    m_combineSpot = false;
}

void Crew::OnDestroy() {
    // A drag handed to another character would otherwise never end there.
    if (m_overCrew || m_overCaptain) EndHandedDrag(m_handedDragData);
    // A member that goes while it joins does not leave its effect behind.
    ReleaseJoiningEffect();
    m_friendData = nullptr;
    m_enableFriendBonus.clear();
    if (engine::SkeletonAnimation* animation = m_skeAnimation.get()) {
        animation->state().completions().Remove<&Crew::OnCompleteCrewAnimation>(this);
        animation->state().events().Remove<&Crew::RigAnimationEvent>(this);
    }
}

void Crew::SetAlpha(float _alpha) {
    engine::SkeletonAnimation* animation = m_skeAnimation.get();
    if (!animation) return;
    // The present colour is read first so that only its alpha changes.
    s_workColor = RigExtensionHelper::GetColor(*animation);
    s_workColor.a = _alpha;
    RigExtensionHelper::SetColor(*animation, s_workColor);
}

void Crew::PlayLoop(const char* _name) {
    Play(_name, true);
}

void Crew::PlayOnce(const char* _name) {
    Play(_name, false);
}

void Crew::Play(const char* _name, bool _loop) {
    engine::SkeletonAnimation* animation = m_skeAnimation.get();
    // A replaced tap never completes: its flag would hold every later attack.
    if (animation && animation->state().SetAnimation(0, _name, _loop)) m_isTaping = false;
}

// ---- Aim ----

bool Crew::mirrored() const {
    // Left of x = 0 the member is turned round; x = 0 itself counts as the right side.
    return transform()->position().x < 0;
}

// Must run after every change to the transform: the bone position and world direction are cached,
// and the probe and the bullet use the cached values. The test against 180 is exact because
// UpdatePose writes exactly 0 or 180.
void Crew::RefreshShot() {
    if (engine::SkeletonAnimation* animation = m_skeAnimation.get())
        RigExtensionHelper::GetBoneSRT(*animation, kAttackBone, m_srtAttack);
    const engine::Vector3 euler = transform()->eulerAngles();
    m_worldBulletDir = steering::TurnDirection(m_localBulletDir, euler.z, euler.y == 180).Normalized();
}

// Tests a line of length 5 from the attack bone along the shot. It needs all four corners of the
// enemy box.
bool Crew::ProbeEnemyBox() const {
    const auto& c = GRStage::enemyColToCrewPoints();
    return GameUtility::IntersectBox2D(m_srtAttack.position, m_worldBulletDir * kProbeLength, c[3], c[0],
                                       c[2], c[1]);
}

// Changes the tilt only, so the 180 turn of a mirrored member stays.
void Crew::ApplyEulerZ(float _z) {
    engine::Vector3 euler = transform()->eulerAngles();
    euler.z = _z;
    transform()->SetEulerAngles(euler);
}

// Keeps the tilt while it still hits and otherwise aims afresh. The facing is set first because it
// decides which way a tilt turns the shot. On each way out the transform and the cached shot
// agree.
void Crew::UpdatePose() {
    engine::Transform* t = transform();
    t->SetEulerAngles({0, mirrored() ? 180.0f : 0.0f, t->eulerAngles().z});
    RefreshShot();
    if (ProbeEnemyBox()) {
        // On target: creep back towards upright while the line still meets the box.
        const float z = t->eulerAngles().z;
        float relaxed;
        // Angles above 180 are tilts to the negative side, so upright is reached upwards: 350
        // becomes 350.5 and 359.8 wraps to 0.3, while 10 goes down to 9.5.
        if (z > 180) {
            relaxed = z + kRelaxStep;
            if (relaxed >= 360) relaxed -= 360;
        } else {
            relaxed = z - kRelaxStep;
            if (relaxed < 0) relaxed += 360;
        }
        ApplyEulerZ(relaxed);
        RefreshShot();
        if (ProbeEnemyBox()) return;
        // The smaller tilt would miss, so the old one is put back, and the cached shot with it.
        ApplyEulerZ(z);
        RefreshShot();
        return;
    }
    // Off target: snap towards the box corner the untilted line points nearest to.
    ApplyEulerZ(0);
    RefreshShot();
    const auto& corners = GRStage::enemyColToCrewPoints();
    std::size_t best = 0;
    // Below the least possible dot product of two unit vectors, -1, so the first corner is taken;
    // a larger product means a smaller angle to the line.
    float bestDot = -2;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const float dot = Dot(m_worldBulletDir, (corners[i] - m_srtAttack.position).Normalized());
        if (dot > bestDot) {
            bestDot = dot;
            best = i;
        }
    }
    s_workVec = (corners[best] - m_srtAttack.position).Normalized();
    const float toCorner = steering::AngleOf(s_workVec), shot = steering::AngleOf(m_worldBulletDir);
    // Brought into (-180, 180], so a turn across the up direction is not clamped the wrong way.
    const float turn = steering::WrapSigned(mirrored() ? shot - toCorner : toCorner - shot);
    // The tilt was set to 0 above, so the turn alone gives the new angle. Unmirrored, a shot at 10
    // and a corner at 40 give 30; mirrored, 170 and 140 also give 30, because the turned body
    // reverses the tilt.
    float z = std::clamp(t->eulerAngles().z + turn, m_angleMin, m_angleMax);
    // Back to the 0 to 360 range that the creeping branch relies on: -20 becomes 340.
    if (z < 0) z += 360;
    ApplyEulerZ(z);
    RefreshShot();
}

// ---- Drag ----

Captain* Crew::overCaptain() const {
    return m_overCaptain.get();
}

// Gives the press to the combo or fever if it can use it. The member's own bubble comes first;
// otherwise every character under the point is tried, since one lying over another receives the
// press in its place.
void Crew::OnPointerDown(engine::PointerEventData& data) {
    if (!CrewComboAttack::IsCrewCombPlaying()) return;
    if (CrewComboAttack::OnTouch(static_cast<int>(m_nameType))) {
        m_crewComboTap = true;
        return;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !IsOverGameObject()) return;
    const engine::Vector3 origin = camera->ScreenToWorldPoint({data.position.x, data.position.y, 0});
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::RaycastAll(origin.xy(), {0, 0}, 1, kCharacterLayerMask)) {
        const engine::GameObject* go = hit.collider->gameObject();
        int id = -1;
        if (const Crew* crew = go->GetComponent<Crew>())
            id = static_cast<int>(crew->nameType());
        else if (go->GetComponent<Captain>())
            id = CharacterManager::kCaptainID;
        if (id >= 0 && CrewComboAttack::OnTouch(id)) {
            // Set on this member even if another took the tap, because the click that follows
            // arrives here.
            m_crewComboTap = true;
            return;
        }
    }
}

bool Crew::IsOverGameObject() {
    if (engine::Input::touchCount() <= 0) return false;
    return engine::Engine::Current().pointerInput().RaycastFront(engine::Input::touchPosition()) != nullptr;
}

engine::Vector3 Crew::PointerWorld(engine::Vector2 _screen) const {
    // Starts from the member's own position, so its depth is kept; without a camera the result is
    // simply where it stands.
    engine::Vector3 p = transform()->position();
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Vector3 world = camera->ScreenToWorldPoint({_screen.x, _screen.y, 0});
        p.x = world.x;
        p.y = world.y;
    }
    return p;
}

// Chooses who is dragged when characters overlap: the frontmost member, the ship if there is no
// member, and between the two the one whose collider middle is nearer. With the ship 0.5 away and
// the member 0.8, 0.25 < 0.64 gives the ship; a tie goes to the member.
engine::GameObject* Crew::DragTaker(engine::Vector2 _at) {
    int front = 0;
    engine::GameObject* member = nullptr;
    engine::GameObject* ship = nullptr;
    engine::Vector2 memberMiddle, shipMiddle;
    // An orthographic camera looks straight down z: the 2D ray has no length in the plane. The hits
    // come in the pointer's order, so of two members drawn at one order the first is taken.
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::RaycastAll(_at, {0, 0}, 1, kCharacterLayerMask)) {
        engine::GameObject* go = hit.collider->gameObject();
        const engine::Vector2 middle = hit.collider->bounds().center.xy();
        if (const Crew* crew = go->GetComponent<Crew>()) {
            const engine::SkeletonAnimation* drawn = crew->m_meshRenderer.get();
            // A member without a renderer gets the lowest order, so it gives way to one that is
            // drawn in front of that.
            const int order = drawn ? drawn->sortingOrder() : std::numeric_limits<int>::min();
            if (member && order <= front) continue;
            front = order;
            member = go;
            memberMiddle = middle;
        } else if (!ship && go->GetComponent<Captain>()) {
            ship = go;
            shipMiddle = middle;
        }
    }
    if (!member || !ship) return member ? member : ship;
    const auto squared = [&_at](engine::Vector2 p) {
        const engine::Vector2 d = p - _at;
        return d.x * d.x + d.y * d.y;
    };
    return squared(shipMiddle) < squared(memberMiddle) ? ship : member;
}

bool Crew::HandOverDrag(engine::PointerEventData& _data) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !IsOverGameObject()) return false;
    // What lies under the press: a quick drag's pointer may already be over someone else.
    const engine::Vector2 press = _data.pressPosition;
    engine::GameObject* taker = DragTaker(camera->ScreenToWorldPoint({press.x, press.y, 0}).xy());
    // Being the taker itself means an ordinary drag. This also stops the passing on after one
    // step: the new owner looks under the same press and finds itself.
    if (!taker || taker == gameObject()) return false;
    // Kept so that OnDestroy can still end the drag with valid data if this member goes first.
    m_handedDragData = _data;
    if (Crew* crew = taker->GetComponent<Crew>()) {
        m_overCrew = crew;
        crew->OnBeginDrag(_data);
        return true;
    }
    if (Captain* captain = taker->GetComponent<Captain>()) {
        m_overCaptain = captain;
        captain->OnBeginDrag(_data);
        return true;
    }
    return false;
}

void Crew::EndHandedDrag(engine::PointerEventData& _data) {
    if (Captain* captain = m_overCaptain.get())
        captain->OnEndDrag(_data);
    else if (Crew* crew = m_overCrew.get())
        crew->OnEndDrag(_data);
    m_overCrew = nullptr;
    m_overCaptain = nullptr;
}

void Crew::OnBeginDrag(engine::PointerEventData& data) {
    if (HandOverDrag(data)) return;
    CharacterManager::UpdateCrewOrderInLayer(this);
    // A return under way would go on moving the member against the pointer.
    m_requestReturn = false;
    m_isDraging = true;
    m_isTaping = false;
    // Held by the point that was pressed, as under a finger, however far a quick flick has gone.
    m_dragOffsetPos = transform()->position() - PointerWorld(data.pressPosition);
    m_dragBeginPos = data.pressPosition;
}

void Crew::OnDrag(engine::PointerEventData& data) {
    if (m_overCaptain.expired() || m_overCrew.expired()) {
        // The character that took the drag is gone: the drag ends with it.
        m_overCrew = nullptr;
        m_overCaptain = nullptr;
        return;
    }
    if (Captain* captain = m_overCaptain.get()) {
        m_handedDragData = data;
        captain->OnDrag(data);
        return;
    }
    if (Crew* crew = m_overCrew.get()) {
        m_handedDragData = data;
        crew->OnDrag(data);
        return;
    }
    // False after a handed drag whose owner is gone, so the rest of that gesture does not move
    // this member.
    if (!m_isDraging) return;
    // The offset keeps the grip: a member at (2, 3) pressed at (2.5, 3.2) has the offset (-0.5,
    // -0.2), so a pointer at (4, 4) puts it at (3.5, 3.8).
    engine::Vector3 p = PointerWorld(data.position) + m_dragOffsetPos;
    GameUtility::ComputeMoveRangeInPos(p);
    transform()->SetPosition(p);
    CharacterManager::UpdateFriendEffect(static_cast<int>(m_nameType));
    UpdatePose();
}

void Crew::OnEndDrag(engine::PointerEventData& data) {
    // A press the combo took and that turned into a drag gets no click to clear its flag.
    m_crewComboTap = false;
    if (m_overCaptain || m_overCrew || m_overCaptain.expired() || m_overCrew.expired()) {
        EndHandedDrag(data);
        return;
    }
    m_isDraging = false;
    m_isTaping = false;
    // Only a member dropped on a spot it has not yet snapped to goes on from here.
    if (!m_onSpot || m_combineSpot) return;
    const Spot* spot = m_spot.get();
    if (!spot) return;
    // Its own depth: at the spot's the stage's tap area would lie in front of it.
    const engine::Vector3 spotPos = spot->transform()->position();
    transform()->SetPosition({spotPos.x, spotPos.y, transform()->position().z});
    CharacterManager::UpdateFriendEffect(static_cast<int>(m_nameType));
    // Measured on the screen from the press and compared squared, so the sound needs more than 10
    // units of movement: (6, 8) gives exactly 100 and stays silent, (6, 9) gives 117 and plays.
    const engine::Vector2 moved = data.position - m_dragBeginPos;
    if (moved.x * moved.x + moved.y * moved.y > 100)
        SoundManager::Play(SoundDataID::CaptainCommandEffect002SE);
}

}  // namespace zuGame
