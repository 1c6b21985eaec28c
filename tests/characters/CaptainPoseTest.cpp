// The ship's geometry in the stage scene: the aim at the enemy's hit box, the side pose at the
// edges of the front-pose band, dragging through the pointer input within the move range, and
// the spot's pull.
#include <gtest/gtest.h>

#include <cmath>

#include "ShipFixture.h"
#include "engine/core/Camera.h"
#include "engine/core/PointerInput.h"
#include "framework/AllocationCount.h"
#include "framework/zuSafeAreaScreen.h"
#include "rules/GameUtility.h"
#include "stage/Spot.h"

namespace {
using engine::Vector3;
using shiptest::kFrame;

class CaptainPoseTest : public shiptest::ShipFixture {
protected:
    void SetUp() override {
        ShipFixture::SetUp();
        // Nothing but the aim moves the ship here.
        ship->SetPauseAttack(true);
    }
    static Vector3 BoxCentre() {
        const auto& c = zuGame::GRStage::enemyColToCaptainPoints();
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f, 0};
    }
    float Heading() const { return ship->transform()->eulerAngles().z; }
    static Vector3 Viewport(Vector3 _view) {
        Vector3 world;
        zuSystem::zuSafeAreaScreen::ViewportToWorldPoint(_view, world);
        return world;
    }
    static engine::Vector2 Screen(Vector3 _world) {
        const Vector3 s = engine::Camera::main()->WorldToScreenPoint(_world);
        return {s.x, s.y};
    }
};

TEST_F(CaptainPoseTest, TheFrontPoseCreepsOnTheEnemyInsideTheBoxAndSnapsOntoItOutside) {
    // The box centre 10 degrees counterclockwise of straight up, the gun line still in the box.
    const Vector3 centre = BoxCentre();
    const float dy = 2.0f;
    const float tan10 = std::tan(10 * engine::math::kDeg2Rad);
    ship->transform()->SetPosition({centre.x + tan10 * dy, centre.y - dy, zuGame::kCaptainStartPos.z});
    ship->transform()->SetEulerAngles({0, 0, 0});
    Step(1, kFrame);
    EXPECT_NEAR(Heading(), 1.0f, 1e-3) << "a tenth of the remainder";
    Step(1, kFrame);
    EXPECT_NEAR(Heading(), 1.9f, 1e-3);
    for (int i = 0; i < 60; ++i) Step(1, kFrame);
    EXPECT_LT(10 - Heading(), 2.8f);
    EXPECT_GT(10 - Heading(), 2.8f * 0.9f) << "the turning stops once the remainder is below 2.8";

    // Pointing far off: one frame snaps the gun exactly onto the centre.
    ship->transform()->SetEulerAngles({0, 0, 100});
    Step(1, kFrame);
    EXPECT_NEAR(Heading(), 10.0f, 1e-3);
    const Vector3 dir = ship->worldBulletDir();
    EXPECT_NEAR(dir.x, -std::sin(10 * engine::math::kDeg2Rad), 1e-4);
    EXPECT_NEAR(dir.y, std::cos(10 * engine::math::kDeg2Rad), 1e-4);
}

TEST_F(CaptainPoseTest, TheAimStepAllocatesNothingInEitherPose) {
    for (const float x : {0.0f, 2.5f}) {
        SCOPED_TRACE(x);
        ship->transform()->SetPosition({x, -3.0f, zuGame::kCaptainStartPos.z});
        ship->UpdateSidePose();
        EXPECT_EQ(AllocationsDuring([&] {
                      for (int i = 0; i < 100; ++i) {
                          // Off the enemy each time, so both the creep and the snap run.
                          ship->transform()->SetEulerAngles({0, 0, i % 2 ? 90.0f : 0.0f});
                          ship->UpdatePose();
                      }
                  }),
                  0u);
    }
}

TEST_F(CaptainPoseTest, TheSidePoseStartsJustBeyondTheFrontPoseBand) {
    const Vector3 min = Viewport({0.3f, 0.12f, 0}), max = Viewport({0.7f, 0.55f, 0});
    const float z = zuGame::kCaptainStartPos.z, mid = (min.y + max.y) * 0.5f;
    struct Case {
        const char* where;
        Vector3 at;
        bool side;
    };
    const Case cases[] = {
        {"on the right edge", {max.x, mid, z}, false}, {"a hair right of it", {max.x + 0.01f, mid, z}, true},
        {"on the bottom edge", {0, min.y, z}, false},  {"a hair below it", {0, min.y - 0.01f, z}, true},
        {"back in the middle", {0, mid, z}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ship->transform()->SetPosition(c.at);
        ship->UpdateSidePose();
        EXPECT_EQ(ship->isSidePose(), c.side);
        EXPECT_EQ(BlasterAnimation(), c.side ? "idle_side" : "idle");
    }
}

TEST_F(CaptainPoseTest, TheSidePoseAimsItsBarrelAtTheBoxOnEitherSide) {
    for (const float x : {2.5f, -2.5f}) {
        SCOPED_TRACE(x);
        ship->transform()->SetPosition({x, -3.0f, zuGame::kCaptainStartPos.z});
        ship->UpdateSidePose();
        ASSERT_TRUE(ship->isSidePose());
        Step(1, kFrame);
        EXPECT_EQ(ship->transform()->eulerAngles().y, x < 0 ? 180 : 0) << "mirrored on the left";
        // The barrel line now meets the box.
        const auto& c = zuGame::GRStage::enemyColToCaptainPoints();
        EXPECT_TRUE(zuGame::GameUtility::IntersectBox2D(ship->srtMuzzle().position,
                                                        ship->worldBulletDir() * 5, c[3], c[0], c[2], c[1]));
    }
}

TEST_F(CaptainPoseTest, ADragFollowsTheFingerButStaysInsideTheMoveRange) {
    const zuGame::MoveRange range = zuGame::GameUtility::characterMoveRange();
    ASSERT_LT(range.min.x, range.max.x);
    engine::PointerInput& input = engine->pointerInput();
    const Vector3 start = ship->transform()->position();
    // Pressed on the ship's middle, dragged far to the top right and off the screen's corner.
    const engine::Vector2 from = Screen(start + Vector3{0, 0.5f, 0});
    input.PointerDown(from);
    Step(1, kFrame);
    // The ship is held by the point that was pressed: it follows the finger from the press on,
    // the way to the drag threshold included.
    input.PointerMove(from + engine::Vector2{0, 20});
    Step(1, kFrame);
    EXPECT_TRUE(ship->isDrag());
    EXPECT_TRUE(zuGame::CharacterManager::IsDragCharacter(0));
    EXPECT_NEAR(ship->transform()->position().y - start.y, 0.2f, 0.01f);
    input.PointerMove(from + engine::Vector2{30, 60});
    Step(1, kFrame);
    const Vector3 moved = ship->transform()->position();
    EXPECT_NEAR(moved.x - start.x, 0.3f, 0.01f);
    EXPECT_NEAR(moved.y - start.y, 0.6f, 0.01f);
    for (const engine::Vector2 to :
         {engine::Vector2{749, 1333}, engine::Vector2{0, 0}, engine::Vector2{-400, 2000}}) {
        input.PointerMove(to);
        Step(1, kFrame);
        const Vector3 p = ship->transform()->position();
        EXPECT_GE(p.x, range.min.x);
        EXPECT_LE(p.x, range.max.x);
        EXPECT_GE(p.y, range.min.y);
        EXPECT_LE(p.y, range.max.y);
        EXPECT_EQ(p.z, start.z);
    }
    input.PointerUp({-400, 2000});
    Step(1, kFrame);
    EXPECT_FALSE(ship->isDrag());
    EXPECT_TRUE(ship->isSidePose()) << "the top-left corner lies outside the front-pose band";
}

TEST_F(CaptainPoseTest, ASpotPullsTheIdleShipInAndHalvesItsCoolDownButWaitsForADragToEnd) {
    auto* spot = engine::FindObjectOfType<zuGame::Spot>(true);
    ASSERT_NE(spot, nullptr);
    spot->transform()->SetPosition({1.0f, -1.0f, 0});
    const float coolDown = ship->attackCoolDownTime();
    ship->OnSpotEffect(spot);
    EXPECT_TRUE(ship->onSpot());
    EXPECT_EQ(ship->transform()->position(), (Vector3{1.0f, -1.0f, zuGame::kCaptainStartPos.z}));
    EXPECT_FLOAT_EQ(ship->attackCoolDownTime(), coolDown * 0.5f);
    ship->OffSpotEffect();
    EXPECT_FALSE(ship->onSpot());

    // Reached while dragged: placed on the spot when the drag ends.
    engine::PointerEventData data;
    data.position = Screen(ship->transform()->position());
    ship->OnBeginDrag(data);
    spot->transform()->SetPosition({-1.0f, -2.0f, 0});
    ship->OnSpotEffect(spot);
    EXPECT_EQ(ship->transform()->position().x, 1.0f) << "not moved while dragged";
    ship->OnEndDrag(data);
    EXPECT_EQ(ship->transform()->position(), (Vector3{-1.0f, -2.0f, zuGame::kCaptainStartPos.z}));
}

}  // namespace
