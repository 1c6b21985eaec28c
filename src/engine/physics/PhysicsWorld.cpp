#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Engine.h"
#include "engine/core/PointerInput.h"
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
Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool Gone(const Collider2D& c) {
    return c.IsPendingDestroy() || c.gameObject()->IsPendingDestroy();
}

bool InMask(const Collider2D& c, int layerMask) {
    const int layer = c.gameObject()->layer();
    return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0;
}

bool MayMeet(const Collider2D& a, const Collider2D& b) {
    if (a.gameObject() == b.gameObject() || (!a.isTrigger() && !b.isTrigger())) return false;
    return !Physics2D::GetIgnoreLayerCollision(a.gameObject()->layer(), b.gameObject()->layer());
}

// Front to back: the smaller z first; at equal z the later arrival in the world.
bool InFront(const Collider2D* a, std::uint64_t serialA, const Collider2D* b, std::uint64_t serialB) {
    const float za = a->transform()->position().z, zb = b->transform()->position().z;
    if (za != zb) return za < zb;
    return serialA > serialB;
}

enum class ContactKind { Enter, Stay, Exit };

// Runs the hook on each active, enabled trigger handler of `self`'s object. Hooks may destroy or
// deactivate anything, so both sides are looked up again before every call.
void Deliver(const Ref<Collider2D>& selfRef, const Ref<Collider2D>& otherRef, ContactKind kind) {
    Collider2D* self = selfRef.get();
    if (!self) return;
    GameObject* go = self->gameObject();
    if (!go->handlesTriggers()) return;
    Ref<GameObject> alive(go);
    for (std::size_t i = 0;; ++i) {
        Collider2D* other = otherRef.get();
        if (!alive || !other || go->IsPendingDestroy() || !go->activeInHierarchy()) return;
        if (i >= go->components().size()) return;
        Component* c = go->components()[i].get();
        if (!c->handlesTriggers()) continue;
        auto* handler = dynamic_cast<ITriggerHandler*>(c);
        if (!handler) continue;
        auto* behaviour = dynamic_cast<Behaviour*>(c);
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
    }
}

void DeliverBoth(const Ref<Collider2D>& a, const Ref<Collider2D>& b, ContactKind kind) {
    Deliver(a, b, kind);
    Deliver(b, a, kind);
}

}  // namespace

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter {
    struct Entry {
        Collider2D* collider;
        b2Body* body;
        b2Fixture* fixture;
        Vector2 position;
        float angle;
        Collider2D::Shape shape;
        int layer;
        bool trigger;
        // Where the last step left it: the start of a continuous collider's sweep.
        Vector2 sweepFrom;
        bool fresh = true;
        int pairCount = 0;
    };
    // Join serials, the smaller first.
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct Pair {
        Ref<Collider2D> a, b;
        bool touching = false;
        bool announced = false;
        bool passThrough = false;
        std::uint64_t enteredStep = 0;
    };

    explicit Impl(Engine& e) : engine(e) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        world.SetAllowSleeping(false);
        engine.pointerInput().AddRaycaster(&raycaster);
    }
    ~Impl() override { engine.pointerInput().RemoveRaycaster(&raycaster); }

    Entry& EntryOf(const Collider2D& c) { return entries[static_cast<std::size_t>(c.m_slot)]; }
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
        return it->second;
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return MayMeet(*ColliderOf(a), *ColliderOf(b));
    }
    void BeginContact(b2Contact* contact) override {
        AddPair(*ColliderOf(contact->GetFixtureA()), *ColliderOf(contact->GetFixtureB())).touching = true;
    }
    void EndContact(b2Contact* contact) override {
        auto it = pairs.find(KeyOf(*ColliderOf(contact->GetFixtureA()), *ColliderOf(contact->GetFixtureB())));
        if (it != pairs.end()) it->second.touching = false;
    }

    b2Fixture* CreateFixture(b2Body& body, const Collider2D::Shape& shape, Collider2D& c) {
        b2FixtureDef def;
        def.isSensor = true;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
        b2CircleShape circle;
        b2PolygonShape box;
        if (shape.circle) {
            circle.m_p = ToB2(shape.center);
            circle.m_radius = std::max(shape.radius, kMinExtent);
            def.shape = &circle;
        } else {
            box.SetAsBox(std::max(shape.halfSize.x, kMinExtent), std::max(shape.halfSize.y, kMinExtent),
                         ToB2(shape.center), 0);
            def.shape = &box;
        }
        return body.CreateFixture(&def);
    }

    void Sync(Entry& e, bool refilterAll) {
        Collider2D& c = *e.collider;
        const Transform* t = c.transform();
        const Vector2 position = t->position().xy();
        const float angle = t->eulerAngles().z * math::kDeg2Rad;
        const Vector3 scale = t->lossyScale();
        const Collider2D::Shape shape = c.ScaledShape({scale.x, scale.y});
        if (!(shape == e.shape)) {
            // Contacts of the old fixture end here and are found again by the next update, so a
            // pair that still overlaps goes on without an exit.
            e.body->DestroyFixture(e.fixture);
            e.fixture = CreateFixture(*e.body, shape, c);
            e.shape = shape;
        }
        if (position != e.position || angle != e.angle) {
            e.body->SetTransform(ToB2(position), angle);
            e.position = position;
            e.angle = angle;
        }
        const int layer = c.gameObject()->layer();
        if (refilterAll || layer != e.layer || c.isTrigger() != e.trigger) {
            e.layer = layer;
            e.trigger = c.isTrigger();
            e.fixture->Refilter();
            // Refilter queues the proxy but does not ask for a pair search; a placement does.
            e.body->SetTransform(ToB2(e.position), e.angle);
        }
    }

    void SyncAll() {
        const bool refilterAll = Physics2D::matrixVersion() != matrixVersion;
        matrixVersion = Physics2D::matrixVersion();
        for (Entry& e : entries) Sync(e, refilterAll);
    }

    struct Swept {
        Ref<Collider2D> mover, other;
        std::uint64_t moverSerial, otherSerial;
    };

    // Continuous colliders: whatever the shape met on its straight way from the last step's place.
    std::vector<Swept> Sweep() {
        std::vector<Swept> found;
        struct Query final : b2QueryCallback {
            std::vector<b2Fixture*> fixtures;
            bool ReportFixture(b2Fixture* fixture) override {
                fixtures.push_back(fixture);
                return true;
            }
        } query;
        for (Entry& e : entries) {
            Collider2D& c = *e.collider;
            const Vector2 travel = e.position - e.sweepFrom;
            if (!c.continuous() || e.fresh || travel == Vector2{}) continue;
            const b2Transform from(ToB2(e.sweepFrom), b2Rot(e.angle));
            const b2Transform to(ToB2(e.position), b2Rot(e.angle));
            b2AABB start, end;
            e.fixture->GetShape()->ComputeAABB(&start, from, 0);
            e.fixture->GetShape()->ComputeAABB(&end, to, 0);
            start.Combine(end);
            query.fixtures.clear();
            world.QueryAABB(&query, start);
            for (b2Fixture* fixture : query.fixtures) {
                Collider2D& other = *ColliderOf(fixture);
                if (&other == &c || !MayMeet(c, other)) continue;
                if (auto it = pairs.find(KeyOf(c, other)); it != pairs.end() && it->second.touching) continue;
                b2ShapeCastInput input;
                input.proxyA.Set(fixture->GetShape(), 0);
                input.proxyB.Set(e.fixture->GetShape(), 0);
                input.transformA = fixture->GetBody()->GetTransform();
                input.transformB = from;
                input.translationB = ToB2(travel);
                b2ShapeCastOutput output;
                if (b2ShapeCast(&output, &input) && output.lambda <= 1.0f)
                    found.push_back({&c, &other, c.m_joinSerial, other.m_joinSerial});
            }
        }
        return found;
    }

    std::vector<PairKey> Keys() const {
        std::vector<PairKey> keys;
        keys.reserve(pairs.size());
        for (const auto& [key, pair] : pairs) keys.push_back(key);
        return keys;
    }

    void Dispatch() {
        for (const PairKey& key : Keys()) {
            auto it = pairs.find(key);
            if (it == pairs.end() || it->second.touching || !it->second.announced) continue;
            const Pair pair = it->second;
            ErasePair(it);
            DeliverBoth(pair.a, pair.b, ContactKind::Exit);
        }
        for (const PairKey& key : Keys()) {
            auto it = pairs.find(key);
            if (it == pairs.end() || it->second.announced) continue;
            if (!it->second.touching && !it->second.passThrough) {
                ErasePair(it);
                continue;
            }
            // A side pending destruction takes no enter; its leaving drops the pair unannounced.
            if (!Present(it->second.a.get(), key.first) || !Present(it->second.b.get(), key.second)) continue;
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
        for (const PairKey& key : Keys()) {
            auto it = pairs.find(key);
            if (it == pairs.end() || !it->second.touching || !it->second.announced ||
                it->second.enteredStep == stepCount)
                continue;
            if (!Present(it->second.a.get(), key.first) || !Present(it->second.b.get(), key.second)) continue;
            const Pair pair = it->second;
            DeliverBoth(pair.a, pair.b, ContactKind::Stay);
        }
    }

    Engine& engine;
    b2World world{b2Vec2(0, 0)};
    std::vector<Entry> entries;
    std::map<PairKey, Pair> pairs;
    std::uint64_t nextSerial = 1;
    std::uint64_t stepCount = 0;
    unsigned matrixVersion = Physics2D::matrixVersion();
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
    const Vector2 position = t->position().xy();
    const float angle = t->eulerAngles().z * math::kDeg2Rad;
    const Vector3 scale = t->lossyScale();
    b2BodyDef def;
    // Box2D makes contacts only where a dynamic body takes part; nothing is ever integrated.
    def.type = b2_dynamicBody;
    def.position = ToB2(position);
    def.angle = angle;
    def.gravityScale = 0;
    def.fixedRotation = true;
    def.allowSleep = false;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    b2Body* body = m->world.CreateBody(&def);
    Impl::Entry e{&c,
                  body,
                  nullptr,
                  position,
                  angle,
                  c.ScaledShape({scale.x, scale.y}),
                  c.gameObject()->layer(),
                  c.isTrigger(),
                  position};
    e.fixture = m->CreateFixture(*body, e.shape, c);
    c.m_slot = static_cast<std::int32_t>(m->entries.size());
    c.m_joinSerial = m->nextSerial++;
    m->entries.push_back(e);
}

void PhysicsWorld::Leave(Collider2D& c, bool raiseExits) {
    if (c.m_slot < 0) return;
    const auto slot = static_cast<std::size_t>(c.m_slot);
    const Impl::Entry e = m->entries[slot];
    const std::uint64_t serial = c.m_joinSerial;
    m->world.DestroyBody(e.body);
    m->entries[slot] = m->entries.back();
    m->entries[slot].collider->m_slot = static_cast<std::int32_t>(slot);
    m->entries.pop_back();
    c.m_slot = -1;
    if (e.pairCount == 0) return;
    std::vector<Impl::Pair> exits;
    for (auto it = m->pairs.begin(); it != m->pairs.end();) {
        if (it->first.first != serial && it->first.second != serial) {
            ++it;
            continue;
        }
        if (it->second.announced) exits.push_back(it->second);
        it = m->ErasePair(it);
    }
    if (!raiseExits) return;
    // The side that stays hears first.
    for (const Impl::Pair& pair : exits) {
        const bool leaverIsA = pair.a.get() == &c;
        const Ref<Collider2D>& stays = leaverIsA ? pair.b : pair.a;
        const Ref<Collider2D>& leaves = leaverIsA ? pair.a : pair.b;
        Deliver(stays, leaves, ContactKind::Exit);
        Deliver(leaves, stays, ContactKind::Exit);
    }
}

void PhysicsWorld::Step() {
    ++m->stepCount;
    std::vector<Ref<Collider2D>> gone;
    for (const Impl::Entry& e : m->entries)
        if (Gone(*e.collider)) gone.emplace_back(e.collider);
    for (const auto& ref : gone)
        if (Collider2D* c = ref.get()) Leave(*c);
    m->SyncAll();
    const std::vector<Impl::Swept> swept = m->Sweep();
    // A zero step updates the contacts and integrates nothing.
    m->world.Step(0.0f, 1, 1);
    for (const Impl::Swept& s : swept) {
        Collider2D* mover = s.mover.get();
        Collider2D* other = s.other.get();
        if (!m->Present(mover, s.moverSerial) || !m->Present(other, s.otherSerial)) continue;
        Impl::Pair& pair = m->AddPair(*mover, *other);
        if (!pair.touching && !pair.announced) pair.passThrough = true;
    }
    for (Impl::Entry& e : m->entries) {
        e.sweepFrom = e.position;
        e.fresh = false;
    }
    m->Dispatch();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vector2 point, int layerMask) {
    m->SyncAll();
    struct Query final : b2QueryCallback {
        b2Vec2 point;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* fixture) override {
            if (fixture->TestPoint(point)) found.push_back(ColliderOf(fixture));
            return true;
        }
    } query;
    query.point = ToB2(point);
    b2AABB box;
    box.lowerBound = query.point - b2Vec2(kMinExtent, kMinExtent);
    box.upperBound = query.point + b2Vec2(kMinExtent, kMinExtent);
    m->world.QueryAABB(&query, box);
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
    struct Cast final : b2RayCastCallback {
        const std::vector<Collider2D*>* inside;
        int layerMask;
        float length;
        std::vector<RaycastHit2D> found;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* c = ColliderOf(fixture);
            if (Gone(*c) || !InMask(*c, layerMask) ||
                std::find(inside->begin(), inside->end(), c) != inside->end())
                return -1;
            found.push_back({c, FromB2(point), FromB2(normal), fraction * length});
            return 1;
        }
    } cast;
    cast.inside = &inside;
    cast.layerMask = layerMask;
    cast.length = length;
    m->world.RayCast(&cast, ToB2(origin), ToB2(origin + unit * length));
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
