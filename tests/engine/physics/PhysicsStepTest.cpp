// The physics step's own guarantees: long frames are cut into sub-steps, so a collider moved by its
// behaviour does not jump what it crosses; slow continuous colliders are not swept; still colliders
// follow every change of their placement; stays go only to handlers that take them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
using engine::GameObject;
using Log = std::vector<std::string>;

// Moves its object along x at `speed` units per second of scaled time.
class Flyer final : public engine::Behaviour {
public:
    float speed = 0;
    void Update() override {
        engine::Vector3 p = transform()->position();
        p.x += speed * engine::Time::deltaTime();
        transform()->SetPosition(p);
    }
};

struct LongFrameCase {
    const char* name;
    float dt;
    float speed;
    bool crossed;
};

class LongFrameTest : public PhysicsFixture, public ::testing::WithParamInterface<LongFrameCase> {};

// A small discrete collider flying through a thin wall in one frame.
TEST_P(LongFrameTest, AFlightThroughAWallInOneFrame) {
    const LongFrameCase& c = GetParam();
    Listen(Box("wall", {0, 0}, {0.2f, 4}));
    GameObject* bullet = Circle("bullet", {-2.5f, 0}, 0.05f);
    Step(1, c.dt);
    bullet->AddComponent<Flyer>()->speed = c.speed;
    Step(1, c.dt);
    if (c.crossed)
        EXPECT_EQ(Take(), (Log{"wall enter bullet", "wall exit bullet"}));
    else
        EXPECT_TRUE(Take().empty());
    EXPECT_GT(bullet->transform()->position().x, 2);
    EXPECT_EQ(engine::PhysicsWorld::Find()->contactCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongFrameTest,
    ::testing::Values(LongFrameCase{"FrameOfASecondIsCutIntoSixtySubSteps", 1, 5, true},
                      LongFrameCase{"FrameOfThreeTenthsIsCutInto18", 0.3f, 16.7f, true},
                      // A sixtieth of a second is one step: a jump within it is not seen.
                      LongFrameCase{"FrameOfASixtiethIsOneStep", 1.0f / 60, 300, false}),
    CaseNameOf<LongFrameCase>);

struct GrazeCase {
    const char* name;
    engine::Vector2 from, to;
    Log expected;
};

class GrazeTest : public PhysicsFixture, public ::testing::WithParamInterface<GrazeCase> {};

// A continuous bullet passing the corner of a box between two frames, overlapping it at neither
// end: swept only when its travel is longer than its own width, the shortest travel that could take
// it through something unseen.
TEST_P(GrazeTest, AContinuousColliderPassingACorner) {
    const GrazeCase& c = GetParam();
    Listen(Box("enemy", {0, 0}, {1, 1}));
    GameObject* bullet = Circle("bullet", c.from, 0.1f);
    bullet->GetComponent<engine::CircleCollider2D>()->SetContinuous(true);
    Step();
    MoveTo(bullet, c.to);
    Step();
    EXPECT_EQ(Take(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GrazeTest,
    ::testing::Values(GrazeCase{"ShortTravelIsNotSwept", {0.4894f, -0.6238f}, {0.6238f, -0.4894f}, {}},
                      GrazeCase{"LongTravelIsSwept",
                                {0.4152f, -0.6980f},
                                {0.6980f, -0.4152f},
                                {"enemy enter bullet", "enemy exit bullet"}}),
    CaseNameOf<GrazeCase>);

struct PlacementCase {
    const char* name;
    // Brings the member (at 4, 0 under a parent at the origin) onto the spot at the origin.
    void (*change)(GameObject& member, GameObject& parent, GameObject& other);
};

class PlacementTest : public PhysicsFixture, public ::testing::WithParamInterface<PlacementCase> {};

// Still colliders are not read again until their placement changes, through whatever path.
TEST_P(PlacementTest, AStillColliderFollowsEveryChangeOfItsPlacement) {
    Listen(Box("spot", {0, 0}, {1, 1}));
    GameObject* parent = engine::GameObject::Create("parent");
    GameObject* other = engine::GameObject::Create("other");
    other->transform()->SetPosition({-4, 0, 0});
    GameObject* member = Box("member", {4, 0}, {1, 1}, false);
    member->transform()->SetParent(parent->transform());
    Step(2);
    EXPECT_TRUE(Take().empty());
    GetParam().change(*member, *parent, *other);
    Step();
    EXPECT_EQ(Take(), Log{"spot enter member"});
    Step(2);
    EXPECT_EQ(Take(), (Log{"spot stay member", "spot stay member"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlacementTest,
                         ::testing::Values(PlacementCase{"OwnPosition",
                                                         [](GameObject& m, GameObject&, GameObject&) {
                                                             m.transform()->SetPosition({0, 0, 0});
                                                         }},
                                           PlacementCase{"LocalPosition",
                                                         [](GameObject& m, GameObject&, GameObject&) {
                                                             m.transform()->SetLocalPosition({0.5f, 0, 0});
                                                         }},
                                           PlacementCase{"ParentMoves",
                                                         [](GameObject&, GameObject& p, GameObject&) {
                                                             p.transform()->SetPosition({-4, 0, 0});
                                                         }},
                                           PlacementCase{"ParentScales",
                                                         [](GameObject&, GameObject& p, GameObject&) {
                                                             p.transform()->SetLocalScale({0.1f, 1, 1});
                                                         }},
                                           PlacementCase{"NewParentKeepingTheLocalPlace",
                                                         [](GameObject& m, GameObject&, GameObject& o) {
                                                             m.transform()->SetParent(o.transform(), false);
                                                         }},
                                           PlacementCase{
                                               "Resized",
                                               [](GameObject& m, GameObject&, GameObject&) {
                                                   m.GetComponent<engine::BoxCollider2D>()->SetSize({8, 1});
                                               }}),
                         CaseNameOf<PlacementCase>);

class EnterOnly final : public engine::Behaviour, public engine::ITriggerHandler {
public:
    void OnTriggerEnter(engine::Collider2D&) override {}
};
class StayOutOfReach final : public engine::Behaviour, public engine::ITriggerHandler {
    void OnTriggerStay(engine::Collider2D&) override {}
};

using PhysicsStepTest = PhysicsFixture;

// Stays are asked of every pair on every frame, so only handlers that override the hook take them.
TEST_F(PhysicsStepTest, OnlyHandlersOverridingTheStayHookTakeStays) {
    GameObject* a = Box("a", {0, 0});
    EXPECT_FALSE(a->AddComponent<EnterOnly>()->handlesTriggerStay());
    EXPECT_TRUE(a->AddComponent<StayOutOfReach>()->handlesTriggerStay());
    EXPECT_TRUE(Listen(a)->handlesTriggerStay());
    GameObject* b = Box("b", {0, 0});
    b->AddComponent<EnterOnly>();
    Step();
    EXPECT_EQ(Take(), Log{"a enter b"});
    Step();
    EXPECT_EQ(Take(), Log{"a stay b"});
}

}  // namespace
