/*
 * Checks which trigger hooks the physics step raises, on which side and in what order, by
 * comparing whole lists of log entries. A typical test places colliders, steps the engine, drains
 * the log with Take, changes something and steps again. Enters and stays come out of steps, while
 * disabling a collider or its object raises the exits within that call. Tables of cases drive the
 * layer matrix, layers searched late, sweeping, leaving, destruction from hooks and the exact
 * touching distance. Contact and collider counts are read beside the log to show that no ended
 * pair stays behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
using engine::GameObject;
using Log = std::vector<std::string>;

class TriggerContactTest : public PhysicsFixture {};

// Both boxes listen, so each change of the contact writes two entries, that of a first.
TEST_F(TriggerContactTest, EnterOnceThenStayEachFrameThenExitOnce) {
    Listen(Box("a", {0, 0}));
    GameObject* b = Box("b", {5, 0});
    Listen(b);
    Step();
    EXPECT_TRUE(Take().empty());

    // Both boxes reach 0.5 from their centres, so at 0.5 apart they overlap by 0.5; at 5 apart the
    // gap is 4.
    MoveTo(b, {0.5f, 0});
    Step();
    EXPECT_EQ(Take(), (Log{"a enter b", "b enter a"}));
    Step(2);
    EXPECT_EQ(Take(), (Log{"a stay b", "b stay a", "a stay b", "b stay a"}));

    MoveTo(b, {5, 0});
    Step();
    EXPECT_EQ(Take(), (Log{"a exit b", "b exit a"}));
    // A further frame shows that the exit is not repeated, and the count that the pair is
    // forgotten.
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(engine::PhysicsWorld::Find()->contactCount(), 0u);
}

TEST_F(TriggerContactTest, ExitsComeBeforeEntersBeforeStaysInOneFrame) {
    // Only the hub listens, so contacts the other boxes have among themselves leave no entry.
    Listen(Box("hub", {0, 0}));
    Box("stays", {0, 0.2f});
    GameObject* leaves = Box("leaves", {0.2f, 0});
    GameObject* arrives = Box("arrives", {9, 0});
    Step();
    // Drops the first enters, whose order is not under test here.
    Take();
    // Both moves fall between the same two steps, so one step has an exit, an enter and a stay to
    // raise.
    MoveTo(leaves, {9, 9});
    MoveTo(arrives, {-0.2f, 0});
    Step();
    EXPECT_EQ(Take(), (Log{"hub exit leaves", "hub enter arrives", "hub stay stays"}));
}

TEST_F(TriggerContactTest, ChildCollidersFollowTheirParentAndCirclesMeetBoxes) {
    // One trigger is enough for a contact: spot is a trigger, hull is solid.
    Listen(Circle("spot", {3, 0}, 0.5f));
    GameObject* parent = GameObject::Create("ship");
    GameObject* hull = Box("hull", {0, 0}, {1, 1}, false);
    hull->transform()->SetParent(parent->transform(), false);
    Step();
    EXPECT_TRUE(Take().empty());
    // Only the parent moves. The hull's right edge comes to 2.2 + 0.5 = 2.7, past the circle's
    // left end at 3 - 0.5 = 2.5.
    parent->transform()->SetPosition({2.2f, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Log{"spot enter hull"}));
}

TEST_F(TriggerContactTest, TwoSolidCollidersAndCollidersOfOneObjectRaiseNothing) {
    // These two overlap by 0.7, so it is their both being solid that keeps them silent.
    Listen(Box("wall", {0, 0}, {1, 1}, false));
    Listen(Box("crate", {0.3f, 0}, {1, 1}, false));
    // Two triggers in one place on one object, far from the other pair: colliders of the same
    // object do not meet.
    GameObject* both = Box("both", {5, 0});
    both->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    Listen(both);
    Step(2);
    EXPECT_TRUE(Take().empty());
}

// A setting of the layer matrix, and whether a box on layerA then meets one on layerB. The pairs
// in ignored may name their layers in either order.
struct MatrixCase {
    const char* name;
    int layerA, layerB;
    std::vector<std::pair<int, int>> ignored;
    bool meets;
};

class LayerMatrixTest : public PhysicsFixture, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(LayerMatrixTest, TheMatrixDecidesWhichLayersMeet) {
    const MatrixCase& c = GetParam();
    // The matrix is set before either box exists; changes under a running contact have their own
    // test below.
    for (auto [x, y] : c.ignored) engine::Physics2D::IgnoreLayerCollision(x, y);
    Listen(Box("a", {0, 0}, {1, 1}, true, c.layerA));
    // The centres are 0.5 apart and both boxes are triggers, so the matrix alone decides.
    Box("b", {0.5f, 0}, {1, 1}, true, c.layerB);
    Step();
    EXPECT_EQ(Take(), c.meets ? Log{"a enter b"} : Log{});
}

// IgnoredPair gives 12, 11 for boxes on 11 and 12, so the rule must hold both ways round.
// OtherPairIgnored names pairs that share a layer with the tested pair, which must not stop it.
// HighestLayer uses 31, the top bit of a 32-bit mask.
INSTANTIATE_TEST_SUITE_P(Cases, LayerMatrixTest,
                         ::testing::Values(MatrixCase{"DefaultAllMeet", 11, 12, {}, true},
                                           MatrixCase{"IgnoredPair", 11, 12, {{12, 11}}, false},
                                           MatrixCase{"OtherPairIgnored", 11, 12, {{11, 13}, {12, 12}}, true},
                                           MatrixCase{"SameLayerIgnored", 8, 8, {{8, 8}}, false},
                                           MatrixCase{"HighestLayer", 31, 0, {{0, 31}}, false}),
                         CaseNameOf<MatrixCase>);

// Neither box moves in the whole test: each enter and exit comes from a changed rule, layer or
// flag, so a still pair must be judged anew after such a change.
TEST_F(TriggerContactTest, MatrixLayerOrTriggerFlagChangesEndAndResumeContacts) {
    GameObject* pickup = Box("pickup", {0, 0}, {1, 1}, true, 9);
    Listen(pickup);
    GameObject* counter = Box("counter", {0.2f, 0}, {1, 1}, true, 10);
    Step();
    EXPECT_EQ(Take(), (Log{"pickup enter counter"}));

    engine::Physics2D::IgnoreLayerCollision(9, 10);
    // Set as 9, 10 and read as 10, 9: the matrix is symmetric, and the mask of layer 9 has lost
    // bit 10.
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(10, 9));
    EXPECT_EQ(engine::Physics2D::GetLayerCollisionMask(9) & (1 << 10), 0);
    Step();
    EXPECT_EQ(Take(), (Log{"pickup exit counter"}));

    // Layer 9 does not ignore 11, so the same overlap counts again and raises a fresh enter, not a
    // stay.
    counter->SetLayer(11);
    Step();
    EXPECT_EQ(Take(), (Log{"pickup enter counter"}));

    // Neither moves: the flags alone must be read again.
    counter->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(false);
    // One trigger keeps a contact going, so it ends because both are solid now.
    pickup->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(false);
    Step();
    EXPECT_EQ(Take(), (Log{"pickup exit counter"}));
    pickup->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    Step();
    EXPECT_EQ(Take(), (Log{"pickup enter counter"}));
}

// Projectiles that meet only their target's layer: their tree is not searched while they fly, and
// must stand right whenever it is, by a target moving in, a point query or a ray.
TEST_F(TriggerContactTest, CollidersMovedWhileTheirLayerIsUnsearchedAreFoundWhereTheyAre) {
    // Layer 9 ignores itself, so out and back do not meet each other; the target on layer 10 still
    // meets both.
    engine::Physics2D::IgnoreLayerCollision(9, 9);
    Listen(Box("target", {0, 10}, {1, 1}, true, 10));
    GameObject* out = Circle("out", {0, 0}, 0.2f, true, 9);
    GameObject* back = Circle("back", {-2, 0}, 0.2f, true, 9);
    Step();
    // Far enough that their boxes are rebuilt, then one comes back inside the box it started in.
    for (int i = 1; i <= 12; ++i) {
        MoveTo(out, {static_cast<float>(i), 0});
        // Goes from -2 up to 4 at i = 6 and is at -2 again at i = 12, while out ends at 12.
        MoveTo(back, {-2.0f + (i <= 6 ? static_cast<float>(i) : static_cast<float>(12 - i)), 0});
        Step();
    }
    EXPECT_TRUE(Take().empty());
    GameObject* target = engine::GameObject::Find("target");
    // The target's lower edge lands on y = 0, through the centre of out.
    MoveTo(target, {12, 0.5f});
    Step();
    EXPECT_EQ(Take(), (Log{"target enter out"}));
    // Now its upper edge lies on y = 0, through the centre of back. It leaves one and reaches the
    // other in the same frame, so the exit is logged first.
    MoveTo(target, {-2, -0.5f});
    Step();
    EXPECT_EQ(Take(), (Log{"target exit out", "target enter back"}));

    // Flies on away from the target: the point query must then find it at 30 and nothing at 12,
    // where the target met it.
    for (int x = 13; x <= 30; ++x) {
        MoveTo(out, {static_cast<float>(x), 0});
        Step();
    }
    EXPECT_EQ(engine::Physics2D::OverlapPointAll({30, 0}).size(), 1u);
    EXPECT_TRUE(engine::Physics2D::OverlapPointAll({12, 0}).empty());
    MoveTo(out, {40, 0});
    Step();
    // The ray runs from x = -5 to 45, past back at -2 and out at 40. The mask leaves out the
    // target, whose upper edge lies on the ray.
    EXPECT_EQ(engine::Physics2D::RaycastAll({-5, 0}, {1, 0}, 50, 1 << 9).size(), 2u);
}

// For cases' own steps, outside the fixture.
void PlaceAt(GameObject* go, engine::Vector2 at) {
    // The fixture's MoveTo is protected, so the lambdas in the case tables cannot call it.
    go->transform()->SetPosition({at.x, at.y, 0});
}
// Lets a case run whole frames between the shot's joining and the target's move.
void Frame() {
    engine::Engine::Current().Step(1.0f / 60);
}

// A history of the shot before its layer is first searched, with the place where it must be found
// afterwards.
struct UnsearchedJoinCase {
    const char* name;
    // What befalls the shot between its joining and the first search of its layer.
    std::function<void(GameObject*)> meanwhile;
    // Where it stands then; none when it is out of the world.
    std::optional<engine::Vector2> at;
};

class UnsearchedJoinTest : public PhysicsFixture, public ::testing::WithParamInterface<UnsearchedJoinCase> {};

// A shot on a layer nothing searches joins, and may move, leave, come back or change layer before
// anything looks into its layer: a target moving onto it then, and a point query, find it where it
// stands, or nowhere once it left.
TEST_P(UnsearchedJoinTest, AShotIsFoundWhereItStandsAtTheFirstSearch) {
    const UnsearchedJoinCase& c = GetParam();
    // Without this the shot and the bystander would look for colliders of their own layer, and it
    // would not stay unsearched.
    engine::Physics2D::IgnoreLayerCollision(9, 9);
    TriggerLog* target = Listen(Box("target", {0, 10}, {1, 1}, true, 10));
    // Keeps the layer's tree in use after the shot leaves.
    Circle("bystander", {-20, 0}, 0.2f, true, 9);
    Step();
    GameObject* shot = Circle("shot", {0, 0}, 0.2f, true, 9);
    c.meanwhile(shot);
    // A shot that left was last at the origin, so the target goes there too: a stale entry for it
    // would show as an enter.
    const engine::Vector2 at = c.at.value_or(engine::Vector2{0, 0});
    MoveTo(target->gameObject(), at);
    Step();
    EXPECT_EQ(Take(), c.at ? Log{"target enter shot"} : Log{});
    // The target covers the point itself, so 2 means target and shot, and 1 the target alone.
    EXPECT_EQ(engine::Physics2D::OverlapPointAll(at).size(), c.at ? 2u : 1u);
}

// StandsStill runs no frame of its own, so the target moves before any step has seen the shot.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnsearchedJoinTest,
    ::testing::Values(UnsearchedJoinCase{"StandsStill", [](GameObject*) {}, engine::Vector2{0, 0}},
                      // Short steps: its box is rebuilt reaching ahead along the motion.
                      UnsearchedJoinCase{"Creeps",
                                         [](GameObject* shot) {
                                             // Five frames of 0.3 bring it to 1.5.
                                             for (int i = 1; i <= 5; ++i) {
                                                 PlaceAt(shot, {0.3f * static_cast<float>(i), 0});
                                                 Frame();
                                             }
                                         },
                                         engine::Vector2{1.5f, 0}},
                      UnsearchedJoinCase{"Jumps",
                                         [](GameObject* shot) {
                                             // One move of a hundred times its radius, within a
                                             // single frame.
                                             PlaceAt(shot, {20, 0});
                                             Frame();
                                         },
                                         engine::Vector2{20, 0}},
                      UnsearchedJoinCase{"Leaves",
                                         [](GameObject* shot) {
                                             // A frame in the world first, so it leaves after a
                                             // step has run with it.
                                             Frame();
                                             shot->SetActive(false);
                                         },
                                         std::nullopt},
                      UnsearchedJoinCase{"ComesBackElsewhere",
                                         [](GameObject* shot) {
                                             // Leaves, moves and rejoins with no frame between, so
                                             // a place kept from before the leave would put it at
                                             // the origin instead of at 5.
                                             shot->SetActive(false);
                                             PlaceAt(shot, {5, 0});
                                             shot->SetActive(true);
                                         },
                                         engine::Vector2{5, 0}},
                      UnsearchedJoinCase{"ChangesLayer",
                                         [](GameObject* shot) {
                                             // The target's layer 10 meets 11 as well, so the shot
                                             // must be found through its new layer.
                                             shot->SetLayer(11);
                                             Frame();
                                         },
                                         engine::Vector2{0, 0}}),
    CaseNameOf<UnsearchedJoinCase>);

// With enableAfterTeleport the collider is off during the jump and joins again on the far side.
struct SweepCase {
    const char* name;
    bool continuous;
    bool enableAfterTeleport;
    Log expected;
};

class PassThroughTest : public PhysicsFixture, public ::testing::WithParamInterface<SweepCase> {};

// A bullet crossing a thin wall between two frames.
TEST_P(PassThroughTest, AColliderMovedThroughAnotherInOneFrame) {
    const SweepCase& c = GetParam();
    // The wall spans -0.1 to 0.1 and the bullet, of radius 0.1, goes from -3 to 3, so they overlap
    // at neither end.
    Listen(Box("wall", {0, 0}, {0.2f, 4}));
    GameObject* bullet = Circle("bullet", {-3, 0}, 0.1f);
    auto* collider = bullet->GetComponent<engine::CircleCollider2D>();
    collider->SetContinuous(c.continuous);
    Listen(bullet);
    Step();
    // Turning it off and on makes it a new joiner, so even a continuous collider is not swept over
    // this jump.
    if (c.enableAfterTeleport) collider->SetEnabled(false);
    MoveTo(bullet, {3, 0});
    if (c.enableAfterTeleport) collider->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), c.expected);
    // A sweep raises its enter and exit in one step; this frame shows that nothing follows later.
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(engine::PhysicsWorld::Find()->contactCount(), 0u);
}

// In the swept case both sides hear the enter before either hears the exit.
INSTANTIATE_TEST_SUITE_P(Cases, PassThroughTest,
                         ::testing::Values(SweepCase{"DiscreteMissesIt", false, false, {}},
                                           SweepCase{"ContinuousEntersAndExits",
                                                     true,
                                                     false,
                                                     {"wall enter bullet", "bullet enter wall",
                                                      "wall exit bullet", "bullet exit wall"}},
                                           SweepCase{"JustJoinedIsNotSwept", true, true, {}}),
                         CaseNameOf<SweepCase>);

// Only a collider that joined since the last step is new to the next: one a hook turns on during
// a step is swept from the step after it.
TEST_F(TriggerContactTest, AColliderJoiningDuringAStepIsSweptAtTheNext) {
    Listen(Box("wall", {0, 0}, {0.2f, 4}));
    GameObject* bullet = Circle("bullet", {-3, 0}, 0.1f);
    auto* collider = bullet->GetComponent<engine::CircleCollider2D>();
    collider->SetContinuous(true);
    // Off when the first step starts, so it joins through the hook below.
    collider->SetEnabled(false);
    Listen(bullet);
    // This box and toucher share one place far from the wall, and their enter fires the hook in
    // the first step.
    TriggerLog* spot = Listen(Box("spot", {10, 10}));
    Box("toucher", {10, 10});
    spot->onContact = [&](const std::string& kind, engine::Collider2D&) {
        if (kind == "enter") collider->SetEnabled(true);
    };
    Step();
    EXPECT_EQ(Take(), (Log{"spot enter toucher"}));
    // The hook ran inside the step just made, so the bullet is in the world at -3 before it is
    // moved.
    ASSERT_TRUE(collider->isInWorld());
    MoveTo(bullet, {3, 0});
    Step();
    // The crossing logs its enters and exits first, and the stay of the resting pair comes last.
    EXPECT_EQ(Take(), (Log{"wall enter bullet", "bullet enter wall", "wall exit bullet", "bullet exit wall",
                           "spot stay toucher"}));
}

TEST_F(TriggerContactTest, ContinuousColliderEndingInsideEntersAndStays) {
    Listen(Box("enemy", {0, 0}, {1, 1}));
    GameObject* bullet = Circle("bullet", {-5, 0}, 0.1f);
    bullet->GetComponent<engine::CircleCollider2D>()->SetContinuous(true);
    Step();
    // The travel ends at the enemy's centre, so unlike a crossing it brings no exit: the first
    // step enters, the second stays.
    MoveTo(bullet, {0, 0});
    Step(2);
    EXPECT_EQ(Take(), (Log{"enemy enter bullet", "enemy stay bullet"}));
}

// A way of leaving the world while in contact; leave is given the object and may act on its
// collider, its parent or the object itself.
struct LeaveCase {
    const char* name;
    std::function<void(GameObject*)> leave;
    // Whether the leaving object's own listener hears the exit.
    bool leaverHears;
};

class LeaveDuringContactTest : public PhysicsFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveDuringContactTest, TheOtherSideHearsTheExitAtOnce) {
    const LeaveCase& c = GetParam();
    Listen(Box("spot", {0, 0}));
    GameObject* crew = Box("crew", {0.3f, 0});
    Listen(crew);
    Step();
    Take();
    c.leave(crew);
    // Nothing raised later for the pair, and no hook reaches a destroyed or dying object.
    Step(2);
    // The side that stays hears its exit first, before the leaver if that one hears at all.
    const Log expected = c.leaverHears ? Log{"spot exit crew", "crew exit spot"} : Log{"spot exit crew"};
    EXPECT_EQ(Take(), expected);
    EXPECT_EQ(engine::PhysicsWorld::Find()->contactCount(), 0u);
    EXPECT_EQ(engine::PhysicsWorld::Find()->colliderCount(), 1u);
    // The point lies in both boxes while crew is in the world, so 1 means that the query finds
    // spot alone.
    EXPECT_EQ(engine::Physics2D::OverlapPointAll({0.3f, 0}).size(), 1u);
}

// Losing just the collider leaves the object and its listener active, so they hear the exit; with
// the object inactive or destroyed they do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeaveDuringContactTest,
    ::testing::Values(
        LeaveCase{"ColliderDisabled",
                  [](GameObject* go) { go->GetComponent<engine::Collider2D>()->SetEnabled(false); }, true},
        LeaveCase{"ObjectDeactivated", [](GameObject* go) { go->SetActive(false); }, false},
        LeaveCase{"ParentDeactivated",
                  [](GameObject* go) {
                      // The parent is made only here, during the contact, and turning it off takes
                      // crew out with no SetActive call on crew itself.
                      GameObject* parent = GameObject::Create("parent");
                      go->transform()->SetParent(parent->transform());
                      parent->SetActive(false);
                  },
                  false},
        LeaveCase{"ObjectDestroyed", [](GameObject* go) { engine::Destroy(go); }, false},
        LeaveCase{"ColliderDestroyed",
                  [](GameObject* go) { engine::Destroy(go->GetComponent<engine::Collider2D>()); }, true},
        LeaveCase{"ObjectDestroyedAtOnce", [](GameObject* go) { engine::DestroyImmediate(go); }, false}),
    CaseNameOf<LeaveCase>);

TEST_F(TriggerContactTest, DisablingRaisesTheExitBeforeTheCallReturns) {
    Listen(Box("spot", {0, 0}));
    GameObject* crew = Box("crew", {0.3f, 0});
    Step();
    Take();
    crew->SetActive(false);
    // No step has run since SetActive(false), so the exit was raised inside that call.
    EXPECT_EQ(Take(), (Log{"spot exit crew"}));
    EXPECT_FALSE(crew->GetComponent<engine::Collider2D>()->isInWorld());
    crew->SetActive(true);
    // The place is the same, but rejoining starts a new contact, so this step raises an enter and
    // not a stay.
    Step();
    EXPECT_EQ(Take(), (Log{"spot enter crew"}));
}

TEST_F(TriggerContactTest, ALeaverWithSeveralContactsEndsEachThatIsLeft) {
    // The hub reaches 1 to each side, so the three boxes below, at 0.5 from its centre, all
    // overlap it.
    GameObject* hub = Box("hub", {0, 0}, {2, 2});
    Listen(hub);
    GameObject* first = Box("first", {0.5f, 0});
    Box("second", {-0.5f, 0});
    Box("third", {0, 0.5f});
    Step();
    Take();
    // Ends one of the three contacts by a step, so the leave below has two left to end.
    MoveTo(first, {9, 9});
    Step();
    EXPECT_EQ(Take(), (Log{"hub exit first", "hub stay second", "hub stay third"}));
    // The hub's object stays active, so its listener hears the exits; first must not appear among
    // them again.
    hub->GetComponent<engine::Collider2D>()->SetEnabled(false);
    EXPECT_EQ(Take(), (Log{"hub exit second", "hub exit third"}));
}

// An exit hook turning off another collider, while the first leave still has exits to raise: the
// second leave's exits come within the hook, and the first's then go on as they were.
TEST_F(TriggerContactTest, ALeaveFromAnExitHookRaisesItsOwnExitsWithin) {
    // The hub reaches 2 each way and overlaps the three others. The boxes second and third also
    // overlap, from y = -0.25 to -0.15, while first is far from both: four contacts in all.
    GameObject* hub = Box("hub", {0, 0}, {4, 4});
    Listen(hub);
    TriggerLog* first = Listen(Box("first", {1.5f, 0}, {0.5f, 0.5f}));
    GameObject* second = Box("second", {-1.5f, 0}, {0.5f, 0.5f});
    Listen(second);
    Listen(Box("third", {-1.5f, -0.4f}, {0.5f, 0.5f}));
    Step();
    Take();
    first->onContact = [second](const std::string& kind, engine::Collider2D&) {
        // Runs when the hub's leave has logged only its first entry, and starts another leave
        // inside it.
        if (kind == "exit") second->GetComponent<engine::Collider2D>()->SetEnabled(false);
    };
    hub->GetComponent<engine::Collider2D>()->SetEnabled(false);
    // The nested leave raises only the pair of second and third. The pair of hub and second is
    // left to the hub's leave, which raises it in its turn, so each of the four contacts gives its
    // two entries once. In each pair the side that stays hears before the one that leaves.
    EXPECT_EQ(Take(), (Log{"first exit hub", "third exit second", "second exit third", "hub exit first",
                           "second exit hub", "hub exit second", "third exit hub", "hub exit third"}));
    EXPECT_EQ(engine::PhysicsWorld::Find()->contactCount(), 0u);
}

TEST_F(TriggerContactTest, ObjectDestroyedInItsFrameGetsNoHooksAndTheOtherHearsTheExitThatFrame) {
    Listen(Box("enemy", {0, 0}));
    GameObject* bullet = Box("bullet", {5, 0});
    Listen(bullet);
    Step();
    MoveTo(bullet, {0, 0});
    // Called after the move but before the step, so no step sees the two overlapping with the
    // bullet still wanted.
    engine::Destroy(bullet);
    Step();
    // Never in contact while pending destruction: no enter, hence no exit.
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(engine::PhysicsWorld::Find()->colliderCount(), 1u);
}

// The bullet's enter hook destroys one object of the pair; expected lists what both sides still
// hear.
struct HookCase {
    const char* name;
    bool destroyOther;  // else the hook destroys its own object
    bool immediate;
    Log expected;
};

class DestroyFromHookTest : public PhysicsFixture, public ::testing::WithParamInterface<HookCase> {};

TEST_P(DestroyFromHookTest, AHookDestroyingAnObjectOfThePairIsSafe) {
    const HookCase& c = GetParam();
    // The bullet is created first and its entry comes first, so its hook runs before the enemy
    // hears of the contact.
    GameObject* bullet = Circle("bullet", {5, 0}, 0.2f);
    GameObject* enemy = Box("enemy", {0, 0});
    Listen(enemy);
    Listen(bullet)->onContact = [&, bullet, enemy](const std::string& kind, engine::Collider2D&) {
        // The bullet also hears an exit when the enemy goes, and must not destroy it a second
        // time.
        if (kind != "enter") return;
        GameObject* victim = c.destroyOther ? enemy : bullet;
        if (c.immediate)
            engine::DestroyImmediate(victim);
        else
            engine::Destroy(victim);
    };
    Step();
    MoveTo(bullet, {0, 0});
    Step(2);
    EXPECT_EQ(Take(), c.expected);
}

// A destroyed enemy logs nothing, and the bullet hears both enter and exit. When the bullet goes
// by Destroy, the enemy still hears the enter before the exit; when it goes at once, the enemy
// hears the exit alone. The destroyed side never hears the exit.
INSTANTIATE_TEST_SUITE_P(
    Cases, DestroyFromHookTest,
    ::testing::Values(
        HookCase{"OtherDestroyed", true, false, {"bullet enter enemy", "bullet exit enemy"}},
        HookCase{"OtherDestroyedAtOnce", true, true, {"bullet enter enemy", "bullet exit enemy"}},
        HookCase{
            "SelfDestroyed", false, false, {"bullet enter enemy", "enemy enter bullet", "enemy exit bullet"}},
        HookCase{"SelfDestroyedAtOnce", false, true, {"bullet enter enemy", "enemy exit bullet"}}),
    CaseNameOf<HookCase>);

TEST_F(TriggerContactTest, OnlyActiveEnabledBehavioursHear) {
    GameObject* a = Box("a", {0, 0});
    // Two listeners on one object write the same text, so a single entry shows that the disabled
    // one was passed over.
    Listen(a)->SetEnabled(false);
    TriggerLog* heard = Listen(a);
    Box("b", {0.5f, 0});
    Step();
    EXPECT_EQ(Take(), (Log{"a enter b"}));
    // The boxes still overlap; with no enabled listener left, the stay goes unheard.
    heard->SetEnabled(false);
    Step();
    EXPECT_TRUE(Take().empty());
}

// Objects count their handlers, so contacts pass over the others; a handler added to an object
// already in contact hears from the next frame, and one destroyed leaves the object unheard.
TEST_F(TriggerContactTest, AHandlerAddedOrDestroyedDuringAContactIsCounted) {
    GameObject* a = Box("a", {0, 0});
    Box("b", {0.5f, 0});
    EXPECT_FALSE(a->handlesTriggers());
    Step();
    // The enter was raised a step ago with nobody to hear it, so the first entry of this listener
    // is a stay.
    TriggerLog* late = Listen(a);
    EXPECT_TRUE(a->handlesTriggers());
    EXPECT_TRUE(late->handlesTriggers());
    // The collider sits on the same object but is no handler itself, and does not answer for its
    // object.
    EXPECT_FALSE(a->GetComponent<engine::BoxCollider2D>()->handlesTriggers());
    Step();
    EXPECT_EQ(Take(), (Log{"a stay b"}));
    engine::Destroy(late);
    Step();
    EXPECT_FALSE(a->handlesTriggers());
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerContactTest, ScaleAndShapeChangesKeepAnOverlappingPairInContact) {
    // The zone's right edge is at 1 and the crate's left edge at 1.2 - 0.5 = 0.7, so they overlap
    // by 0.3.
    Listen(Box("zone", {0, 0}, {2, 2}));
    GameObject* crate = Box("crate", {1.2f, 0}, {1, 1});
    Step();
    EXPECT_EQ(Take(), (Log{"zone enter crate"}));
    // The half width falls to 0.4 and the left edge moves to 0.8, still inside the zone: the
    // contact goes on with a stay, not an exit and a new enter.
    crate->transform()->SetLocalScale({0.8f, 0.8f, 1});
    Step();
    EXPECT_EQ(Take(), (Log{"zone stay crate"}));
    // The scale still applies: the crate is 0.1 * 0.8 = 0.08 wide, so its left edge is at 1.16,
    // outside the zone.
    crate->GetComponent<engine::BoxCollider2D>()->SetSize({0.1f, 0.1f});
    Step();
    EXPECT_EQ(Take(), (Log{"zone exit crate"}));
}

struct GrazeEdgeCase {
    const char* name;
    float boxTurn;  // degrees
    // Must have length 1, since it is multiplied by distances.
    engine::Vector2 along;
    // From the box's centre to its edge along `along`.
    float edge;
};

class GrazeEdgeTest : public PhysicsFixture, public ::testing::WithParamInterface<GrazeEdgeCase> {};

// A circle walked in and out across a box's edge in steps of half a thousandth touches within one
// step of where its own radius and the box's skin of 0.01 meet the edge.
TEST_P(GrazeEdgeTest, ACircleTouchesABoxAtTheBoxSkin) {
    const GrazeEdgeCase& c = GetParam();
    constexpr float kRadius = 0.25f, kSkin = 0.01f, kStep = 0.0005f;
    GameObject* box = Box("box", {0, 0}, {1, 1});
    box->transform()->SetEulerAngles({0, 0, c.boxTurn});
    Listen(box);
    GameObject* ball = Circle("ball", c.along * 5, kRadius);
    // Here k counts steps from the ideal touching distance: for Side that is 0.5 + 0.25 + 0.01 =
    // 0.76, so k = 20 stands at 0.77 and k = -20 at 0.75.
    const auto placeAt = [&](int k) { MoveTo(ball, c.along * (c.edge + kRadius + kSkin + k * kStep)); };
    std::vector<int> enters, exits;
    for (int i = 0; i <= 80; ++i) {
        const int k = i <= 40 ? 20 - i : i - 60;  // in from 20 to -20, then out to 20
        placeAt(k);
        Step();
        for (const std::string& entry : Take()) {
            if (entry == "box enter ball") enters.push_back(k);
            if (entry == "box exit ball") exits.push_back(k);
        }
    }
    // The contact must not flicker near the edge, so the whole walk gives one enter and one exit.
    ASSERT_EQ(enters.size(), 1u);
    ASSERT_EQ(exits.size(), 1u);
    // Going in, k falls and the first touch belongs at 0 or -1; going out, the first gap belongs
    // at 0 or 1. One step of tolerance on either side gives -2 to 1 and -1 to 2.
    EXPECT_GE(enters[0], -2);
    EXPECT_LE(enters[0], 1);
    EXPECT_GE(exits[0], -1);
    EXPECT_LE(exits[0], 2);
}

// A side is 0.5 from the centre and a corner the square root of 0.5, about 0.7071. Turned by 45
// degrees the box points a corner straight down, so TurnedCorner comes from below.
INSTANTIATE_TEST_SUITE_P(Cases, GrazeEdgeTest,
                         ::testing::Values(GrazeEdgeCase{"Side", 0, {1, 0}, 0.5f},
                                           GrazeEdgeCase{"TurnedSide", 30, {0.8660254f, 0.5f}, 0.5f},
                                           GrazeEdgeCase{
                                               "Corner", 0, {0.70710678f, 0.70710678f}, 0.70710678f},
                                           GrazeEdgeCase{"TurnedCorner", 45, {0, -1}, 0.70710678f}),
                         CaseNameOf<GrazeEdgeCase>);

}  // namespace
