#pragma once
// The node of a scene object in the hierarchy: parent, ordered children and placement. The game is
// 2D: world placement composes position, scale and the z rotation; x and y Euler angles are kept
// as set but do not turn children.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform final : public Component {
public:
    Transform* parent() const { return m_parent; }
    // Makes `parent` (or none) the parent. worldPositionStays keeps the world placement, otherwise
    // the local one. The child is appended after the parent's existing children.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const { return m_children.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Transform* root();
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* ancestor) const;

    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 p) {
        m_localPosition = p;
        Touch();
    }
    Vector3 localEulerAngles() const { return m_localEuler; }
    void SetLocalEulerAngles(Vector3 e) {
        m_localEuler = e;
        Touch();
    }
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const {
        Refresh();
        return m_worldPosition;
    }
    // Touches nothing when the object already stands there (to the last bit).
    void SetPosition(Vector3 world);
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 world);
    Vector3 lossyScale() const;
    // A half turn about y shows the object's back: it is drawn, and its colliders hit, mirrored left
    // to right after its z turn. Asked for every moving collider every step: within a half turn the
    // remainder is the angle itself, so the library call is left to the angles beyond it (and to the
    // infinite or undefined ones).
    bool mirrored() const {
        const float y = std::fabs(m_localEuler.y);
        if (y <= 180) return y > 90;
        return MirroredBeyondAHalfTurn();
    }

    // Grows with every later change of this transform's or a parent's placement (and with every
    // change of parent), so a reader that keeps the value sees whether the world placement may
    // have moved since, without reading it.
    std::uint64_t placementStamp() const;

    // The world placement with its placement stamp, from one walk up the parents (the separate
    // getters walk once each).
    struct WorldPlacement {
        Vector3 position;
        float rotation;
        Vector3 scale;
        std::uint64_t stamp;
    };
    WorldPlacement worldPlacement() const {
        Refresh();
        return {m_worldPosition, m_worldRotation, m_worldScale, m_worldStamp};
    }
    // The kept stamp of a stale node: a value no read gives (nor any count of touches reaches).
    static constexpr std::uint64_t kStaleStamp = ~std::uint64_t{0};
    // Whether the world placement moved since a read of it gave `stamp`, told without reading it:
    // only a touch marks a node stale, and a touch raises the stamp. A stale node's kept stamp is
    // kStaleStamp, so one comparison tells both.
    bool PlacedSince(std::uint64_t stamp) const { return m_worldStamp != stamp; }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    void WriteJson(nlohmann::ordered_json& out) const override;

    // Changes whenever something a canvas layout reads may have changed in this transform's
    // subtree: a laid-out component (GameObject::laidOut) added, removed or edited, or the local
    // scale, parent, sibling order or active state of an object with one. Positions of world
    // objects never change it, so a canvas with nothing new under it can skip its work.
    std::uint64_t layoutVersion() const { return m_layoutVersion; }
    // Tells the layout of this transform's tree: raises the version of it and every parent.
    void TouchLayout();
    // The latest layout version given out: unchanged, no tree has told its layout anything.
    static std::uint64_t layoutClock() { return s_layoutClock; }
    // The version of the last touch of this transform itself (not of one under it).
    std::uint64_t ownLayoutVersion() const { return m_ownLayoutVersion; }
    // Tells the layout that laid-out rectangles of this subtree moved without a pass (a motion
    // offset): a pass of part of the tree must then take them in. Versions count on a clock of
    // their own, which canvases standing as laid out do not read.
    void TellLayoutMoved();
    std::uint64_t movedVersion() const { return m_movedVersion; }
    std::uint64_t ownMovedVersion() const { return m_ownMovedVersion; }
    static std::uint64_t moveClock() { return s_moveClock; }

private:
    friend class GameObject;
    friend class Engine;
    Transform() = default;
    void DetachFromParent();
    void Touch() {
        m_stamp = ++s_clock;
        MarkWorldStale();
    }
    // A stale node's whole subtree is stale, so the marking stops at the first stale node down.
    void MarkWorldStale();
    // Brings the kept world placement up to date, refreshing the stale parents first.
    void RefreshWorld() const;
    // The reads' own, in line: most find the placement fresh (a debug build checks that it is).
    void Refresh() const {
#ifdef NDEBUG
        if (m_worldStale)
#endif
            RefreshWorld();
    }
    std::uint64_t StampUpTheParents() const;
    bool MirroredBeyondAHalfTurn() const;

    static inline std::uint64_t s_clock = 0;

    // Side by side, so a walk up the parents reads one cache line of each.
    Transform* m_parent = nullptr;
    std::uint64_t m_stamp = 0;
    // The world placement as of placement stamp m_worldStamp, kept until this node or a parent
    // is touched: a read of a fresh node walks no parents. kStaleStamp while stale.
    mutable std::uint64_t m_worldStamp = kStaleStamp;
    mutable bool m_worldStale = true;
    std::vector<Transform*> m_children;
    Vector3 m_localPosition;
    Vector3 m_localEuler;
    Vector3 m_localScale = Vector3::one();
    mutable Vector3 m_worldPosition;
    mutable float m_worldRotation = 0;
    mutable Vector3 m_worldScale;
    std::uint64_t m_layoutVersion = 0;
    std::uint64_t m_ownLayoutVersion = 0;
    std::uint64_t m_movedVersion = 0;
    std::uint64_t m_ownMovedVersion = 0;

    static inline std::uint64_t s_layoutClock = 0;
    static inline std::uint64_t s_moveClock = 0;
};

}  // namespace engine
