// The ship's geometry: the aim at the enemy's hit box, the side pose outside the front-pose
// rectangle, dragging within the move range, and spots.
#include <algorithm>
#include <bit>
#include <cmath>

#include "characters/CharacterManager.h"
#include "characters/combo/CrewComboAttack.h"
#include "characters/crew/Crew.h"
#include "characters/ship/Captain.h"
#include "data/SoundDataID.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Canvas.h"
#include "rig/RigExtensionHelper.h"
#include "rules/GRStage.h"
#include "rules/GameUtility.h"
#include "stage/SoundManager.h"
#include "stage/Spot.h"

namespace zuGame {
namespace {

constexpr float kProbeLength = 5;
// The fine turn of the front pose stops below this remainder and takes a tenth of it per frame.
constexpr float kFineTurnMinDegrees = 2.8f;
constexpr float kFineTurnShare = 0.1f;
constexpr float kSpotSoundSqrPixels = 100;
constexpr const char* kBarrelStart = "null_muzzle001";
constexpr const char* kBarrelEnd = "null_muzzle003";

// The z angle in [0, 360) that turns the world up axis onto the vector; 0 for a zero vector.
float AngleOf(engine::Vector3 _v) {
    if (_v.x == 0 && _v.y == 0) return 0;
    float a = std::atan2(-_v.x, _v.y) / engine::math::kDeg2Rad;
    if (a < 0) a += 360;
    return a >= 360 ? 0 : a;
}

// A difference of two such angles, brought into (-180, 180].
float Wrapped(float _degrees) {
    while (_degrees > 180) _degrees -= 360;
    while (_degrees <= -180) _degrees += 360;
    return _degrees;
}

engine::Vector3 UpAxis(float _zDegrees) {
    const float r = _zDegrees * engine::math::kDeg2Rad;
    return {-std::sin(r), std::cos(r), 0};
}

float Dot2D(engine::Vector3 _a, engine::Vector3 _b) {
    return _a.x * _b.x + _a.y * _b.y;
}

// Whether the segment from `_from` along `_dir` x 5 crosses an edge of the enemy's box.
bool ProbeHitsBox(engine::Vector3 _from, engine::Vector3 _dir) {
    const auto& c = GRStage::enemyColToCaptainPoints();
    return GameUtility::IntersectBox2D(_from, _dir * kProbeLength, c[3], c[0], c[2], c[1]);
}

engine::Vector3 BoxCentre() {
    const auto& c = GRStage::enemyColToCaptainPoints();
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f, (c[0].z + c[2].z) * 0.5f};
}

engine::Vector3 PointerWorld(engine::Vector2 _screen, float _z) {
    const engine::Camera* camera = engine::Camera::main();
    engine::Vector3 p = camera ? camera->ScreenToWorldPoint({_screen.x, _screen.y, 0})
                               : engine::Vector3{_screen.x, _screen.y, 0};
    p.z = _z;
    return p;
}

}  // namespace

const char* Captain::MuzzleBone() const {
    switch (m_blasterRare) {
        case CaptainModuleRareDef::Rare:
            return "null_muzzle002";
        case CaptainModuleRareDef::Legend:
            return "null_muzzle003";
        default:
            return "null_muzzle001";
    }
}

RigSRT Captain::ComputeBulletSRT() const {
    RigSRT srt;
    if (const engine::SkeletonAnimation* blaster = m_aniBlaster.get())
        RigExtensionHelper::GetBoneSRT(*blaster, MuzzleBone(), srt);
    return srt;
}

engine::Vector3 Captain::BarrelAxis() const {
    engine::Vector3 start, end;
    if (const engine::SkeletonAnimation* blaster = m_aniBlaster.get()) {
        RigExtensionHelper::GetBonePosition(*blaster, kBarrelStart, start);
        RigExtensionHelper::GetBonePosition(*blaster, kBarrelEnd, end);
    }
    return (end - start).Normalized();
}

bool Captain::UpdatePose() {
    // Before the first enemy's hit box there is nothing to aim at.
    if (!GRStage::spawnColEnemyToCaptain()) return false;
    if (m_isSidePose)
        UpdateSidePoseAim();
    else
        UpdateFrontPose();
    return true;
}

Captain::UpAxisAndAngle Captain::UpAxisOf(float _z) {
    return m_keptUpAxis.Get(std::bit_cast<std::uint32_t>(_z), [_z] {
        const engine::Vector3 axis = UpAxis(_z);
        return UpAxisAndAngle{axis, AngleOf(axis)};
    });
}

float Captain::AngleToCentre(engine::Vector3 _dir) {
    return m_keptCentreAngle.Get(XYBits(_dir), [_dir] { return AngleOf(_dir); });
}

void Captain::UpdateFrontPose() {
    // The up axis of no turn and its angle.
    static const float kUprightAngle = AngleOf(UpAxis(0));
    engine::Transform* t = transform();
    m_srtMuzzle = ComputeBulletSRT();
    engine::Vector3 euler = t->eulerAngles();
    const engine::Vector3 toCentre = (BoxCentre() - t->position()).Normalized();
    const UpAxisAndAngle up = UpAxisOf(euler.z);
    if (ProbeHitsBox(m_srtMuzzle.position, up.axis)) {
        // Creep towards the centre, counterclockwise only.
        const float w = Wrapped(AngleToCentre(toCentre) - up.angle);
        if (w >= kFineTurnMinDegrees) {
            euler.z += w * kFineTurnShare;
            t->SetEulerAngles(euler);
        }
    } else {
        // Snap straight onto the centre.
        t->SetEulerAngles({euler.x, euler.y, 0});
        float d = AngleToCentre(toCentre) - kUprightAngle;
        if (d > 180) d -= 360;
        if (d < 0) d += 360;
        t->SetEulerAngles({0, 0, d});
    }
    m_worldBulletDir = UpAxisOf(t->eulerAngles().z).axis;
}

// The side pose aims along the blaster's barrel and re-aims at the box corner nearest in angle
// when that line misses. The transform does not mirror for the y = 180 of the left side, so one
// turn sign serves both sides.
void Captain::UpdateSidePoseAim() {
    engine::Transform* t = transform();
    engine::Vector3 euler = t->eulerAngles();
    euler.x = 0;
    euler.y = t->position().x >= 0 ? 0 : 180;
    t->SetEulerAngles(euler);
    m_srtMuzzle = ComputeBulletSRT();
    m_worldBulletDir = BarrelAxis();
    if (ProbeHitsBox(m_srtMuzzle.position, m_worldBulletDir)) return;

    euler.z = 0;
    t->SetEulerAngles(euler);
    m_srtMuzzle = ComputeBulletSRT();
    m_worldBulletDir = BarrelAxis();
    const auto& corners = GRStage::enemyColToCaptainPoints();
    int best = 0;
    float bestDot = -2;
    for (int i = 0; i < 4; ++i) {
        const float dot = Dot2D(m_worldBulletDir, (corners[i] - m_srtMuzzle.position).Normalized());
        if (dot > bestDot) {
            bestDot = dot;
            best = i;
        }
    }
    const engine::Vector3 toCorner = (corners[best] - m_srtMuzzle.position).Normalized();
    euler.z += Wrapped(AngleOf(toCorner) - AngleOf(m_worldBulletDir));
    if (euler.z > 180) euler.z -= 360;
    if (euler.z < 0) euler.z += 360;
    t->SetEulerAngles(euler);
    m_srtMuzzle = ComputeBulletSRT();
    m_worldBulletDir = BarrelAxis();
}

void Captain::UpdateSidePose() {
    const engine::Vector3 p = transform()->position();
    const bool inside = m_minDefaultAnimationPos.x <= p.x && p.x <= m_maxDefaultAnimationPos.x &&
                        m_minDefaultAnimationPos.y <= p.y && p.y <= m_maxDefaultAnimationPos.y;
    if (inside == !m_isSidePose) return;
    m_isSidePose = !inside;
    PlayOnBoth(m_isSidePose ? "idle_side" : "idle", true);
    transform()->SetEulerAngles({0, 0, 0});
}

bool Captain::IsOverGameObject() {
    return Crew::IsOverGameObject();
}

void Captain::OnPointerDown(engine::PointerEventData& data) {
    if (!CrewComboAttack::IsCrewCombPlaying()) return;
    if (CrewComboAttack::OnTouch(CharacterManager::kCaptainID)) {
        m_crewComboTap = true;
        return;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !IsOverGameObject()) return;
    const engine::Vector3 origin = camera->ScreenToWorldPoint({data.position.x, data.position.y, 0});
    // The crew's layer only.
    constexpr int kCrewLayerMask = 4096;
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::RaycastAll(origin.xy(), {0, 0}, 1, kCrewLayerMask)) {
        const Crew* crew = hit.collider->gameObject()->GetComponent<Crew>();
        if (crew && CrewComboAttack::OnTouch(static_cast<int>(crew->nameType()))) {
            m_crewComboTap = true;
            return;
        }
    }
}

Crew* Captain::overCrew() const {
    return m_overCrew.get();
}

bool Captain::HandOverDrag(engine::PointerEventData& _data) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !IsOverGameObject()) return false;
    // What lies under the press: a quick drag's pointer may already be over someone else.
    const engine::Vector2 press = _data.pressPosition;
    engine::GameObject* taker = Crew::DragTaker(camera->ScreenToWorldPoint({press.x, press.y, 0}).xy());
    if (!taker || taker == gameObject()) return false;
    Crew* crew = taker->GetComponent<Crew>();
    if (!crew) return false;
    m_overCrew = crew;
    crew->OnBeginDrag(_data);
    return true;
}

void Captain::OnBeginDrag(engine::PointerEventData& data) {
    if (HandOverDrag(data)) return;
    m_isDraging = true;
    m_isTaping = false;
    // The drag begins past the pointer's threshold, a long way off after a quick flick: the ship
    // is held by the point that was pressed, as under a finger.
    const engine::Vector3 p = PointerWorld(data.pressPosition, transform()->position().z);
    m_dragOffsetPos = transform()->position() - p;
    m_dragBeginPos = data.pressPosition;
}

void Captain::OnDrag(engine::PointerEventData& data) {
    if (m_overCrew.expired()) {
        // The member that took the drag is gone (a warp clears the crew): the drag ends with it.
        m_overCrew = nullptr;
        return;
    }
    if (Crew* crew = m_overCrew.get()) {
        crew->OnDrag(data);
        return;
    }
    // The rest of a drag whose holder has gone: the offset is not the ship's.
    if (!m_isDraging) return;
    engine::Vector3 p = PointerWorld(data.position, transform()->position().z) + m_dragOffsetPos;
    GameUtility::ComputeMoveRangeInPos(p);
    KeepUnderLifeBar(p);
    transform()->SetPosition(p);
    CharacterManager::UpdateFriendEffect(CharacterManager::kCaptainID);
    UpdateSidePose();
}

void Captain::OnEndDrag(engine::PointerEventData& data) {
    // A press the combo took and that turned into a drag gets no click to clear its flag.
    m_crewComboTap = false;
    if (m_overCrew.expired()) {
        m_overCrew = nullptr;
        return;
    }
    if (Crew* crew = m_overCrew.get()) {
        crew->OnEndDrag(data);
        m_overCrew = nullptr;
        return;
    }
    m_isDraging = false;
    m_isTaping = false;
    if (m_onSpot && !m_combineSpot) {
        MoveOntoSpot();
        CharacterManager::UpdateFriendEffect(CharacterManager::kCaptainID);
        const engine::Vector2 moved = data.position - m_dragBeginPos;
        if (moved.x * moved.x + moved.y * moved.y > kSpotSoundSqrPixels)
            SoundManager::Play(SoundDataID::CaptainCommandEffect002SE);
    }
    UpdateSidePose();
}

void Captain::KeepUnderLifeBar(engine::Vector3& _pos) const {
    const engine::RectTransform* bar = m_lifeBar.get();
    const engine::Canvas* canvas = bar ? bar->GetComponent<engine::Canvas>() : nullptr;
    const engine::Collider2D* hull = GetComponent<engine::Collider2D>();
    if (!canvas || !canvas->IsShown() || !hull) return;
    // The bar's lower edge in the world, from its pivot down its height.
    const engine::Transform::WorldPlacement placed = bar->transform()->worldPlacement();
    const float bottom = placed.position.y - bar->pivot().y * bar->sizeDelta().y * placed.scale.y /
                                                 engine::Canvas::kPixelsPerUnit;
    const engine::Bounds bounds = hull->bounds();
    const float top = bounds.center.y + bounds.extents.y - transform()->position().y;
    _pos.y = std::min(_pos.y, bottom - top);
}

void Captain::MoveOntoSpot() {
    const Spot* spot = m_spot.get();
    if (!spot) return;
    const engine::Vector3 at = spot->transform()->position();
    transform()->SetPosition({at.x, at.y, transform()->position().z});
}

void Captain::OnSpotEffect(Spot* _spot) {
    m_spot = _spot;
    const bool wasOnSpot = m_onSpot;
    m_onSpot = true;
    if (!m_isDraging && !m_combineSpot) {
        MoveOntoSpot();
        m_combineSpot = true;
        CharacterManager::UpdateFriendEffect(CharacterManager::kCaptainID);
        if (!wasOnSpot) SoundManager::Play(SoundDataID::CaptainCommandEffect002SE);
    }
    m_attackCoolDownTime *= 0.5f;
}

void Captain::OffSpotEffect() {
    m_spot = nullptr;
    m_onSpot = false;
    m_combineSpot = false;
}

}  // namespace zuGame
