#include "engine/anim/SkeletonAnimation.h"

#include <cmath>

#include "engine/anim/SkeletonCache.h"
#include "engine/core/ActiveSet.h"
#include "engine/core/DrawList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// The active and enabled animations.
ActiveSet<SkeletonAnimation>& Active() {
    static ActiveSet<SkeletonAnimation> set;
    return set;
}

const std::string kNoName;

// A map of the plane: p -> origin + p.x * axisX + p.y * axisY.
struct Affine {
    Vector2 axisX{1, 0}, axisY{0, 1}, origin;

    Vector2 Apply(Vector2 p) const { return origin + axisX * p.x + axisY * p.y; }
    // `inner` first, then this.
    Affine After(const Affine& inner) const {
        return {axisX * inner.axisX.x + axisY * inner.axisX.y, axisX * inner.axisY.x + axisY * inner.axisY.y,
                Apply(inner.origin)};
    }
};

// The bone's space into the skeleton's.
Affine OfBone(const BonePose& b) {
    const float radians = b.worldRotation * math::kDeg2Rad;
    const float c = std::cos(radians), s = std::sin(radians);
    return {{c * b.worldScaleX, s * b.worldScaleX},
            {-s * b.worldScaleY, c * b.worldScaleY},
            {b.worldX, b.worldY}};
}

// The skeleton's space into the bone's (its scales are not 0: shapes on it have an area).
Affine IntoBone(const BonePose& b) {
    const float radians = b.worldRotation * math::kDeg2Rad;
    const float c = std::cos(radians), s = std::sin(radians);
    const float ix = 1 / b.worldScaleX, iy = 1 / b.worldScaleY;
    const Affine turn{{c * ix, -s * iy}, {s * ix, c * iy}, {}};
    return {turn.axisX, turn.axisY, turn.Apply({-b.worldX, -b.worldY})};
}

bool SamePlace(const BonePose& a, const BonePose& b) {
    return a.worldX == b.worldX && a.worldY == b.worldY && a.worldRotation == b.worldRotation &&
           a.worldScaleX == b.worldScaleX && a.worldScaleY == b.worldScaleY;
}

}  // namespace

SkeletonAnimation::~SkeletonAnimation() {
    Active().Leave(m_slot);
}

bool SkeletonAnimation::SetSkeleton(const std::string& name) {
    auto data = SkeletonCache::Load(name);
    m_data = data;
    m_state.SetData(m_data.get());
    // Posed anew for the new bones, which are looked up anew.
    m_foundBoneAsked = false;
    m_pose.clear();
    m_poseInputs.clear();
    if (!m_data) return false;
    m_skin = m_data->skins().front();
    m_skinIndex = 0;
    m_color = m_data->tint();
    return true;
}

const std::string& SkeletonAnimation::skeletonName() const {
    return m_data ? m_data->name() : kNoName;
}

bool SkeletonAnimation::SetSkin(const std::string& name) {
    if (!m_data || !m_data->HasSkin(name)) {
        Log::Warning("skeleton \"", skeletonName(), "\" has no skin \"", name, "\"");
        return false;
    }
    m_skin = name;
    m_skinIndex = m_data->SkinIndex(name);
    return true;
}

const BoneData* SkeletonAnimation::FindBone(std::string_view name) const {
    if (!m_data) return nullptr;
    // Most askers want the same bone every frame (a muzzle, a gauge's anchor): the last answer
    // stands until another name or skeleton is asked for.
    if (m_foundBoneAsked && name == m_foundBoneName) return m_foundBone;
    m_foundBone = m_data->FindBone(name);
    m_foundBoneName.assign(name);
    m_foundBoneAsked = true;
    return m_foundBone;
}

const BonePose* SkeletonAnimation::FindBonePose(std::string_view name) const {
    const BoneData* bone = FindBone(name);
    if (!bone) return nullptr;
    return &PoseAt(static_cast<int>(bone - m_data->bones().data()));
}

bool SkeletonAnimation::GetBoneWorldPosition(std::string_view name, Vector3& out) const {
    out = {};
    const BonePose* bone = FindBonePose(name);
    if (!bone) return false;
    out = transform()->TransformPoint({bone->worldX, bone->worldY, 0});
    return true;
}

const BonePose& SkeletonAnimation::PoseAt(int bone) const {
    const auto i = static_cast<std::size_t>(bone);
    if (!m_data->moves()) return m_data->bones()[i];
    Pose();
    return m_pose[i];
}

void SkeletonAnimation::Pose() const {
    if (m_posedAt == m_state.version()) return;
    m_posedAt = m_state.version();
    // What each track poses from: an animation that holds still poses the same at any time.
    auto input = [this](int track) -> std::pair<const AnimationData*, float> {
        const TrackEntry* entry = m_state.GetCurrent(track);
        if (!entry || entry->animation->timelines.empty()) return {nullptr, 0};
        return {entry->animation, entry->animation->holdsStill ? 0 : entry->animationTime()};
    };
    const auto tracks = static_cast<std::size_t>(m_state.trackCount());
    bool same = !m_pose.empty() && m_poseInputs.size() == tracks;
    m_poseInputs.resize(tracks);
    // Each input worked out once: a track's time within a loop takes a division.
    for (std::size_t t = 0; t < tracks; ++t) {
        const auto now = input(static_cast<int>(t));
        if (m_poseInputs[t] == now) continue;
        m_poseInputs[t] = now;
        same = false;
    }
    if (same) return;

    const std::vector<BoneData>& bones = m_data->bones();
    m_pose.assign(bones.begin(), bones.end());
    for (std::size_t track = 0; track < tracks; ++track) {
        const auto [animation, time] = m_poseInputs[track];
        if (!animation) continue;
        for (const BoneTimeline& timeline : animation->timelines) {
            const BoneData& rest = bones[static_cast<std::size_t>(timeline.bone)];
            BonePose& pose = m_pose[static_cast<std::size_t>(timeline.bone)];
            // Only what it keys: a later track leaves the rest of the bone to the earlier ones.
            if (!timeline.translate.empty()) {
                const Vector2 moved = timeline.TranslationAt(time);
                pose.x = rest.x + moved.x;
                pose.y = rest.y + moved.y;
            }
            if (!timeline.rotate.empty()) pose.rotation = rest.rotation + timeline.RotationAt(time);
        }
    }
    for (std::size_t i = 0; i < bones.size(); ++i)
        m_pose[i].ComposeUnder(bones[i].parent < 0 ? nullptr
                                                   : &m_pose[static_cast<std::size_t>(bones[i].parent)]);
}

void SkeletonAnimation::OnEnable() {
    Engine& engine = Engine::Current();
    if (!engine.phases().Has(kPhaseName)) {
        engine.phases().Add(FrameSlot::Animation, kPhaseName, [] {
            const float delta = Time::deltaTime();
            const float unscaled = Time::unscaledDeltaTime();
            Active().ForEach([delta, unscaled](SkeletonAnimation& a) {
                if (!a.IsPendingDestroy()) a.Advance(a.m_unscaledTime ? unscaled : delta);
            });
        });
    }
    Active().Join(this, m_slot);
}

void SkeletonAnimation::OnDisable() {
    Active().Leave(m_slot);
}

void SkeletonAnimation::SubmitDraw(DrawList& list) {
    if (!m_data || !isActiveAndEnabled() || IsPendingDestroy()) return;
    // A fully clear tint shows nothing, its placeholder name neither.
    if (m_color.a <= 0) return;
    const Vector3 origin = transform()->position();
    const Vector3 scale = transform()->lossyScale();
    const float w = m_data->size().x * std::fabs(scale.x);
    const float h = m_data->size().y * std::fabs(scale.y);
    DrawItem item;
    item.kind = DrawKind::Skeleton;
    item.space = DrawSpace::World;
    item.canvasOrder = m_drawCanvasOrder;
    item.orderInLayer = m_sortingOrder;
    // The skeleton's origin is its bottom centre (where it stands).
    item.rect = {origin.x - w * 0.5f, origin.y, w, h};
    item.color = m_color;
    item.label = m_data->name();
    if (!m_data->hasShapes()) {
        list.Add(item);
        return;
    }
    // The transform is affine: three points give its whole mapping, rotation included.
    const Vector3 o = transform()->TransformPoint({0, 0, 0});
    Affine world{(transform()->TransformPoint({1, 0, 0}) - o).xy(),
                 (transform()->TransformPoint({0, 1, 0}) - o).xy(), o.xy()};
    // Mirrored as its shots are aimed and its colliders hit.
    if (transform()->mirrored()) {
        world.axisX.x = -world.axisX.x;
        world.axisY.x = -world.axisY.x;
    }
    item.shapeSkin = m_skinIndex;
    for (const ShapeRun& run : m_data->shapeRuns()) {
        const BoneData& rest = m_data->bones()[static_cast<std::size_t>(run.bone)];
        const BonePose& posed = PoseAt(run.bone);
        // The run's points stand where the bone's rest pose put them: moved as the bone moved since.
        const Affine placed =
            SamePlace(rest, posed) ? world : world.After(OfBone(posed).After(IntoBone(rest)));
        item.shapes = &run.mesh;
        item.shapeOrigin = placed.origin;
        item.shapeAxisX = placed.axisX;
        item.shapeAxisY = placed.axisY;
        list.Add(item);
    }
}

}  // namespace engine
