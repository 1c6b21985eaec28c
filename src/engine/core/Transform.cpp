/*
 * Keeps a tree of nodes with local placement and caches each node's world position, z rotation and
 * scale. MarkWorldStale flags a subtree, and RefreshWorld recomputes a flagged node after its
 * parents when a world value is read. Layout and move versions travel the other way, from a node
 * up through its ancestors. Reparenting also keeps the scene's list of top-level objects and the
 * active state in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
Vector3 RotateZ(Vector3 v, float degrees) {
    const float r = degrees * math::kDeg2Rad;
    // Most nodes do not turn: the sine of +-0 is itself and its cosine 1, as the library gives.
    const bool turned = degrees != 0;
    const float c = turned ? std::cos(r) : 1.0f, s = turned ? std::sin(r) : r;
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
// Equal to the last bit, so a signed zero or a NaN counts as a change as it would be read.
bool SameBits(Vector3 a, Vector3 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}
Vector3 Divide(Vector3 a, Vector3 b) {
    // Most nodes are unscaled, and a division by one gives the same bits.
    if (SameBits(b, Vector3::one())) return a;
    // An axis scaled to 0 has no inverse; giving 0 keeps infinities and NaN out of local values.
    auto div = [](float n, float d) { return d == 0 ? 0.0f : n / d; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
}  // namespace

void Transform::SetLocalScale(Vector3 s) {
    if (s == m_localScale) return;
    m_localScale = s;
    Touch();
    if (gameObject()->laidOut()) TouchLayout();
}

// Stamps this node and all its ancestors with one new clock value, so an ancestor's
// m_layoutVersion tells of the latest change anywhere below it, while m_ownLayoutVersion tells of
// the node's own. The clock is shared and only rises, so overwriting needs no comparison.
void Transform::TouchLayout() {
    const std::uint64_t version = ++s_layoutClock;
    m_ownLayoutVersion = version;
    for (Transform* t = this; t; t = t->m_parent) t->m_layoutVersion = version;
}

void Transform::TellLayoutMoved() {
    const std::uint64_t version = ++s_moveClock;
    m_ownMovedVersion = version;
    for (Transform* t = this; t; t = t->m_parent) t->m_movedVersion = version;
}

void Transform::DetachFromParent() {
    // Must run while m_parent is still set, or the ancestors being left would not learn of the
    // change.
    if (gameObject()->laidOut()) TouchLayout();
    Touch();
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        m_parent = nullptr;
    } else if (Scene* scene = gameObject()->m_scene) {
        scene->RemoveRoot(gameObject());
        gameObject()->m_scene = nullptr;
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing a parent from the node's own subtree keeps the tree free of cycles, on which the
    // upward walks would never end.
    if (parent == m_parent || parent == this || (parent && parent->IsChildOf(this))) return;
    // An object being destroyed goes with its subtree; nothing moves out of or into it.
    if (gameObject()->IsPendingDestroy() || (parent && parent->gameObject()->IsPendingDestroy())) {
        Log::Warning("SetParent refused: '", gameObject()->name(), "' or its new parent is being destroyed");
        return;
    }
    // World values and scene are read before detaching: the first depend on the old parent, and a
    // top-level object loses its m_scene there.
    const Vector3 worldPos = position();
    const Vector3 worldEuler = eulerAngles();
    const Vector3 worldScale = lossyScale();
    Scene* scene = gameObject()->scene();

    DetachFromParent();
    m_parent = parent;
    Touch();
    if (parent) {
        parent->m_children.push_back(this);
    } else {
        gameObject()->m_scene = scene;
        if (scene) scene->m_roots.push_back(gameObject());
    }
    // The tree left was told on detaching; the one joined learns it here.
    if (gameObject()->laidOut()) TouchLayout();
    // A world scale of 2 under a parent of scale 4 becomes a local 0.5. Without worldPositionStays
    // the local values are kept, so the object moves with its new parent.
    if (worldPositionStays) {
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
        m_localScale = Divide(worldScale, parentScale);
        SetEulerAngles(worldEuler);
        SetPosition(worldPos);
    }
    // A top-level object has nothing above it to switch it off.
    const bool parentActive = !parent || parent->gameObject()->activeInHierarchy();
    gameObject()->PropagateActive(parentActive);
}

// Counts among the parent's children, or among the scene's top-level objects when there is no
// parent; 0 without a scene.
int Transform::GetSiblingIndex() const {
    if (m_parent) {
        const auto& siblings = m_parent->m_children;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    }
    const Scene* scene = gameObject()->scene();
    if (!scene) return 0;
    const auto& roots = scene->rootObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    if (gameObject()->laidOut()) TouchLayout();
    auto& siblings = m_parent->m_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, so the index is the final place: moving A to 2 in A B C D gives B
    // C A D, and the largest index puts it last.
    const auto clamped = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(clamped), this);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

// Each part between slashes names a direct child of the node reached so far, and the first child
// of that name is taken without trying its namesakes. A missing part ends the search with null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::size_t start = 0;
    while (current && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* child : current->m_children)
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

// A node counts as a child of itself, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == ancestor) return true;
    return false;
}

void Transform::MarkWorldStale() {
    // A stale node's whole subtree is already stale, because RefreshWorld never freshens a node
    // before its parents. Stopping here makes repeated changes cheap.
    if (m_worldStale) return;
    m_worldStale = true;
    m_worldStamp = kStaleStamp;
    for (Transform* child : m_children) child->MarkWorldStale();
}

void Transform::RefreshWorld() const {
    if (!m_worldStale) {
        assert(m_worldStamp == StampUpTheParents() && "a touch above missed this node");
        return;
    }
    if (!m_parent) {
        m_worldStamp = m_stamp;
        m_worldPosition = m_localPosition;
        m_worldRotation = m_localEuler.z;
        m_worldScale = m_localScale;
        m_worldStale = false;
        return;
    }
    const Transform& p = *m_parent;
    // Parents first, so one read freshens the whole chain above but no siblings or children.
    p.RefreshWorld();
    m_worldStamp = std::max(m_stamp, p.m_worldStamp);
    // Scaled, turned, then moved: local (3, 0) under a parent at (10, 0) with scale 2 and a 90
    // degree turn becomes (6, 0), then (0, 6), then (10, 6).
    m_worldPosition =
        p.m_worldPosition + RotateZ(Vector3::Scale(m_localPosition, p.m_worldScale), p.m_worldRotation);
    m_worldRotation = m_localEuler.z + p.m_worldRotation;
    m_worldScale = Vector3::Scale(p.m_worldScale, m_localScale);
    m_worldStale = false;
}

void Transform::SetPosition(Vector3 world) {
    const Vector3 local = m_parent ? m_parent->InverseTransformPoint(world) : world;
    // Placed where it stands (a view setting its frame again every frame): nothing under it moved.
    if (SameBits(local, m_localPosition)) return;
    m_localPosition = local;
    Touch();
}

bool Transform::MirroredBeyondAHalfTurn() const {
    // The remainder lies between -180 and 180, so 350 counts as -10 and is not mirrored, while 180
    // is; exactly 90 is not.
    return std::fabs(std::remainder(m_localEuler.y, 360.0f)) > 90;
}

Vector3 Transform::eulerAngles() const {
    RefreshWorld();
    // Only z adds up through the parents; x and y are the node's own.
    return {m_localEuler.x, m_localEuler.y, m_worldRotation};
}

void Transform::SetEulerAngles(Vector3 world) {
    m_localEuler = world;
    // A world z of 90 under a parent turned by 30 is stored as 60.
    if (m_parent) m_localEuler.z -= m_parent->eulerAngles().z;
    Touch();
}

std::uint64_t Transform::placementStamp() const {
    // Gives the same stamp either way and leaves a stale node stale, so asking costs no placement
    // update.
    return m_worldStale ? StampUpTheParents() : m_worldStamp;
}

std::uint64_t Transform::StampUpTheParents() const {
    std::uint64_t stamp = m_stamp;
    for (const Transform* t = m_parent; t; t = t->m_parent) stamp = std::max(stamp, t->m_stamp);
    return stamp;
}

Vector3 Transform::lossyScale() const {
    RefreshWorld();
    return m_worldScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    RefreshWorld();
    return m_worldPosition + RotateZ(Vector3::Scale(local, m_worldScale), m_worldRotation);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    RefreshWorld();
    // Undoes TransformPoint's steps in reverse order: moved back, turned back, then divided by the
    // scale.
    return Divide(RotateZ(world - m_worldPosition, -m_worldRotation), m_worldScale);
}

void Transform::WriteJson(nlohmann::ordered_json& out) const {
    Component::WriteJson(out);
    out["localPosition"] = {m_localPosition.x, m_localPosition.y, m_localPosition.z};
    out["localEulerAngles"] = {m_localEuler.x, m_localEuler.y, m_localEuler.z};
    out["localScale"] = {m_localScale.x, m_localScale.y, m_localScale.z};
}

}  // namespace engine
