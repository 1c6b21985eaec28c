#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderRaycaster.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/Physics2D.h"

namespace engine {
namespace {

PhysicsWorld* s_world = nullptr;

// Box2D refuses degenerate shapes; a zero size still takes part, as a speck.
constexpr float kMinExtent = 1e-4f;
// Box2D casts segments; an unbounded ray ends far beyond any stage.
constexpr float kMaxRayLength = 1e5f;

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
// How many steps ahead of a moving collider its broad-phase box reaches, so the box is rebuilt
// about once in that many steps instead of at every step; a jump longer than kMaxLookAhead is a
// placement, not a motion, and looks nowhere ahead.
constexpr float kLookAheadSteps = 16;
constexpr float kMaxLookAhead = 0.5f;

bool Gone(const Collider2D& c) {
    return c.IsPendingDestroy() || c.gameObject()->IsPendingDestroy();
}

bool InMaskLayer(int layer, int layerMask) {
    return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0;
}
bool InMask(const Collider2D& c, int layerMask) {
    return InMaskLayer(c.gameObject()->layer(), layerMask);
}

// A frame longer than this (in scaled time) is cut into equal sub-steps, each updating the
// contacts, so nothing moves further than it would in a frame at 60 per second between two looks.
constexpr float kMaxSubStep = 1.0f / 60;
// Beyond this many, continuous colliders still sweep what they pass.
constexpr int kMaxSubSteps = 120;

int SubSteps(float delta) {
    if (!(delta > kMaxSubStep)) return 1;
    // The slack keeps a step of 1/60 s in float from counting as two.
    return std::min(kMaxSubSteps, static_cast<int>(std::ceil(delta / kMaxSubStep - 1e-3f)));
}

// Front to back: the smaller z first; at equal z the later arrival in the world.
bool InFront(const Collider2D* a, std::uint64_t serialA, const Collider2D* b, std::uint64_t serialB) {
    const float za = a->transform()->position().z, zb = b->transform()->position().z;
    if (za != zb) return za < zb;
    return serialA > serialB;
}

// Box2D's overlap test of a box (as SetAsBox makes it, unturned in its own frame) and a circle,
// answered from the circle centre's distance to the box wherever rounding cannot matter: a pair
// within a hair of touching goes to Box2D's GJK, so the answer is always Box2D's own.
bool BoxMeetsCircle(const b2PolygonShape& box, const b2Transform& boxXf, const b2CircleShape& circle,
                    const b2Transform& circleXf) {
    const b2Vec2 centre = b2Mul(circleXf, circle.m_p);
    const b2Vec2 local = b2MulT(boxXf, centre);
    const b2Vec2 lower = box.m_vertices[0], upper = box.m_vertices[2];
    const float dx = std::max({lower.x - local.x, local.x - upper.x, 0.0f});
    const float dy = std::max({lower.y - local.y, local.y - upper.y, 0.0f});
    const float distance2 = dx * dx + dy * dy;
    // Both shapes' skins count, as in Box2D.
    const float reach = box.m_radius + circle.m_radius;
    // Far above float rounding at these sizes, far below anything a player sees.
    const float margin = 1e-4f * (1 + std::abs(centre.x) + std::abs(centre.y) + std::abs(boxXf.p.x) +
                                  std::abs(boxXf.p.y) + reach);
    if (std::isfinite(distance2) && std::isfinite(margin)) {
        const float far = reach + margin, near = reach - margin;
        if (distance2 > far * far) return false;
        if (near > 0 && distance2 < near * near) return true;
    }
    return b2TestOverlap(&box, 0, &circle, 0, boxXf, circleXf);
}

enum class ContactKind { Enter, Stay, Exit };

// Runs the hook on each active, enabled trigger handler of `self`'s object. Hooks may destroy or
// deactivate anything, so both sides are looked up again after every call (only a hook can change
// them).
void Deliver(const Ref<Collider2D>& selfRef, const Ref<Collider2D>& otherRef, ContactKind kind) {
    Collider2D* self = selfRef.get();
    if (!self) return;
    GameObject* go = self->gameObject();
    if (!go->handlesTriggers()) return;
    const Ref<GameObject> alive(go);
    Collider2D* other = otherRef.get();
    const auto stands = [&] {
        other = otherRef.get();
        return alive && other && !go->IsPendingDestroy() && go->activeInHierarchy();
    };
    if (!stands()) return;
    for (std::size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (!c->handlesTriggers() || (kind == ContactKind::Stay && !c->handlesTriggerStay())) continue;
        ITriggerHandler* handler = c->triggerHandler();
        if (!handler) continue;
        const Behaviour* behaviour = c->behaviour();
        if (!behaviour || !behaviour->isActiveAndEnabled() || behaviour->IsPendingDestroy()) continue;
        switch (kind) {
            case ContactKind::Enter:
                CallbackGuard::Run(c, "OnTriggerEnter", [&] { handler->OnTriggerEnter(*other); });
                break;
            case ContactKind::Stay:
                CallbackGuard::Run(c, "OnTriggerStay", [&] { handler->OnTriggerStay(*other); });
                break;
            case ContactKind::Exit:
                CallbackGuard::Run(c, "OnTriggerExit", [&] { handler->OnTriggerExit(*other); });
                break;
        }
        if (!stands()) return;
    }
}

void DeliverBoth(const Ref<Collider2D>& a, const Ref<Collider2D>& b, ContactKind kind) {
    Deliver(a, b, kind);
    Deliver(b, a, kind);
}

}  // namespace

struct PhysicsWorld::Impl final {
    struct Entry {
        Collider2D* collider;
        const Transform* transform;
        // The collider's broad-phase proxy in the tree of its layer (none outside 0..31), its shape
        // in Box2D's terms and where it stands.
        int treeLayer = -1;
        std::int32_t proxy = b2_nullNode;
        b2CircleShape circle;
        b2PolygonShape box;
        // Turned to `placedAngle`, except for a circle on its centre, which turns into itself: its
        // rotation is left as it was until a shape that shows it (TurnsIntoItself).
        b2Transform xf;
        // The shape's own box there, and the proxy's box in its tree (as the tree has it, or will
        // have it once told: `stale`, with the shape's box and the look-ahead it is to get).
        b2AABB aabb;
        b2AABB fat;
        bool stale = false;
        // Its place in the layer's list of stale proxies while `stale`.
        std::uint32_t staleIndex = 0;
        b2AABB staleBox;
        b2Vec2 staleAhead;
        Vector2 position;
        // The transform's angle, and the one the shape stands at.
        float angle;
        float placedAngle;
        Collider2D::Shape shape;
        // The square of the travel beyond which a continuous collider is swept (TunnelLength).
        float tunnel2 = 0;
        int layer;
        bool trigger;
        // Box2D's filter bits: the layer's own, and those of the layers it meets.
        std::uint32_t category = 0, mask = 0;
        // What was last read of the collider: its transform's placement stamp, world scale and its
        // shape version, so an unchanged collider is not read again.
        std::uint64_t stamp;
        Vector2 scale;
        std::uint32_t shapeVersion;
        // The transform's position when last read, and where the last step left the collider: a
        // step takes it from one to the other in a straight line. `from` holds only while
        // `fromStep` is the count of ended steps (the target was read again since); otherwise the
        // collider left the last step at its target. So no step has to reset every entry.
        Vector2 target;
        Vector2 from;
        std::uint64_t fromStep = 0;
        // The count of ended steps when it joined: fresh until the next step ends.
        std::uint64_t joinStep = 0;
        // The contact update due when it was last placed, reshaped or refiltered: that update
        // tests its contacts again, and filters a refiltered one's again. Update numbers, not
        // flags, so no update has to clear every entry.
        std::uint64_t movedRound = 0;
        std::uint64_t refilteredRound = 0;
        // Queued for the broad-phase pair search of this sub-step.
        bool searching = false;
        int contactCount = 0;
        int pairCount = 0;
        // The collider's shape or trigger flag changed since the last sync; its stamp is then
        // kUnread, so the walk of the syncs asks one question of each collider.
        bool resync = false;

        bool TurnsIntoItself() const { return shape.circle && shape.center == Vector2{}; }

        const b2Shape& b2shape() const {
            return shape.circle ? static_cast<const b2Shape&>(circle) : static_cast<const b2Shape&>(box);
        }
    };
    // A stamp no transform has, fresh or stale.
    static constexpr std::uint64_t kUnread = Transform::kStaleStamp - 1;
    // Join serials, the smaller first.
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct KeyHash {
        std::size_t operator()(const PairKey& k) const noexcept {
            return std::hash<std::uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
        }
    };
    // Two colliders whose broad-phase boxes overlap and that may meet; touching while their
    // shapes overlap, as Box2D's sensor contacts are.
    struct Contact {
        Collider2D* a;
        Collider2D* b;
        bool touching = false;
        bool fresh = true;
    };
    // A contact that has raised, or is about to raise, trigger hooks.
    struct Pair {
        Ref<Collider2D> a, b;
        bool touching = false;
        bool announced = false;
        bool passThrough = false;
        std::uint64_t enteredStep = 0;
    };
    struct Swept {
        Ref<Collider2D> mover, other;
        std::uint64_t moverSerial, otherSerial;
    };

    explicit Impl(Engine& e) : engine(e) { engine.pointerInput().AddRaycaster(&raycaster); }
    ~Impl() { engine.pointerInput().RemoveRaycaster(&raycaster); }

    Entry& EntryOf(const Collider2D& c) { return entries[static_cast<std::size_t>(c.m_slot)]; }
    Entry& EntryOfProxy(const b2DynamicTree& tree, std::int32_t proxy) {
        return EntryOf(*static_cast<const Collider2D*>(tree.GetUserData(proxy)));
    }
    static bool ValidLayer(int layer) { return layer >= 0 && layer < Layers::kCount; }
    b2DynamicTree& TreeOf(const Entry& e) { return trees[static_cast<std::size_t>(e.treeLayer)]; }
    const b2AABB& FatOf(const Entry& e) { return e.fat; }
    // Runs `query` on the tree of every layer in `layers` (bit l for layer l).
    template <class Query>
    void QueryLayers(std::uint32_t layers, Query& query, const b2AABB& box) {
        // Most layers hold nothing, and a look into an empty tree still costs a walk's set-up.
        for (layers &= occupied; layers != 0; layers &= layers - 1) {
            const auto l = static_cast<std::size_t>(std::countr_zero(layers));
            Flush(l);
            query.tree = &trees[l];
            trees[l].Query(&query, box);
        }
    }
    // Puts the collider in the tree of its layer, out of any other. The tree makes the proxy only
    // when next searched (Flush): most projectiles come and go in a tree no one searched meanwhile.
    void PlaceProxy(Entry& e) {
        const int layer = ValidLayer(e.layer) ? e.layer : -1;
        if (layer == e.treeLayer) return;
        if (e.treeLayer >= 0) DestroyProxy(e);
        e.treeLayer = layer;
        e.proxy = b2_nullNode;
        if (layer >= 0) {
            // The box b2DynamicTree::CreateProxy gives.
            const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
            e.fat.lowerBound = e.aabb.lowerBound - r;
            e.fat.upperBound = e.aabb.upperBound + r;
            MarkStale(e, e.aabb, b2Vec2_zero);
            if (proxyCounts[static_cast<std::size_t>(layer)]++ == 0) occupied |= 1u << layer;
        }
    }
    void DestroyProxy(Entry& e) {
        if (e.stale) {
            // The last one takes its place: the order of a flush makes no difference.
            std::vector<Collider2D*>& stale = staleProxies[static_cast<std::size_t>(e.treeLayer)];
            Collider2D* last = stale.back();
            stale[e.staleIndex] = last;
            if (last != e.collider) EntryOf(*last).staleIndex = e.staleIndex;
            stale.pop_back();
        }
        e.stale = false;
        if (e.proxy != b2_nullNode) TreeOf(e).DestroyProxy(e.proxy);
        if (--proxyCounts[static_cast<std::size_t>(e.treeLayer)] == 0) occupied &= ~(1u << e.treeLayer);
    }
    // The tree is to give the proxy `box` reaching `ahead` when next searched; `fat` is already
    // the box it will have.
    void MarkStale(Entry& e, const b2AABB& box, b2Vec2 ahead) {
        e.staleBox = box;
        e.staleAhead = ahead;
        if (!e.stale) {
            e.stale = true;
            std::vector<Collider2D*>& stale = staleProxies[static_cast<std::size_t>(e.treeLayer)];
            e.staleIndex = static_cast<std::uint32_t>(stale.size());
            stale.push_back(e.collider);
        }
    }
    bool Present(const Collider2D* c, std::uint64_t serial) const {
        return c && c->m_slot >= 0 && c->m_joinSerial == serial && !Gone(*c);
    }
    static PairKey KeyOf(const Collider2D& a, const Collider2D& b) {
        return std::minmax(a.m_joinSerial, b.m_joinSerial);
    }
    void CountPair(const Ref<Collider2D>& ref, std::uint64_t serial, int delta) {
        Collider2D* c = ref.get();
        if (c && c->m_slot >= 0 && c->m_joinSerial == serial) EntryOf(*c).pairCount += delta;
    }
    std::map<PairKey, Pair>::iterator ErasePair(std::map<PairKey, Pair>::iterator it) {
        CountPair(it->second.a, it->first.first, -1);
        CountPair(it->second.b, it->first.second, -1);
        return pairs.erase(it);
    }
    Pair& AddPair(Collider2D& x, Collider2D& y) {
        const PairKey key = KeyOf(x, y);
        auto [it, added] = pairs.try_emplace(key);
        if (added) {
            Collider2D& first = x.m_joinSerial < y.m_joinSerial ? x : y;
            it->second.a = &first;
            it->second.b = &first == &x ? &y : &x;
            ++EntryOf(x).pairCount;
            ++EntryOf(y).pairCount;
        }
        changed.push_back(key);
        return it->second;
    }
    void BeginTouch(Contact& c) {
        c.touching = true;
        AddPair(*c.a, *c.b).touching = true;
    }
    void EndTouch(Contact& c) {
        c.touching = false;
        const PairKey key = KeyOf(*c.a, *c.b);
        if (auto it = pairs.find(key); it != pairs.end()) {
            it->second.touching = false;
            changed.push_back(key);
        }
    }

    // The layer matrix as filter bits; layers outside 0..31 meet nothing.
    static void Filter(Entry& e) {
        e.category = ValidLayer(e.layer) ? 1u << e.layer : 0;
        e.mask = static_cast<std::uint32_t>(Physics2D::GetLayerCollisionMask(e.layer));
    }
    static bool Meets(const Entry& a, const Entry& b) {
        if ((a.mask & b.category) == 0 || (b.mask & a.category) == 0) return false;
        return a.collider->gameObject() != b.collider->gameObject() && (a.trigger || b.trigger);
    }

    void SetShape(Entry& e, const Collider2D::Shape& shape) {
        e.shape = shape;
        const float length = TunnelLength(shape);
        e.tunnel2 = length * length;
        if (shape.circle) {
            e.circle.m_p = ToB2(shape.center);
            e.circle.m_radius = std::max(shape.radius, kMinExtent);
        } else {
            e.box.SetAsBox(std::max(shape.halfSize.x, kMinExtent), std::max(shape.halfSize.y, kMinExtent),
                           ToB2(shape.center), 0);
        }
    }
    static void ComputeBox(Entry& e) {
        if (!e.shape.circle) {
            e.box.ComputeAABB(&e.aabb, e.xf, 0);
            return;
        }
        // b2CircleShape::ComputeAABB in line, to the bit: most colliders that move are circles. One
        // on its centre is where its body is (the turned zero can differ only in the sign of a zero,
        // which the box's bounds do not show).
        const b2Vec2 p = e.TurnsIntoItself() ? e.xf.p : e.xf.p + b2Mul(e.xf.q, e.circle.m_p);
        const float r = e.circle.m_radius;
        e.aabb.lowerBound.Set(p.x - r, p.y - r);
        e.aabb.upperBound.Set(p.x + r, p.y + r);
        assert([&] {
            b2AABB box;
            e.circle.ComputeAABB(&box, e.xf, 0);
            return box.lowerBound == e.aabb.lowerBound && box.upperBound == e.aabb.upperBound;
        }());
    }
    void Search(Entry& e) {
        if (e.searching) return;
        e.searching = true;
        searches.push_back(e.collider);
    }
    // Keeps the proxy's box around the shape; a box that moves out is rebuilt, reaching ahead along
    // the motion.
    void Fit(Entry& e, b2Vec2 motion) {
        ComputeBox(e);
        if (e.treeLayer < 0 || FatOf(e).Contains(e.aabb)) return;
        Refit(e, motion);
    }
    // Out of line, so the many moves within their box take the short way through Place.
    [[gnu::noinline]] void Refit(Entry& e, b2Vec2 motion) {
        const b2Vec2 ahead = motion.LengthSquared() <= kMaxLookAhead * kMaxLookAhead
                                 ? (kLookAheadSteps / b2_aabbMultiplier) * motion
                                 : b2Vec2_zero;
        // The tree is told when next searched (Flush): the projectiles' tree, where most boxes are
        // rebuilt, is hardly ever searched, as projectiles meet only the enemy's layer.
        e.fat = Fattened(e.aabb, ahead);
        MarkStale(e, e.aabb, ahead);
        Search(e);
    }
    // The box b2DynamicTree::MoveProxy gives a proxy whose box no longer holds its shape's.
    static b2AABB Fattened(const b2AABB& aabb, b2Vec2 displacement) {
        const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
        b2AABB fat;
        fat.lowerBound = aabb.lowerBound - r;
        fat.upperBound = aabb.upperBound + r;
        const b2Vec2 d = b2_aabbMultiplier * displacement;
        if (d.x < 0.0f)
            fat.lowerBound.x += d.x;
        else
            fat.upperBound.x += d.x;
        if (d.y < 0.0f)
            fat.lowerBound.y += d.y;
        else
            fat.upperBound.y += d.y;
        return fat;
    }
    // Makes the layer's new proxies and moves its stale ones to their boxes, before a search of its
    // tree.
    void Flush(std::size_t layer) {
        std::vector<Collider2D*>& stale = staleProxies[layer];
        b2DynamicTree& tree = trees[layer];
        for (Collider2D* c : stale) {
            Entry& e = EntryOf(*c);
            e.stale = false;
            const bool made = e.proxy == b2_nullNode;
            if (made && e.staleAhead == b2Vec2_zero) {
                e.proxy = tree.CreateProxy(e.staleBox, c);
            } else {
                // A tree box that still holds the shape's box would stay as it is: the proxy starts
                // away from it, so that it gets exactly the box it was given.
                b2AABB away;
                away.lowerBound = e.staleBox.upperBound + b2Vec2(1 + std::abs(e.staleBox.upperBound.x),
                                                                 1 + std::abs(e.staleBox.upperBound.y));
                away.upperBound = away.lowerBound;
                if (made)
                    e.proxy = tree.CreateProxy(away, c);
                else if (tree.GetFatAABB(e.proxy).Contains(e.staleBox))
                    tree.MoveProxy(e.proxy, away, b2Vec2_zero);
                tree.MoveProxy(e.proxy, e.staleBox, e.staleAhead);
            }
            assert(tree.GetFatAABB(e.proxy).lowerBound == e.fat.lowerBound &&
                   tree.GetFatAABB(e.proxy).upperBound == e.fat.upperBound);
        }
        stale.clear();
    }

    bool Fresh(const Entry& e) const { return e.joinStep == stepsEnded; }
    Vector2 From(const Entry& e) const { return e.fromStep == stepsEnded ? e.from : e.target; }
    void Retarget(Entry& e, Vector2 target) {
        if (e.fromStep != stepsEnded) {
            e.from = e.target;
            e.fromStep = stepsEnded;
        }
        e.target = target;
    }
    // Where the collider stands at `fraction` of its way.
    Vector2 PlaceAt(const Entry& e, float fraction) const {
        if (fraction >= 1 || Fresh(e)) return e.target;
        const Vector2 from = From(e);
        return from + (e.target - from) * fraction;
    }

    // Puts the body at `place`, turned to the collider's angle, and tests what that changes.
    void Place(Entry& e, Vector2 place, bool reshaped, float before) {
        const bool turned = e.angle != e.placedAngle;
        if (!reshaped && !turned && place == e.position) return;
        const b2Vec2 motion = ToB2(place - e.position);
        // The rotation stands for placedAngle (see xf): most movers do not turn, and need no sine again.
        e.xf.p = ToB2(place);
        if ((turned || reshaped) && !e.TurnsIntoItself()) e.xf.q.Set(e.angle);
        e.position = place;
        e.placedAngle = e.angle;
        e.movedRound = contactRound;
        Fit(e, reshaped || turned ? b2Vec2_zero : motion);
        if (e.collider->continuous() && before >= 0 && !Fresh(e)) {
            const Vector2 from = From(e);
            const Vector2 start = from + (e.target - from) * before;
            const Vector2 travel = place - start;
            if (travel.x * travel.x + travel.y * travel.y > e.tunnel2) sweepers.push_back(e.collider);
        }
    }

    // Sync of a collider of which only the placement changed, to the end of its way: what Sync
    // does then, without the looks at what stayed.
    void Move(Entry& e, float before) {
        const Transform& t = *e.transform;
        const Transform::WorldPlacement world = t.worldPlacement();
        const Collider2D::Pose pose = Collider2D::PoseOf(t, world);
        bool reshaped = false;
        if (pose.scale != e.scale) {
            e.scale = pose.scale;
            const Collider2D::Shape shape = e.collider->ScaledShape(pose.scale);
            if (!(shape == e.shape)) {
                SetShape(e, shape);
                reshaped = true;
            }
        }
        Retarget(e, world.position.xy());
        e.angle = pose.rotation * math::kDeg2Rad;
        e.stamp = world.stamp;
        Place(e, e.target, reshaped, before);
    }

    // Brings the collider's Box2D side to the collider as it stands, at `fraction` of its way from
    // where the last step left it. Only what changed is read, and only what changed is tested. A
    // continuous collider that moved far enough since `before` of its way to tunnel is swept.
    void Sync(Entry& e, float fraction, float before, bool refilter) {
        Collider2D& c = *e.collider;
        const Transform* t = c.transform();
        e.resync = false;
        bool reshaped = false;
        const Transform::WorldPlacement world = t->worldPlacement();
        if (world.stamp != e.stamp || c.m_shapeVersion != e.shapeVersion) {
            // Most placement changes are moves: the shape follows only the scale and the collider.
            const Collider2D::Pose pose = Collider2D::PoseOf(*t, world);
            const Vector2 scale = pose.scale;
            if (scale != e.scale || c.m_shapeVersion != e.shapeVersion) {
                e.scale = scale;
                const Collider2D::Shape shape = c.ScaledShape(scale);
                if (!(shape == e.shape)) {
                    SetShape(e, shape);
                    reshaped = true;
                }
            }
            if (world.stamp != e.stamp) {
                Retarget(e, world.position.xy());
                e.angle = pose.rotation * math::kDeg2Rad;
            }
            e.stamp = world.stamp;
            e.shapeVersion = c.m_shapeVersion;
        }
        Place(e, PlaceAt(e, fraction), reshaped, before);
        const int layer = c.gameObject()->layer();
        if (refilter || layer != e.layer || c.isTrigger() != e.trigger) {
            e.layer = layer;
            e.trigger = c.isTrigger();
            Filter(e);
            PlaceProxy(e);
            e.movedRound = e.refilteredRound = contactRound;
            Search(e);
        }
    }

    // Nothing for Sync to do: placement, shape, layer and trigger flag as last read, and the
    // collider already where this sub-step puts it.
    bool Unchanged(const Entry& e, float fraction) const {
        const Collider2D& c = *e.collider;
        return c.transform()->worldPlacement().stamp == e.stamp && c.m_shapeVersion == e.shapeVersion &&
               e.angle == e.placedAngle && PlaceAt(e, fraction) == e.position &&
               c.gameObject()->layer() == e.layer && c.isTrigger() == e.trigger;
    }

    // `before` below 0: no sweeps (a query's look at the world between steps).
    void SyncAll(float fraction, float before) {
        const bool refilter = Physics2D::matrixVersion() != matrixVersion;
        matrixVersion = Physics2D::matrixVersion();
        // No layer changed anywhere and every collider where the last look left it: only a moved
        // placement stamp or a collider's word of a new shape or trigger flag calls for a sync.
        const bool onlyMoves = settled && fraction >= 1 && GameObject::layerChanges() == seenLayerChanges;
        seenLayerChanges = GameObject::layerChanges();
        settled = fraction >= 1;
        if (refilter) {
            for (Entry& e : entries) Sync(e, fraction, before, true);
            return;
        }
        if (onlyMoves) {
            // A collider that meets no layer has no contacts: only a query reads it, and syncs it
            // first, so a step leaves it as it is.
            const bool step = before >= 0;
            for (Entry& e : entries) {
                if (!e.transform->PlacedSince(e.stamp)) {
                    assert(!e.resync && Unchanged(e, fraction));
                    continue;
                }
                if (step && e.mask == 0) continue;
                if (e.resync)
                    Sync(e, fraction, before, false);
                else
                    Move(e, before);
            }
            return;
        }
        for (Entry& e : entries)
            if (!Unchanged(e, fraction)) Sync(e, fraction, before, false);
    }

    // New contacts: every collider whose box was rebuilt or whose filter changed looks for the
    // boxes it now overlaps, in the trees of the layers it meets.
    void FindNewContacts() {
        struct Query {
            Impl* world;
            Entry* self;
            const b2DynamicTree* tree = nullptr;
            bool QueryCallback(std::int32_t proxy) {
                Entry& other = world->EntryOfProxy(*tree, proxy);
                if (&other == self || !Meets(*self, other)) return true;
                auto [it, added] = world->contacts.try_emplace(KeyOf(*self->collider, *other.collider));
                if (added) {
                    it->second.a = self->collider;
                    it->second.b = other.collider;
                    ++self->contactCount;
                    ++other.contactCount;
                }
                return true;
            }
        };
        for (Collider2D* c : searches) {
            if (c->m_slot < 0) continue;
            Entry& e = EntryOf(*c);
            e.searching = false;
            if (e.treeLayer < 0) continue;
            Query query{this, &e};
            QueryLayers(e.mask, query, FatOf(e));
        }
        searches.clear();
    }

    void DestroyContact(std::unordered_map<PairKey, Contact, KeyHash>::iterator& it) {
        if (it->second.touching) EndTouch(it->second);
        --EntryOf(*it->second.a).contactCount;
        --EntryOf(*it->second.b).contactCount;
        it = contacts.erase(it);
    }

    // Box2D's test of two shapes; a box with a circle (a projectile reaching its target) in short.
    static bool ShapesMeet(const Entry& first, const Entry& second) {
        if (!first.shape.circle && second.shape.circle) {
            const bool meet = BoxMeetsCircle(first.box, first.xf, second.circle, second.xf);
            assert(meet == b2TestOverlap(&first.box, 0, &second.circle, 0, first.xf, second.xf));
            return meet;
        }
        return b2TestOverlap(&first.b2shape(), 0, &second.b2shape(), 0, first.xf, second.xf);
    }

    // Box2D's sensor update: a contact with a side that moved is tested again; one whose boxes
    // parted, or that its filter now forbids, ends.
    void UpdateContacts() {
        for (auto it = contacts.begin(); it != contacts.end();) {
            Contact& c = it->second;
            const Entry& a = EntryOf(*c.a);
            const Entry& b = EntryOf(*c.b);
            if (!c.fresh && a.movedRound != contactRound && b.movedRound != contactRound) {
                ++it;
                continue;
            }
            const bool refiltered = a.refilteredRound == contactRound || b.refilteredRound == contactRound;
            if ((refiltered && !Meets(a, b)) || !b2TestOverlap(FatOf(a), FatOf(b))) {
                DestroyContact(it);
                continue;
            }
            c.fresh = false;
            // Box2D's order: a box before a circle, else the earlier arrival first.
            const bool aFirst =
                a.shape.circle != b.shape.circle ? b.shape.circle : c.a->m_joinSerial < c.b->m_joinSerial;
            const Entry& first = aFirst ? a : b;
            const Entry& second = aFirst ? b : a;
            // Shapes whose own boxes stand apart are apart, whatever GJK would say at its last digit.
            b2AABB near = a.aabb;
            near.lowerBound -= b2Vec2(kMinExtent, kMinExtent);
            near.upperBound += b2Vec2(kMinExtent, kMinExtent);
            const bool touching = b2TestOverlap(near, b.aabb) && ShapesMeet(first, second);
            if (touching != c.touching) {
                if (touching)
                    BeginTouch(c);
                else
                    EndTouch(c);
            }
            ++it;
        }
        ++contactRound;
    }

    // The travel beyond which a shape could pass a target without overlapping it at either end:
    // its own width.
    static float TunnelLength(const Collider2D::Shape& shape) {
        return shape.circle ? 2 * shape.radius : 2 * std::min(shape.halfSize.x, shape.halfSize.y);
    }

    // The continuous colliders Sync found travelling far enough to tunnel: whatever the shape met
    // on its straight way there from `before` of the step's way.
    std::vector<Swept> Sweep(float before) {
        std::vector<Swept> found;
        struct Query {
            Impl* world;
            const b2DynamicTree* tree = nullptr;
            std::vector<Entry*> others;
            bool QueryCallback(std::int32_t proxy) {
                others.push_back(&world->EntryOfProxy(*tree, proxy));
                return true;
            }
        } query{this, nullptr, {}};
        for (Collider2D* mover : sweepers) {
            Collider2D& c = *mover;
            Entry& e = EntryOf(c);
            const Vector2 origin = From(e);
            const Vector2 start = origin + (e.target - origin) * before;
            const Vector2 travel = e.position - start;
            const b2Transform from(ToB2(start), b2Rot(e.angle));
            b2AABB box, end;
            e.b2shape().ComputeAABB(&box, from, 0);
            e.b2shape().ComputeAABB(&end, e.xf, 0);
            box.Combine(end);
            query.others.clear();
            QueryLayers(e.mask, query, box);
            for (Entry* met : query.others) {
                Entry& other = *met;
                if (&other == &e || !Meets(e, other)) continue;
                if (auto it = pairs.find(KeyOf(c, *other.collider)); it != pairs.end() && it->second.touching)
                    continue;
                b2ShapeCastInput input;
                input.proxyA.Set(&other.b2shape(), 0);
                input.proxyB.Set(&e.b2shape(), 0);
                input.transformA = other.xf;
                input.transformB = from;
                input.translationB = ToB2(travel);
                b2ShapeCastOutput output;
                if (b2ShapeCast(&output, &input) && output.lambda <= 1.0f)
                    found.push_back({&c, other.collider, c.m_joinSerial, other.collider->m_joinSerial});
            }
        }
        sweepers.clear();
        return found;
    }

    // Pairs whose state changed since the last dispatch, in key order, without repeats. Changes
    // made while they are dispatched go to `changed` again; both lists keep their room.
    const std::vector<PairKey>& TakeChanged() {
        dispatching.swap(changed);
        changed.clear();
        std::sort(dispatching.begin(), dispatching.end());
        dispatching.erase(std::unique(dispatching.begin(), dispatching.end()), dispatching.end());
        return dispatching;
    }

    static bool HandlesStay(const Collider2D* c) {
        const GameObject* go = c ? c->gameObject() : nullptr;
        return go && go->handlesTriggerStay();
    }

    void Dispatch(bool withStays) {
        const std::vector<PairKey>& keys = TakeChanged();
        for (const PairKey& key : keys) {
            auto it = pairs.find(key);
            if (it == pairs.end() || it->second.touching || !it->second.announced) continue;
            const Pair pair = it->second;
            ErasePair(it);
            DeliverBoth(pair.a, pair.b, ContactKind::Exit);
        }
        for (const PairKey& key : keys) {
            auto it = pairs.find(key);
            if (it == pairs.end() || it->second.announced) continue;
            if (!it->second.touching && !it->second.passThrough) {
                ErasePair(it);
                continue;
            }
            // A side pending destruction takes no enter; its leaving drops the pair unannounced.
            if (!Present(it->second.a.get(), key.first) || !Present(it->second.b.get(), key.second)) {
                changed.push_back(key);
                continue;
            }
            it->second.announced = true;
            it->second.enteredStep = stepCount;
            const Pair pair = it->second;
            DeliverBoth(pair.a, pair.b, ContactKind::Enter);
            if (pair.touching) continue;
            if (auto passed = pairs.find(key); passed != pairs.end()) {
                ErasePair(passed);
                DeliverBoth(pair.a, pair.b, ContactKind::Exit);
            }
        }
        if (!withStays) return;
        std::vector<PairKey> stays;
        for (const auto& [key, pair] : pairs)
            if (pair.touching && pair.announced && pair.enteredStep != stepCount &&
                (HandlesStay(pair.a.get()) || HandlesStay(pair.b.get())))
                stays.push_back(key);
        for (const PairKey& key : stays) {
            auto it = pairs.find(key);
            if (it == pairs.end() || !it->second.touching || !it->second.announced) continue;
            if (!Present(it->second.a.get(), key.first) || !Present(it->second.b.get(), key.second)) continue;
            const Pair pair = it->second;
            DeliverBoth(pair.a, pair.b, ContactKind::Stay);
        }
    }

    Engine& engine;
    std::array<b2DynamicTree, Layers::kCount> trees;
    // Proxies in each layer's tree, and the layers whose tree holds any.
    std::array<int, Layers::kCount> proxyCounts{};
    std::uint32_t occupied = 0;
    // The colliders whose proxy in the layer's tree is stale.
    std::array<std::vector<Collider2D*>, Layers::kCount> staleProxies;
    std::vector<Entry> entries;
    std::unordered_map<PairKey, Contact, KeyHash> contacts;
    std::vector<Collider2D*> searches;
    std::vector<Collider2D*> sweepers;
    std::map<PairKey, Pair> pairs;
    std::vector<PairKey> changed;
    std::vector<PairKey> dispatching;
    // The exits of leaving colliders, on one list for the leaves that hooks start within a leave:
    // each reads its own part, from where the list ended when it began.
    std::vector<Pair> exits;
    std::uint64_t nextSerial = 1;
    // The engine's count of destroy marks at the last look for gone colliders, and whether one
    // joined already marked since.
    std::uint64_t seenDestroyMarks = ~std::uint64_t{0};
    bool goneJoined = false;
    std::uint64_t stepCount = 0;
    std::uint64_t stepsEnded = 0;
    // Counts contact updates from 1 (Entry::movedRound).
    std::uint64_t contactRound = 1;
    unsigned matrixVersion = Physics2D::matrixVersion();
    // What the last SyncAll saw of the objects' layers, and whether it left every collider at its
    // target (a sub-step short of the last leaves them on their way).
    std::uint64_t seenLayerChanges = ~std::uint64_t{0};
    bool settled = false;
    ColliderRaycaster raycaster;
};

PhysicsWorld::PhysicsWorld(Engine& engine) : m(std::make_unique<Impl>(engine)) {
    s_world = this;
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& e : m->entries) e.collider->m_slot = -1;
    if (s_world == this) s_world = nullptr;
}

PhysicsWorld* PhysicsWorld::Find() {
    return s_world;
}

PhysicsWorld& PhysicsWorld::Get() {
    if (s_world) return *s_world;
    Engine& engine = Engine::Current();
    std::shared_ptr<PhysicsWorld> world(new PhysicsWorld(engine));
    engine.phases().Add(FrameSlot::TriggerContacts, kPhaseName, [world] { world->Step(); });
    return *world;
}

void PhysicsWorld::Join(Collider2D& c) {
    if (c.m_slot >= 0) return;
    const Transform* t = c.transform();
    const Transform::WorldPlacement world = t->worldPlacement();
    const Collider2D::Pose pose = Collider2D::PoseOf(*t, world);
    Impl::Entry e;
    e.collider = &c;
    e.transform = t;
    e.position = e.target = e.from = world.position.xy();
    e.fromStep = e.joinStep = m->stepsEnded;
    e.angle = e.placedAngle = pose.rotation * math::kDeg2Rad;
    e.scale = pose.scale;
    m->SetShape(e, c.ScaledShape(e.scale));
    e.xf.p = ToB2(e.position);
    if (e.TurnsIntoItself())
        e.xf.q.SetIdentity();
    else
        e.xf.q.Set(e.angle);
    e.layer = c.gameObject()->layer();
    e.trigger = c.isTrigger();
    m->Filter(e);
    e.stamp = t->placementStamp();
    e.shapeVersion = c.m_shapeVersion;
    Impl::ComputeBox(e);
    m->PlaceProxy(e);
    c.m_slot = static_cast<std::int32_t>(m->entries.size());
    c.m_joinSerial = m->nextSerial++;
    m->entries.push_back(e);
    m->Search(m->entries.back());
    if (Gone(c)) m->goneJoined = true;
}

void PhysicsWorld::Resync(Collider2D& c) {
    Impl::Entry& e = m->EntryOf(c);
    e.resync = true;
    e.stamp = Impl::kUnread;
}

void PhysicsWorld::Leave(Collider2D& c, bool raiseExits) {
    if (c.m_slot < 0) return;
    const auto slot = static_cast<std::size_t>(c.m_slot);
    const std::uint64_t serial = c.m_joinSerial;
    if (m->entries[slot].contactCount > 0)
        for (auto it = m->contacts.begin(); it != m->contacts.end();) {
            if (it->second.a == &c || it->second.b == &c) {
                Collider2D& other = it->second.a == &c ? *it->second.b : *it->second.a;
                --m->EntryOf(other).contactCount;
                it = m->contacts.erase(it);
            } else {
                ++it;
            }
        }
    if (m->entries[slot].searching) std::erase(m->searches, &c);
    if (m->entries[slot].treeLayer >= 0) m->DestroyProxy(m->entries[slot]);
    const int pairCount = m->entries[slot].pairCount;
    m->entries[slot] = m->entries.back();
    m->entries[slot].collider->m_slot = static_cast<std::int32_t>(slot);
    m->entries.pop_back();
    c.m_slot = -1;
    if (pairCount == 0) return;
    std::vector<Impl::Pair>& exits = m->exits;
    const std::size_t begin = exits.size();
    for (auto it = m->pairs.begin(); it != m->pairs.end();) {
        if (it->first.first != serial && it->first.second != serial) {
            ++it;
            continue;
        }
        if (it->second.announced) exits.push_back(it->second);
        it = m->ErasePair(it);
    }
    const std::size_t end = exits.size();
    // The side that stays hears first.
    for (std::size_t i = begin; raiseExits && i < end; ++i) {
        // A copy: a leave from a hook grows the list.
        const Impl::Pair pair = exits[i];
        const bool leaverIsA = pair.a.get() == &c;
        const Ref<Collider2D>& stays = leaverIsA ? pair.b : pair.a;
        const Ref<Collider2D>& leaves = leaverIsA ? pair.a : pair.b;
        Deliver(stays, leaves, ContactKind::Exit);
        Deliver(leaves, stays, ContactKind::Exit);
    }
    exits.resize(begin);
}

void PhysicsWorld::Step() {
    ++m->stepCount;
    // A collider is gone only once marked for destruction: with no mark since the last look (and
    // none joined so), there is none to find.
    if (m->engine.destroyMarks() != m->seenDestroyMarks || m->goneJoined) {
        m->seenDestroyMarks = m->engine.destroyMarks();
        m->goneJoined = false;
        std::vector<Ref<Collider2D>> gone;
        for (const Impl::Entry& e : m->entries)
            if (Gone(*e.collider)) gone.emplace_back(e.collider);
        for (const auto& ref : gone)
            if (Collider2D* c = ref.get()) Leave(*c);
    }
    const int steps = SubSteps(Time::deltaTime());
    for (int i = 1; i <= steps; ++i) {
        m->SyncAll(i == steps ? 1.0f : static_cast<float>(i) / static_cast<float>(steps),
                   static_cast<float>(i - 1) / static_cast<float>(steps));
        const std::vector<Impl::Swept> swept =
            m->Sweep(static_cast<float>(i - 1) / static_cast<float>(steps));
        m->FindNewContacts();
        m->UpdateContacts();
        for (const Impl::Swept& s : swept) {
            Collider2D* mover = s.mover.get();
            Collider2D* other = s.other.get();
            if (!m->Present(mover, s.moverSerial) || !m->Present(other, s.otherSerial)) continue;
            Impl::Pair& pair = m->AddPair(*mover, *other);
            if (!pair.touching && !pair.announced) pair.passThrough = true;
        }
        m->Dispatch(i == steps);
    }
    ++m->stepsEnded;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vector2 point, int layerMask) {
    m->SyncAll(1.0f, -1);
    struct Query {
        Impl* world;
        b2Vec2 point;
        const b2DynamicTree* tree = nullptr;
        std::vector<Collider2D*> found;
        bool QueryCallback(std::int32_t proxy) {
            const Impl::Entry& e = world->EntryOfProxy(*tree, proxy);
            if (e.b2shape().TestPoint(e.xf, point)) found.push_back(e.collider);
            return true;
        }
    } query{m.get(), ToB2(point), nullptr, {}};
    b2AABB box;
    box.lowerBound = query.point - b2Vec2(kMinExtent, kMinExtent);
    box.upperBound = query.point + b2Vec2(kMinExtent, kMinExtent);
    m->QueryLayers(static_cast<std::uint32_t>(layerMask), query, box);
    std::erase_if(query.found, [&](const Collider2D* c) { return Gone(*c) || !InMask(*c, layerMask); });
    std::sort(query.found.begin(), query.found.end(), [](const Collider2D* a, const Collider2D* b) {
        return InFront(a, a->m_joinSerial, b, b->m_joinSerial);
    });
    return query.found;
}

std::vector<RaycastHit2D> PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
    std::vector<Collider2D*> inside = OverlapPoint(origin, layerMask);
    std::vector<RaycastHit2D> hits;
    for (Collider2D* c : inside) hits.push_back({c, origin, {}, 0});
    const float length = std::min(distance, kMaxRayLength);
    const float magnitude = direction.Magnitude();
    if (magnitude <= 1e-5f || !(length > 0)) return hits;
    const Vector2 unit = direction * (1.0f / magnitude);
    struct Cast {
        Impl* world;
        const b2DynamicTree* tree;
        const std::vector<Collider2D*>* inside;
        int layerMask;
        float length;
        std::vector<RaycastHit2D> found;
        float RayCastCallback(const b2RayCastInput& input, std::int32_t proxy) {
            const Impl::Entry& e = world->EntryOfProxy(*tree, proxy);
            b2RayCastOutput output;
            if (!e.b2shape().RayCast(&output, input, e.xf, 0)) return input.maxFraction;
            Collider2D* c = e.collider;
            if (Gone(*c) || !InMask(*c, layerMask) ||
                std::find(inside->begin(), inside->end(), c) != inside->end())
                return -1;
            const float fraction = output.fraction;
            const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
            found.push_back({c, FromB2(point), FromB2(output.normal), fraction * length});
            return 1;
        }
    } cast{m.get(), nullptr, &inside, layerMask, length, {}};
    b2RayCastInput input;
    input.p1 = ToB2(origin);
    input.p2 = ToB2(origin + unit * length);
    input.maxFraction = 1;
    for (const b2DynamicTree& tree : m->trees)
        if (InMaskLayer(static_cast<int>(&tree - m->trees.data()), layerMask)) {
            m->Flush(static_cast<std::size_t>(&tree - m->trees.data()));
            cast.tree = &tree;
            tree.RayCast(&cast, input);
        }
    std::sort(cast.found.begin(), cast.found.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return InFront(a.collider, a.collider->m_joinSerial, b.collider, b.collider->m_joinSerial);
    });
    hits.insert(hits.end(), cast.found.begin(), cast.found.end());
    return hits;
}

std::size_t PhysicsWorld::colliderCount() const {
    return m->entries.size();
}

std::size_t PhysicsWorld::contactCount() const {
    return static_cast<std::size_t>(std::count_if(m->pairs.begin(), m->pairs.end(), [](const auto& entry) {
        return entry.second.touching && entry.second.announced;
    }));
}

}  // namespace engine
