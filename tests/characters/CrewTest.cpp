// One crew member on its own, with the sample skeleton and a stage hit box placed by each test:
// its attack rhythm, the attack pause, a drag that holds the shot, the walk home, the crew-combo
// age, the spot's speed-up, and the aim step's relax and snap.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ProjectileFixture.h"
#include "characters/crew/Crew.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"
#include "framework/AllocationCount.h"
#include "stage/Spot.h"

namespace {

using engine::Vector3;
using zuGame::Crew;

class CrewTest : public projectiletest::ProjectileFixture {
protected:
    // A ranged member (its shots are the fixture's crew bullet) at `at`, joined before the scene.
    Crew* Member(Vector3 at, bool ranged = true) {
        engine::GameObject* go = engine::GameObject::Create("crew_002");
        go->transform()->SetPosition(at);
        auto* animation = go->AddComponent<engine::SkeletonAnimation>();
        EXPECT_TRUE(animation->SetSkeleton("crew_002"));
        auto* crew = go->AddComponent<Crew>();
        crew->m_skeAnimation = animation;
        crew->m_nameType = zuGame::CrewNameDef::crew_002;
        if (ranged) crew->m_bulletPrefab = "bullet_crew";
        crew->Initialize(true);
        return crew;
    }
    // The crew-side hit box of the stage, from `min` to `max`.
    void EnemyBox(Vector3 min, Vector3 max) {
        engine::GameObject* go = engine::GameObject::Create("EnemyBox");
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        stage.boxBounds[box] = {min, max};
        zuGame::GRStage::SetSpawnEnemy(nullptr, box, box);
    }
    static void Tilt(Crew& crew, float z) {
        Vector3 e = crew.transform()->eulerAngles();
        e.z = z;
        crew.transform()->SetEulerAngles(e);
    }
    static float Tilt(const Crew& crew) { return crew.transform()->eulerAngles().z; }
    static const std::string& Playing(const Crew& crew) {
        return crew.skeletonAnimation()->state().GetCurrent(0)->name();
    }
};

TEST_F(CrewTest, AttacksComeEveryTwoPointEightToThreePointTwoSecondsAndHalfASecondOnASpot) {
    Crew* crew = Member({1, -3, 0});
    EXPECT_GE(crew->attackDelay(), Crew::attackDelayMin);
    EXPECT_LE(crew->attackDelay(), Crew::attackDelayMax);
    std::set<int> tenths;
    for (int i = 0; i < 200; ++i)
        tenths.insert(static_cast<int>(std::lround(crew->ComputeAttackDelayTime() * 10)));
    EXPECT_EQ(tenths, (std::set<int>{28, 29, 30, 31, 32}));

    Step(1);
    const float running = crew->attackDelay();
    engine::GameObject* spotObject = engine::GameObject::Create("Spot");
    spotObject->SetActive(false);
    zuGame::Spot* spot = spotObject->AddComponent<zuGame::Spot>();
    crew->OnSpotEffect(spot);
    EXPECT_FLOAT_EQ(crew->attackDelay(), running / 2) << "the running delay is halved";
    EXPECT_EQ(crew->skeletonAnimation()->timeScale(), 2);
    EXPECT_EQ(crew->ComputeAttackDelayTime(), 0.5f);
    crew->OffSpotEffect();
    EXPECT_EQ(crew->skeletonAnimation()->timeScale(), 1);
    EXPECT_GE(crew->ComputeAttackDelayTime(), 2.8f);
}

TEST_F(CrewTest, APausedMemberRestartsItsTimerWithoutAttackingAndADragHoldsTheShot) {
    EnemyBox({-1, 0, 0}, {1, 1, 0});
    Crew* crew = Member({0, -3, 0});
    Step(1);
    crew->attackPause(1);
    ASSERT_TRUE(StepUntil([&] { return crew->attackDelay() > 2.5f; }, 3))
        << "the timer expired and restarted";
    EXPECT_EQ(Playing(*crew), "idle");
    EXPECT_EQ(crew->bulletFireCount(), 0);

    // Dragged when its attack event comes: no bullet.
    crew->attackPause(0);
    engine::PointerEventData data;
    crew->OnBeginDrag(data);
    ASSERT_TRUE(crew->isDrag());
    crew->skeletonAnimation()->state().SetAnimation(0, "attack", false);
    Step(30);
    EXPECT_EQ(crew->bulletFireCount(), 0);
    crew->OnEndDrag(data);
    crew->skeletonAnimation()->state().SetAnimation(0, "attack", false);
    Step(30);
    EXPECT_EQ(crew->bulletFireCount(), 1) << "the same event shoots once the drag is over";
}

TEST_F(CrewTest, ASpotTakesAStandingMemberAtOnceAndADraggedOneWhenItsDragEnds) {
    engine::GameObject* spotObject = engine::GameObject::Create("Spot");
    spotObject->SetActive(false);
    spotObject->transform()->SetPosition({2, 1, 5});
    zuGame::Spot* spot = spotObject->AddComponent<zuGame::Spot>();
    Crew* standing = Member({0, -3, -1});
    Crew* dragged = Member({-2, -3, -1});
    Step(1);

    standing->OnSpotEffect(spot);
    EXPECT_EQ(standing->transform()->position(), (Vector3{2, 1, -1})) << "the spot's x and y, its own z";
    EXPECT_TRUE(standing->onSpot());
    standing->OffSpotEffect();
    EXPECT_FALSE(standing->onSpot());

    engine::PointerEventData data;
    dragged->OnBeginDrag(data);
    dragged->OnSpotEffect(spot);
    EXPECT_EQ(dragged->transform()->position(), (Vector3{-2, -3, -1})) << "not while the finger holds it";
    dragged->OnEndDrag(data);
    EXPECT_EQ(dragged->transform()->position(), (Vector3{2, 1, -1})) << "dropped onto the spot, its own z";
    EXPECT_FALSE(dragged->isDrag());
}

TEST_F(CrewTest, TheWalkHomeFromSixUnitsTakesTwoSecondsEasingOutAndIgnoresASecondRequest) {
    Crew* crew = Member({0, -3, 0});
    Step(1);
    crew->transform()->SetPosition({0, 3, 0});
    crew->RequestReturn();
    ASSERT_TRUE(crew->requestReturn());
    Step(30, 1.0f / 30);  // half way in time
    const float y = crew->transform()->position().y;
    EXPECT_LT(y, 0) << "more than half the way: the walk eases out";
    crew->transform()->SetPosition({0, y, 0});
    crew->RequestReturn();  // changes nothing
    Step(29, 1.0f / 30);
    EXPECT_TRUE(crew->requestReturn());
    Step(2, 1.0f / 30);
    EXPECT_FALSE(crew->requestReturn());
    EXPECT_EQ(crew->transform()->position(), crew->returnGoalPos());
}

TEST_F(CrewTest, AMemberMayJoinACrewComboOnlyAfterThreeSecondsOfLife) {
    Crew* crew = Member({0, -3, 0});
    Step(1);
    StepUntil([&] { return crew->lifeTime() >= 2.9f; }, 4, 0.1f);
    EXPECT_FALSE(crew->CanCrewCombo());
    Step(2, 0.1f);
    EXPECT_TRUE(crew->CanCrewCombo());
}

// The aim step's cases: where the member stands, its tilt before, the crew-side box, and the tilt
// after one step (degrees in [0, 360), y turned half round when the member stands left of 0).
struct AimCase {
    const char* name;
    Vector3 at;
    float tiltBefore;
    Vector3 boxMin, boxMax;
    float tiltAfter;
};

class CrewAimTest : public CrewTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(CrewAimTest, OneAimStepTiltsAsTheShotLineAndTheBoxSay) {
    const AimCase& c = GetParam();
    EnemyBox(c.boxMin, c.boxMax);
    Crew* crew = Member(c.at);
    Step(1);
    Tilt(*crew, c.tiltBefore);
    crew->UpdatePose();
    // The boxes are placed to about a tenth of a degree.
    EXPECT_NEAR(Tilt(*crew), c.tiltAfter, 0.1);
    EXPECT_EQ(crew->transform()->eulerAngles().y, c.at.x < 0 ? 180 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrewAimTest,
    ::testing::Values(
        // The line still meets the box half a degree more upright.
        AimCase{"RelaxesByHalfADegree", {1, -3, 0}, 10, {-2, 0, 0}, {2, 1, 0}, 9.5f},
        // Half a degree more upright would miss this thin box: the tilt stays.
        AimCase{"KeepsATiltThatRelaxingWouldLose", {1, -3, 0}, 10, {-1, 0, 0}, {0.485f, 0.05f, 0}, 10},
        AimCase{"UprightRelaxesBelowZero", {0, -3, 0}, 0, {-1, 0, 0}, {1, 1, 0}, 359.5f},
        AimCase{"AndComesBackToUpright", {0, -3, 0}, 359.5f, {-1, 0, 0}, {1, 1, 0}, 0},
        // A box at 85 degrees to the left; one at 60 degrees to the right.
        AimCase{"StopsAtSeventy", {1, 0, 0}, 0, {-5, 0.5f, 0}, {-4.95f, 0.55f, 0}, 70},
        AimCase{"StopsAtMinusForty", {1, 0, 0}, 0, {6.2f, 3, 0}, {6.25f, 3.05f, 0}, 320},
        // Facing the other way, the turn to a box 60 degrees to the right is a plus 60 tilt;
        // without bringing the difference into (-180, 180] it would clamp to -40 and turn away.
        AimCase{"MirroredTurnsTheOtherWay", {-1, 0, 0}, 0, {4.196f, 3, 0}, {4.2f, 3.01f, 0}, 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrewTest, TheAimStepAllocatesNothingOnEitherSide) {
    EnemyBox({-1, 0, 0}, {1, 1, 0});
    for (const float x : {1.0f, -1.0f}) {
        SCOPED_TRACE(x);
        Crew* crew = Member({x, -3, 0});
        Step(1);
        EXPECT_EQ(AllocationsDuring([&] {
                      for (int i = 0; i < 100; ++i) {
                          // Off the box every other time, so both the relax and the snap run.
                          Tilt(*crew, i % 2 ? 90.0f : 0.0f);
                          crew->UpdatePose();
                      }
                  }),
                  0u);
    }
}

TEST_F(CrewTest, AfterASnapTheShotPointsAtTheCornerNearestToTheUprightLine) {
    // From (2, -2) the upright line is nearest to the top right corner.
    EnemyBox({-1, 2, 0}, {1, 3, 0});
    Crew* crew = Member({2, -2, 0});
    Step(1);
    crew->UpdatePose();
    const Vector3 toCorner = (Vector3{1, 3, 0} - crew->srtAttack().position).Normalized();
    const Vector3 dir = crew->worldBulletDir();
    EXPECT_NEAR(dir.x, toCorner.x, 1e-3);
    EXPECT_NEAR(dir.y, toCorner.y, 1e-3);
}

}  // namespace
