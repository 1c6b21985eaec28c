#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "PhysicsFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/StaticState.h"
#include "engine/physics/Physics2D.h"

namespace {
using engine::GameObject;
using engine::Physics2D;
using engine::Vector2;
using Names = std::vector<std::string>;

class PhysicsQueryTest : public PhysicsFixture {
protected:
    static Names NamesOf(const std::vector<engine::Collider2D*>& colliders) {
        Names names;
        for (auto* c : colliders) names.push_back(c->name());
        return names;
    }
    static Names NamesOf(const std::vector<engine::RaycastHit2D>& hits) {
        Names names;
        for (const auto& h : hits) names.push_back(h.collider->name());
        return names;
    }
    static void SetZ(GameObject* go, float z) {
        const engine::Vector3 p = go->transform()->position();
        go->transform()->SetPosition({p.x, p.y, z});
    }
};

TEST_F(PhysicsQueryTest, PointQueryGivesEveryHitFrontToBack) {
    SetZ(Box("far", {0, 0}, {4, 4}, false), 5);
    Circle("older", {0.5f, 0}, 1, true);
    Box("newer", {-0.5f, 0}, {2, 2}, false);
    SetZ(Box("near", {0, 0}, {1, 1}, false), -1);
    Box("elsewhere", {3, 3});
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({0, 0})), (Names{"near", "newer", "older", "far"}));
}

TEST_F(PhysicsQueryTest, QueriesSeeTheTransformNowAndSkipWhatLeftTheWorld) {
    GameObject* moved = Box("moved", {5, 5});
    Box("gone", {0, 0});
    GameObject* off = Box("off", {0, 0});
    GameObject* inactive = Box("inactive", {0, 0});
    Box("kept", {0, 0});
    Step();
    MoveTo(moved, {0, 0});
    engine::Destroy(GameObject::Find("gone"));
    off->GetComponent<engine::Collider2D>()->SetEnabled(false);
    inactive->SetActive(false);
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({0, 0})), (Names{"kept", "moved"}));
}

TEST_F(PhysicsQueryTest, ShapesFollowOffsetScaleAndRotation) {
    GameObject* box = Box("box", {10, 0}, {2, 1});
    box->GetComponent<engine::Collider2D>()->SetOffset({1, 0});
    box->transform()->SetLocalScale({2, 2, 1});
    // Centre 10 + 2 = 12; half size (2, 1).
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({13.9f, 0.9f})), Names{"box"});
    EXPECT_TRUE(Physics2D::OverlapPointAll({9.9f, 0}).empty());
    box->transform()->SetEulerAngles({0, 0, 90});
    // Turned a quarter: the offset now points up and the long side is vertical.
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({10.9f, 3.9f})), Names{"box"});
    const engine::Bounds b = box->GetComponent<engine::Collider2D>()->bounds();
    EXPECT_NEAR(b.center.x, 10, 1e-4f);
    EXPECT_NEAR(b.center.y, 2, 1e-4f);
    EXPECT_NEAR(b.extents.x, 1, 1e-4f);
    EXPECT_NEAR(b.extents.y, 2, 1e-4f);

    GameObject* circle = Circle("circle", {-10, 0}, 0.5f);
    circle->transform()->SetLocalScale({1, 3, 1});
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({-8.6f, 0})), Names{"circle"});
    EXPECT_EQ(circle->GetComponent<engine::Collider2D>()->bounds().extents.x, 1.5f);
}

// A circle on its centre looks the same at every turn, but once moved off it by an offset it stands
// where the turn takes the offset: whether it turned while in the world or joined turned.
TEST_F(PhysicsQueryTest, ACircleTurnedOnItsCentreTakesAnOffsetTurned) {
    for (const bool joinsTurned : {false, true}) {
        SCOPED_TRACE(joinsTurned ? "joins turned" : "turns in the world");
        GameObject* go = GameObject::Create("circle");
        if (joinsTurned) go->transform()->SetEulerAngles({0, 0, 90});
        auto* circle = go->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(0.25f);
        Step();
        for (int degrees = 30; !joinsTurned && degrees <= 90; degrees += 30) {
            go->transform()->SetEulerAngles({0, 0, static_cast<float>(degrees)});
            Step();
        }
        circle->SetOffset({1, 0});
        Step();
        EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({0, 1})), Names{"circle"});
        EXPECT_TRUE(Physics2D::OverlapPointAll({1, 0}).empty());
        EXPECT_EQ(NamesOf(Physics2D::RaycastAll({0, 3}, {0, -1}, 5)), Names{"circle"});
        engine::DestroyImmediate(go);
    }
}

// A half turn about y draws an object mirrored after its z turn; its shape hits where it is drawn,
// in the queries and in the bounds, and follows the turn back.
TEST_F(PhysicsQueryTest, AHalfTurnAboutYMirrorsTheShapeAfterItsZTurn) {
    GameObject* box = Box("box", {0, 0}, {1, 2});
    // Standing on its origin, a step to the right.
    box->GetComponent<engine::Collider2D>()->SetOffset({0.5f, 1});
    box->transform()->SetEulerAngles({0, 0, 30});
    // Turned 30 degrees anticlockwise, its top leans left: its top centre is at (-0.57, 1.98).
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({-0.5f, 1.9f})), Names{"box"});
    EXPECT_TRUE(Physics2D::OverlapPointAll({0.5f, 1.9f}).empty());
    Step();
    box->transform()->SetEulerAngles({0, 180, 30});
    // Mirrored: a step to the left, its top leaning right.
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({0.5f, 1.9f})), Names{"box"});
    EXPECT_TRUE(Physics2D::OverlapPointAll({-0.5f, 1.9f}).empty());
    const engine::Bounds b = box->GetComponent<engine::Collider2D>()->bounds();
    EXPECT_NEAR(b.center.x, 0.067f, 1e-3f);
    EXPECT_NEAR(b.center.y, 1.116f, 1e-3f);
    Step();
    box->transform()->SetEulerAngles({0, 0, 30});
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({-0.5f, 1.9f})), Names{"box"});
    EXPECT_TRUE(Physics2D::OverlapPointAll({0.5f, 1.9f}).empty());
}

TEST_F(PhysicsQueryTest, RayGivesEveryHitNearestFirstWithTheDistanceAndNormal) {
    Box("third", {6, 0});
    Box("first", {2, 0});
    Circle("second", {4, 0}, 0.5f);
    Box("behind", {-3, 0});
    Box("beyond", {20, 0});
    const auto hits = Physics2D::RaycastAll({0, 0}, {2, 0}, 10);
    ASSERT_EQ(NamesOf(hits), (Names{"first", "second", "third"}));
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hits[1].point.x, 3.5f, 1e-3f);
    EXPECT_NEAR(hits[2].normal.x, -1, 1e-3f);
}

TEST_F(PhysicsQueryTest, RayOriginInsideCountsAtDistanceZeroAndAZeroDirectionAsksThePoint) {
    Box("around", {0, 0}, {2, 2});
    Box("ahead", {0, 3});
    const auto hits = Physics2D::RaycastAll({0, 0}, {0, 1}, 5);
    ASSERT_EQ(NamesOf(hits), (Names{"around", "ahead"}));
    EXPECT_EQ(hits[0].distance, 0);
    // The camera's ray seen in 2D: a point.
    EXPECT_EQ(NamesOf(Physics2D::RaycastAll({0, 0}, {0, 0}, 1)), Names{"around"});
    EXPECT_EQ(NamesOf(Physics2D::RaycastAll({0, 0}, {0, 1}, 1.2f)), Names{"around"});
}

TEST_F(PhysicsQueryTest, LayerMasksFilterEveryQuery) {
    Box("captain", {0, 0}, {1, 1}, false, 11);
    Box("crew", {0, 0}, {1, 1}, false, 12);
    Box("enemy", {0, 0}, {1, 1}, false, 0);
    EXPECT_EQ(NamesOf(Physics2D::RaycastAll({0, 0}, {0, 0}, 1, 6144)), (Names{"crew", "captain"}));
    EXPECT_EQ(NamesOf(Physics2D::RaycastAll({0, -5}, {0, 1}, 10, 4096)), Names{"crew"});
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({0, 0}, 1)), Names{"enemy"});
}

// A collider whose layer meets none (a tap area) takes no part in the steps: each query reads it as
// it stands, and a layer matrix that lets it meet again finds it there.
TEST_F(PhysicsQueryTest, AColliderMeetingNoLayerIsReadWhereItStandsByEachQuery) {
    for (int layer = 0; layer < engine::Layers::kCount; ++layer) Physics2D::IgnoreLayerCollision(20, layer);
    GameObject* area = Box("area", {0, 0}, {1, 1}, true, 20);
    Listen(Box("spot", {5, 0}));
    Step();
    for (int i = 1; i <= 5; ++i) {
        MoveTo(area, {static_cast<float>(i), 0});
        area->GetComponent<engine::BoxCollider2D>()->SetSize({1.0f + static_cast<float>(i), 1});
        Step();
    }
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({7.9f, 0})), Names{"area"});
    EXPECT_TRUE(Physics2D::OverlapPointAll({-0.4f, 0}).empty());
    MoveTo(area, {6, 0});
    const std::vector<engine::RaycastHit2D> hits = Physics2D::RaycastAll({20, 0}, {-1, 0}, 30, 1 << 20);
    ASSERT_EQ(NamesOf(hits), Names{"area"});
    EXPECT_FLOAT_EQ(hits[0].distance, 11);

    Physics2D::IgnoreLayerCollision(20, 0, false);
    Step();
    EXPECT_EQ(Take(), Names{"spot enter area"});
}

TEST_F(PhysicsQueryTest, TheLayerMatrixRefusesLayersOutOfRangeAndReturnsToItsStart) {
    LogCapture capture;
    Physics2D::IgnoreLayerCollision(32, 0);
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1);
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(0), -1);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(-1, 0));

    Physics2D::IgnoreLayerCollision(3, 4);
    Physics2D::IgnoreLayerCollision(3, 5);
    Physics2D::IgnoreLayerCollision(3, 5, false);
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(3), ~(1 << 4));
    engine::ResetStaticState();
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(4, 3));
}

}  // namespace
