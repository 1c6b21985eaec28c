/*
 * Drives an engine frame by frame to pin down when behaviour hooks run, how handles expire, how
 * transforms compose and how components are looked up. Probe components append "id.Hook" lines to
 * one shared log, and the hook tests compare that log with an expected sequence after calls to
 * Step, which runs a frame. The fixture empties the log before each test, and tests clear it again
 * to isolate one phase. The transform and lookup tests read their results straight from the
 * objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Transform.h"

namespace {
using engine::GameObject;

// One log for all probes, so the order of hooks across different objects shows as well as the
// order within one.
std::vector<std::string> g_log;

class Probe : public engine::Behaviour {
public:
    // Read when a hook fires, not when the probe is made. On an active object Awake and OnEnable
    // have run before AddComponent returns, so an id assigned to its result shows only from the
    // next hook on.
    std::string id = "p";
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

class LifecycleTest : public EngineFixture {
protected:
    // The clearing comes last, so a test starts with an empty log whatever the previous test or
    // the base set-up left in it.
    void SetUp() override {
        EngineFixture::SetUp();
        g_log.clear();
    }
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    // Checked before any Step: Awake and OnEnable run inside AddComponent itself, while Start
    // waits for the first frame and precedes that frame's Update.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    Step();
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
    g_log.clear();
    engine::Destroy(go);
    EXPECT_TRUE(g_log.empty()) << "destruction waits for the end of the frame";
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}))
        << "an object pending destruction gets no further per-frame steps";
}

// An object counts as active when its own flag and its parent's are both on. OnEnable and
// OnDisable follow that combined state, so a flag that flips without changing it raises nothing.
TEST_F(LifecycleTest, ActivationRaisesHooksOnlyOnRealChanges) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Probe>()->id = "c";
    // Drops the Awake and OnEnable lines that AddComponent already logged under the default id.
    g_log.clear();

    child->SetActive(true);  // already active: nothing
    EXPECT_TRUE(g_log.empty());
    parent->SetActive(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable"}));
    child->SetActive(false);  // inactive through its parent already
    EXPECT_EQ(g_log.size(), 1u);
    parent->SetActive(true);  // child's own flag is off
    EXPECT_EQ(g_log.size(), 1u);
    // Parent and child flags are now both on, the first real change since the parent went off, so
    // the hook fires here and not at the parent's activation.
    child->SetActive(true);
    EXPECT_EQ(g_log.back(), "c.OnEnable");
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivation) {
    GameObject* go = GameObject::Create("sleeper");
    go->SetActive(false);
    go->AddComponent<Probe>();
    // A whole frame passes without even Awake: on an inactive object AddComponent defers every
    // hook.
    Step();
    EXPECT_TRUE(g_log.empty());
    go->SetActive(true);
    Step();
    // Compared only after the Step, so the test fixes the order of the hooks but not whether Awake
    // runs within SetActive or within the frame.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourStartsOnlyOnceEnabled) {
    GameObject* go = GameObject::Create("a");
    Probe* p = go->AddComponent<Probe>();
    p->SetEnabled(false);
    Step();
    // The frame spent disabled does not use up Start; it is still owed and comes with the first
    // frame after enabling.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable"}));
    p->SetEnabled(true);
    // The repeated call changes nothing, which is why the expected log gains a single OnEnable.
    p->SetEnabled(true);
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnEnable",
                                               "p.Start", "p.Update", "p.LateUpdate"}));
}

// Takes its id in the constructor because Awake is logged during AddComponent, before a caller
// could assign one.
class LateProbe : public Probe {
public:
    LateProbe() { id = "late"; }
};

// Creates a probe in the middle of the update walk. The flag limits it to one, so the second frame
// shows that probe alone.
class Spawner : public engine::Behaviour {
public:
    void Update() override {
        if (!spawned) {
            spawned = true;
            GameObject::Create("late")->AddComponent<LateProbe>();
        }
    }
    bool spawned = false;
};

TEST_F(LifecycleTest, BehaviourAddedDuringUpdateStepsFromTheNextFrame) {
    GameObject::Create("s")->AddComponent<Spawner>();
    Step();
    // Awake and OnEnable ran at once, inside the spawner's Update. Start, Update and even this
    // frame's LateUpdate, which comes after the spawn, are left for the next frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    Step();
    EXPECT_EQ(g_log.back(), "late.LateUpdate");
}

TEST_F(LifecycleTest, IdleBehaviourSkipsUpdatesInItsPlaceUntilWoken) {
    GameObject* go = GameObject::Create("a");
    Probe* a = go->AddComponent<Probe>();
    Probe* b = go->AddComponent<Probe>();
    Probe* c = go->AddComponent<Probe>();
    a->id = "a", b->id = "b", c->id = "c";
    Step();
    g_log.clear();
    // Idle is separate from enabled: it raises no OnDisable, and LateUpdate goes on.
    b->SetUpdateIdle(true);
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                                               "c.LateUpdate"}))
        << "idle leaves only the update walk";
    // Disabled and enabled again while idle: still idle, not back in the walk by the way.
    b->SetEnabled(false);
    b->SetEnabled(true);
    // Cleared after the toggling, so the count below sees only what the frame itself ran.
    g_log.clear();
    Step();
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "b.Update"), 0);
    b->SetUpdateIdle(false);
    g_log.clear();
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "a.LateUpdate",
                                               "b.LateUpdate", "c.LateUpdate"}))
        << "woken, it updates in its old place";
    // Idle set before it started: the walk it joins leaves it out.
    Probe* d = go->AddComponent<Probe>();
    d->id = "d";
    d->SetUpdateIdle(true);
    g_log.clear();
    Step();
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "d.Update"), 0);
    // Idle holds back Update but not Start, which still runs exactly once.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "d.Start"), 1);
}

// Turns its target off and on again on alternate frames from its own update.
class Switcher : public Probe {
public:
    // Must be set before the first frame, since Update dereferences it without a check.
    Probe* target = nullptr;
    void Update() override {
        Probe::Update();
        target->SetEnabled(!target->enabled());
    }
};

TEST_F(LifecycleTest, StepWalksKeepTheirOrderOverManyBehavioursHolesAndChangesOnTheWay) {
    // More behaviours than a word of the walks' flags holds, some destroyed (leaving holes that
    // are closed at the end of the frame) and some disabled.
    constexpr int kCount = 150;
    // Index, id and creation order agree here, so an expected log can be built from indices alone.
    std::vector<Probe*> probes;
    for (int i = 0; i < kCount; ++i) {
        Probe* p = i == 70 ? GameObject::Create("s")->AddComponent<Switcher>()
                           : GameObject::Create("o")->AddComponent<Probe>();
        p->id = std::to_string(i);
        probes.push_back(p);
    }
    static_cast<Switcher*>(probes[70])->target = probes[80];
    Step();
    // The indices take in both ends of the range and both sides of multiples of 64, such as 63 and
    // 64 or 127 and 128, where a walk over flag words is most likely to slip. The switcher at 70
    // and its target at 80 lie between two such borders.
    const std::vector<int> destroyed{0, 63, 64, 100}, disabled{1, 65, 127, 128, 149};
    for (int i : destroyed) engine::Destroy(probes[i]->gameObject());
    for (int i : disabled) probes[i]->SetEnabled(false);
    // The destroyed objects go at the end of this frame, so the loop below walks the list after
    // its holes are closed. It also sets the target's phase: the first Step turned it off, this
    // one turns it on, and frame 0 turns it off again.
    Step();
    // Builds the log of one frame: the whole update walk in creation order, then the whole
    // late-update walk, leaving out destroyed and disabled indices and the target while it is off.
    auto expected = [&](bool targetOn) {
        std::vector<std::string> log;
        for (const char* step : {".Update", ".LateUpdate"})
            for (int i = 0; i < kCount; ++i) {
                const bool off = std::count(destroyed.begin(), destroyed.end(), i) ||
                                 std::count(disabled.begin(), disabled.end(), i) || (i == 80 && !targetOn);
                if (!off) log.push_back(std::to_string(i) + step);
            }
        return log;
    };
    for (int frame = 0; frame < 4; ++frame) {
        // The switcher turns the target off on even frames here and on again on odd ones, which
        // the same walk sees: the target comes after it, among the same word of flags.
        const bool targetOn = frame % 2 == 1;
        g_log.clear();
        Step();
        // Drops the target's OnEnable and OnDisable lines, which the switcher causes mid-walk.
        // Searching for "Update" keeps ".LateUpdate" lines too.
        std::erase_if(g_log,
                      [](const std::string& line) { return line.find("Update") == std::string::npos; });
        EXPECT_EQ(g_log, expected(targetOn)) << "frame " << frame;
    }
}

TEST_F(LifecycleTest, HandlesReadNoneAfterDestroyAndNeverAliasANewObject) {
    GameObject* go = GameObject::Create("a");
    Probe* p = go->AddComponent<Probe>();
    engine::Ref<GameObject> goRef(go);
    engine::Ref<Probe> probeRef(p);
    // A handle to a derived type converts to one to its base and must expire along with it.
    engine::Ref<engine::Behaviour> baseRef = probeRef;
    engine::Destroy(go);
    EXPECT_TRUE(goRef) << "still there until the end of the frame";
    EXPECT_TRUE(goRef->IsPendingDestroy());
    Step();
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(baseRef);
    EXPECT_TRUE(goRef.expired());
    // Expired means the handle once had an object that is now gone; one that was never set is
    // empty but not expired.
    EXPECT_FALSE(engine::Ref<GameObject>().expired());
    // Slots are reused, but a stale handle must not resolve to the newcomer.
    for (int i = 0; i < 8; ++i) GameObject::Create("new");
    EXPECT_FALSE(goRef);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsSubtreeAndComponentDestroyIsDeferred) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Probe>()->id = "c";
    Probe* own = parent->AddComponent<Probe>();
    engine::Ref<GameObject> childRef(child);
    engine::Destroy(own);
    // Destroying a component waits for the end of the frame just as destroying an object does, so
    // the lookup still finds it here.
    EXPECT_TRUE(parent->GetComponent<Probe>());
    Step();
    EXPECT_FALSE(parent->GetComponent<Probe>());
    // Takes effect within the call, without a Step. The parent's own probe is gone already, so the
    // last line logged comes from the child.
    engine::DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(g_log.back(), "c.OnDestroy");
}

TEST_F(LifecycleTest, TransformKeepsWorldOrLocalPlacementOnReparent) {
    GameObject* a = GameObject::Create("a");
    a->transform()->SetPosition({10, 0, 0});
    a->transform()->SetLocalScale({2, 2, 1});
    GameObject* b = GameObject::Create("b");
    b->transform()->SetPosition({12, 4, 0});
    // With true the world position is kept and the local one worked out: (12 - 10) / 2 = 1 and (4
    // - 0) / 2 = 2.
    b->transform()->SetParent(a->transform(), true);
    EXPECT_EQ(b->transform()->position(), (engine::Vector3{12, 4, 0}));
    EXPECT_EQ(b->transform()->localPosition(), (engine::Vector3{1, 2, 0}));
    GameObject* c = GameObject::Create("c");
    c->transform()->SetLocalPosition({1, 1, 0});
    // With false the local position is kept and the world one follows: 10 + 2 * 1 = 12 and 0 + 2 *
    // 1 = 2.
    c->transform()->SetParent(a->transform(), false);
    EXPECT_EQ(c->transform()->position(), (engine::Vector3{12, 2, 0}));
    EXPECT_EQ(c->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(a->transform()->Find("c"), c->transform());
}

// A world position set under a parent is the parent's local point: divided by the parent's scale,
// a flat axis (scale zero) taking nothing.
TEST_F(LifecycleTest, AWorldPositionUnderAParentIsDividedByItsScale) {
    // Each expected local is the offset from the parent, (3 - 1, -5 - 1, 3 - 0) = (2, -6, 3),
    // divided by the scale axis by axis. Scale (2, 4, 1) gives (1, -1.5, 3), and a negative scale
    // flips the sign.
    struct Case {
        engine::Vector3 scale;
        engine::Vector3 local;
    } cases[] = {{{1, 1, 1}, {2, -6, 3}},
                 {{2, 4, 1}, {1, -1.5f, 3}},
                 {{0, 1, 1}, {0, -6, 3}},
                 {{-1, 1, 0.5f}, {-2, -6, 6}}};
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({1, 1, 0});
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform(), false);
    for (const Case& c : cases) {
        parent->transform()->SetLocalScale(c.scale);
        // Set anew in each round, because changing the parent's scale has just moved the child in
        // the world.
        child->transform()->SetPosition({3, -5, 3});
        EXPECT_EQ(child->transform()->localPosition(), c.local) << c.scale.x << " " << c.scale.y;
    }
}

// A half turn about y, in any number of whole turns either way, shows the back; the turn's edge
// (exactly a quarter) does not, nor does an angle that is no number.
TEST_F(LifecycleTest, MirroredIsBeyondAQuarterTurnAboutY) {
    // Only the angle's remainder within a turn counts: 450.5 is 90.5 and so mirrored, 269 is -91
    // and mirrored, -719 is 1 and not, and 1e9 leaves -80 and is not.
    struct Case {
        float y;
        bool mirrored;
    } cases[] = {{0, false},       {90, false}, {90.5f, true}, {-90.5f, true}, {180, true},
                 {-180, true},     {269, true}, {270, false},  {-270, false},  {360, false},
                 {450.5f, true},   {540, true}, {-719, false}, {1e9f, false},  {std::nanf(""), false},
                 {INFINITY, false}};
    GameObject* a = GameObject::Create("a");
    for (const Case& c : cases) {
        a->transform()->SetLocalEulerAngles({0, c.y, 0});
        EXPECT_EQ(a->transform()->mirrored(), c.mirrored) << c.y;
    }
}

TEST_F(LifecycleTest, AKeptWorldPlacementFollowsEveryChangeAboveIt) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    b->transform()->SetParent(a->transform(), false);
    c->transform()->SetParent(b->transform(), false);
    c->transform()->SetLocalPosition({1, 0, 0});
    engine::Transform& t = *c->transform();
    EXPECT_EQ(t.position(), (engine::Vector3{1, 0, 0}));
    std::uint64_t stamp = t.placementStamp();
    // Each change above the read node, after a read that kept its placement.
    const std::vector<std::pair<std::function<void()>, engine::Vector3>> changes = {
        {[&] {
             // c sits one unit along x from a, so it reads 5 + 1 = 6.
             a->transform()->SetPosition({5, 0, 0});
         },
         {6, 0, 0}},
        {[&] {
             // The scale stretches c's local offset: 5 + 2 * 1 = 7.
             b->transform()->SetLocalScale({2, 2, 1});
         },
         {7, 0, 0}},
        {[&] {
             // A quarter turn about z swings the offset (2, 0) to (0, 2), which gives (5, 2).
             a->transform()->SetLocalEulerAngles({0, 0, 90});
         },
         {5, 2, 0}},
        {[&] { b->transform()->SetParent(nullptr, false); }, {2, 0, 0}},
        {[&] { b->transform()->SetParent(a->transform(), true); }, {2, 0, 0}},
        {[&] {
             // The world-keeping reparent just before left c at x 2 under a parent at x 5; moving
             // that parent by -5 takes c to -3.
             a->transform()->SetPosition({0, 0, 0});
         },
         {-3, 0, 0}},
    };
    // The changes build on each other, so their order is part of the expected values.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i].first();
        const engine::Vector3 p = t.position();
        EXPECT_NEAR(p.x, changes[i].second.x, 1e-5f) << "change " << i;
        EXPECT_NEAR(p.y, changes[i].second.y, 1e-5f) << "change " << i;
        // The stamp must grow even for the reparent that leaves the position at (2, 0, 0); equal
        // coordinates do not mean an unchanged placement.
        EXPECT_GT(t.placementStamp(), stamp) << "change " << i;
        stamp = t.placementStamp();
        EXPECT_EQ(t.worldPlacement().stamp, stamp);
    }
    EXPECT_EQ(t.placementStamp(), stamp) << "a read changes nothing";
    // The top placed again where it stands: nothing moved.
    a->transform()->SetPosition(a->transform()->position());
    EXPECT_EQ(t.placementStamp(), stamp) << "a placement that keeps the place";
    // Under == this equals the zero already there, so an update that skipped equal values by ==
    // would miss it.
    a->transform()->SetPosition({0, -0.0f, 0});
    EXPECT_GT(t.placementStamp(), stamp) << "a signed zero is another place to a reader";
}

// Has no engine base, so a lookup by this type must hand back a pointer adjusted from the
// component to this part of it.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 7;
};
struct Counted {
    virtual ~Counted() = default;
    int count = 0;
};
// The interfaces' parts lie away from the component's start.
class TaggedProbe : public Probe, public Tagged, public Counted {};

TEST_F(LifecycleTest, ComponentsAreFoundByBaseTypeAndInterface) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    EXPECT_NE(go->GetComponent<engine::Behaviour>(), nullptr);
    EXPECT_NE(go->GetComponent<engine::Component>(), nullptr) << "the transform is a component too";
    EXPECT_EQ(engine::FindObjectOfType<Probe>(), go->GetComponent<Probe>());

    // Asked again and again (the exact types keep the answers), from objects of several types.
    GameObject* other = GameObject::Create("b");
    TaggedProbe* tagged = other->AddComponent<TaggedProbe>();
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(go->GetComponent<Tagged>(), nullptr);
        EXPECT_EQ(other->GetComponent<Counted>(), dynamic_cast<Counted*>(tagged));
        EXPECT_EQ(other->GetComponent<Tagged>(), dynamic_cast<Tagged*>(tagged));
        // Reading the value through the returned pointer shows that it really points at the Tagged
        // part. A const type finds the same component.
        EXPECT_EQ(other->GetComponent<const Tagged>()->tag, 7);
        EXPECT_EQ(other->GetComponent<Probe>(), tagged);
        // The transform is a component but not a behaviour, so it is absent from this list.
        EXPECT_EQ(other->GetComponents<engine::Behaviour>(), (std::vector<engine::Behaviour*>{tagged}));
        EXPECT_EQ(go->GetComponents<Counted>(), std::vector<Counted*>{});
    }
}

}  // namespace
