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

}  // namespace

SkeletonAnimation::~SkeletonAnimation() {
    Active().Leave(m_slot);
}

bool SkeletonAnimation::SetSkeleton(const std::string& name) {
    auto data = SkeletonCache::Load(name);
    m_data = data;
    m_state.SetData(m_data.get());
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

const BoneData* SkeletonAnimation::FindBone(const std::string& name) const {
    return m_data ? m_data->FindBone(name) : nullptr;
}

bool SkeletonAnimation::GetBoneWorldPosition(const std::string& name, Vector3& out) const {
    out = {};
    const BoneData* bone = FindBone(name);
    if (!bone) return false;
    out = transform()->TransformPoint({bone->worldX, bone->worldY, 0});
    return true;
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
    if (!m_data->shapes().empty()) {
        // The transform is affine: three points give its whole mapping, rotation included.
        const Vector3 o = transform()->TransformPoint({0, 0, 0});
        item.shapes = &m_data->shapes();
        item.shapeSkin = m_skinIndex;
        item.shapeOrigin = o.xy();
        item.shapeAxisX = (transform()->TransformPoint({1, 0, 0}) - o).xy();
        item.shapeAxisY = (transform()->TransformPoint({0, 1, 0}) - o).xy();
        // Mirrored as its shots are aimed and its colliders hit.
        if (transform()->mirrored()) {
            item.shapeAxisX.x = -item.shapeAxisX.x;
            item.shapeAxisY.x = -item.shapeAxisY.x;
        }
    }
    list.Add(item);
}

}  // namespace engine
