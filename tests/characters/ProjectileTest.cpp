// The crew bullet and the three combo projectiles: who a hit is from, when contacts count, how
// they steer, and that each goes back to its pool.
#include <gtest/gtest.h>

#include <cmath>

#include "ProjectileFixture.h"
#include "characters/projectiles/Steering.h"

namespace {

using engine::Vector3;
using projectiletest::RecordingTarget;
using zuGame::AttackCharacterType;

// Adds nothing to the fixture; it only gives the plain TEST_F cases a suite name of their own
// beside the parameterised suite below. GoogleTest makes a new fixture object and runs SetUp for
// each case, so the templates, the factory and the camera are there before a body starts.
class ProjectileTest : public projectiletest::ProjectileFixture {};

// Every projectile kind, launched upwards at a damage receiver above it, names its source.
struct SourceCase {
    // Serves three ends: the template name given to the factory, the choice of branch in the test
    // body, and the suffix of the test's name. It must therefore be unique in the list and hold no
    // spaces or punctuation beyond underscores.
    const char* name;
    AttackCharacterType source;
};

// Runs the same body once per SourceCase; GetParam() hands over the row.
class ProjectileSourceTest : public projectiletest::ProjectileFixture,
                             public ::testing::WithParamInterface<SourceCase> {};

// Each kind is launched from the origin at a box three units up. The branches differ because the
// launch calls do: the crew bullet takes a direction and a damage, the others a position, two more
// vectors and a damage, and the beam and missile need a Setup as well.
TEST_P(ProjectileSourceTest, AHitCarriesTheDamageAndNamesItsSource) {
    const SourceCase& c = GetParam();
    // The 1 x 1 box spans y 2.5 to 3.5 and a shot's trigger reaches 0.1 from its centre, so the
    // shot starts outside and its contact is raised on entering.
    engine::GameObject* target = Target({0, 3, 0});
    // AimAt steps one frame to get the box's bounds, so it comes before the launch and takes
    // nothing from the shot's own time.
    AimAt(*target);
    // A std::string makes the comparisons below compare text rather than pointers.
    const std::string name = c.name;
    engine::Component* shot = nullptr;
    if (name == "bullet_crew") {
        auto* b = Make<zuGame::BulletCrew>(name);
        // The crew bullet's Shoot has no position argument, so the launch point is set on the
        // transform first.
        b->transform()->SetPosition({0, 0, 0});
        b->Shoot({0, 1, 0}, 42);
        shot = b;
    } else if (name == "bullet_beam") {
        auto* b = Make<zuGame::BulletBeam>(name);
        b->Shoot({0, 0, 0}, {}, {}, 42);
        b->Setup({0, 0, {}}, 1);
        shot = b;
    } else if (name == "bullet_missile") {
        auto* b = Make<zuGame::BulletMissile>(name);
        b->Shoot({0, 0, 0}, {}, {}, 42);
        b->Setup(9, 1.5f, 5);
        shot = b;
    } else {
        auto* b = Make<zuGame::BulletFunnel>(name);
        b->Shoot({0, 0, 0}, {}, {}, 42);
        shot = b;
    }
    ASSERT_NE(shot, nullptr);
    auto* rec = target->GetComponent<RecordingTarget>();
    ASSERT_TRUE(StepUntil([&] { return !rec->hits.empty(); }, 5));
    // Asserted before hits[0] is read; it also catches a shot that struck twice within the frame
    // of contact.
    ASSERT_EQ(rec->hits.size(), 1u);
    EXPECT_EQ(rec->hits[0].first, 42);
    EXPECT_EQ(rec->hits[0].second, c.source);
    EXPECT_TRUE(StepUntil([&] { return Idle(shot); }, 1.1f)) << "back to its pool";
    // Ten more frames after the shot has gone back, so that a late second hit would show in the
    // count.
    Step(10);
    EXPECT_EQ(rec->hits.size(), 1u) << "one contact, one hit";
}

// The last argument names each instance after its template, so a failure shows bullet_beam rather
// than an index.
INSTANTIATE_TEST_SUITE_P(Kinds, ProjectileSourceTest,
                         ::testing::Values(SourceCase{"bullet_crew", AttackCharacterType::crew},
                                           SourceCase{"bullet_beam", AttackCharacterType::crewComb},
                                           SourceCase{"bullet_missile", AttackCharacterType::crewComb},
                                           SourceCase{"bullet_funnel", AttackCharacterType::crewComb}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectileTest, ARefusedCrewBulletFadesForAFifthOfASecondAndANonTargetIsFlownThrough) {
    Target({0, 1, 0}, false);
    engine::GameObject* target = Target({0, 3, 0});
    // The target notes a hit before it answers, so a refused hit still counts as one in `hits`.
    target->GetComponent<RecordingTarget>()->accept = false;
    auto* bullet = Make<zuGame::BulletCrew>("bullet_crew");
    bullet->transform()->SetPosition({0, 0, 0});
    bullet->Shoot({0, 1, 0}, 5);
    ASSERT_TRUE(StepUntil([&] { return bullet->fading(); }, 2));
    // The plain trigger ends at y 1.5 and the target begins at y 2.5, so with the bullet's half
    // size of 0.1 the contact comes at about y 2.4. A bullet stopped by the trigger would still be
    // below 2.
    EXPECT_GT(bullet->transform()->position().y, 2) << "passed the plain trigger at y 1";
    EXPECT_EQ(target->GetComponent<RecordingTarget>()->hits.size(), 1u);
    const float alphaAtStart = bullet->GetComponent<engine::SpriteRenderer>()->color.a;
    // Six steps of 0.02 s are 0.12 s, inside the fade; the five further down bring it to 0.22 s,
    // just past the end.
    Step(6, 0.02f);
    EXPECT_LT(bullet->GetComponent<engine::SpriteRenderer>()->color.a, alphaAtStart);
    EXPECT_FALSE(Idle(bullet)) << "still fading at 0.12 s";
    Step(5, 0.02f);
    EXPECT_TRUE(Idle(bullet)) << "gone once the 0.2 s fade ends";
    EXPECT_EQ(target->GetComponent<RecordingTarget>()->hits.size(), 1u) << "a fading bullet hits nothing";

    // Reused from the pool, it starts opaque and not fading.
    auto* again = Make<zuGame::BulletCrew>("bullet_crew");
    // Getting the same object back matters here: its alpha was lowered by the fade, so the checks
    // below prove that Shoot restores it.
    EXPECT_EQ(again, bullet);
    again->Shoot({1, 0, 0}, 5);
    EXPECT_FALSE(again->fading());
    EXPECT_EQ(again->GetComponent<engine::SpriteRenderer>()->color.a, 1);
}

TEST_F(ProjectileTest, ContactsBeforeArmingPassThroughBeamsAndMissiles) {
    // A target on top of the launch point: the beam arms after 0.1 s, the missile after 0.5 s.
    struct Case {
        const char* name;
        // Seconds until contacts count. It only sizes the wait below: 0.4 s for the beam, 0.8 s
        // for the missile.
        float armTime;
    };
    for (const Case& c : {Case{"bullet_beam", 0.1f}, Case{"bullet_missile", 0.5f}}) {
        SCOPED_TRACE(c.name);
        // The aim point is put far up, so that neither shot is steered at the near target.
        engine::GameObject* far = Target({0, 40, 0});
        AimAt(*far);
        // This box spans -0.2 to 0.2 round the launch point, so the shot's trigger, 0.1 to each
        // side, lies wholly inside it from the start.
        engine::GameObject* near = Target({0, 0, 0}, true, {0.4f, 0.4f});
        auto* rec = near->GetComponent<RecordingTarget>();
        engine::Component* shot;
        if (std::string(c.name) == "bullet_beam") {
            auto* b = Make<zuGame::BulletBeam>(c.name);
            b->Shoot({0, 0, 0}, {}, {}, 1);
            b->Setup({0, 10, {}}, 1);
            shot = b;
        } else {
            auto* b = Make<zuGame::BulletMissile>(c.name);
            b->Shoot({0, 0, 0}, {}, {}, 1);
            b->Setup(0, 0, 5);  // no acceleration: it stays on the near target
            shot = b;
        }
        // One frame is enough to raise the entering contact, and is well short of either arming
        // time.
        Step(1);
        EXPECT_TRUE(rec->hits.empty());
        // The result is dropped on purpose: this is a wait that lasts past the arming time and
        // ends early only if a hit arrives, which the next check then reports.
        StepUntil([&] { return !rec->hits.empty(); }, c.armTime + 0.3f, 0.02f);
        // Contact is only raised on entering: a shot that started inside never enters again.
        EXPECT_TRUE(rec->hits.empty()) << "the contact at launch was ignored";
        EXPECT_FALSE(Idle(shot));
        // Clears the round before the next kind is launched at the same point; the shot goes back
        // through the factory because it came from a pool.
        engine::Destroy(near);
        engine::Destroy(far);
        zuSystem::zuPrefabFactory::Instance()->Destroy(shot->gameObject());
        Step();
    }
}

TEST_F(ProjectileTest, ABeamWithANegativeBlendFliesStraightUntilTheBlendHasGrownToZero) {
    // Up and to the right, so any steering shows as a positive x in the direction.
    engine::GameObject* target = Target({5, 5, 0});
    AimAt(*target);
    auto* beam = Make<zuGame::BulletBeam>("bullet_beam");
    beam->initialSpeed = 0.01f;  // stays near the launch point
    beam->Shoot({0, 0, 0}, {}, {}, 1);
    beam->Setup({-0.03f, 0, {}}, 1);
    // The blend starts growing at 0.33 s, by 0.15 a second: zero after another 0.2 s.
    StepUntil([&] { return beam->lifeTime() >= 0.5f; }, 1, 0.01f);
    // At 0.5 s the blend is -0.03 + 0.15 x 0.17 = -0.0045, still below zero; at 0.6 s it is -0.03
    // + 0.15 x 0.27 = 0.0105. The two checks thus stand on either side of the crossing at 0.53 s.
    EXPECT_LT(beam->coef(), 0);
    EXPECT_NEAR(beam->direction().x, 0, 1e-6) << "still straight up";
    StepUntil([&] { return beam->lifeTime() >= 0.6f; }, 1, 0.01f);
    EXPECT_GT(beam->coef(), 0);
    EXPECT_GT(beam->direction().x, 0) << "bending towards the target";
}

TEST_F(ProjectileTest, AMissileSteersOnlyOnceFastEnoughAndReachesPursuitAtSixPointEightSeconds) {
    engine::GameObject* target = Target({300, 0, 0});  // far to the right, out of reach
    AimAt(*target);
    auto* missile = Make<zuGame::BulletMissile>("bullet_missile");
    missile->Shoot({0, 0, 0}, {}, {}, 1);
    missile->Setup(0, 1.5f, 5);
    // 0.5 x e^(1.5 t) reaches 1 at about 0.46 s.
    StepUntil([&] { return missile->lifeTime() >= 0.44f; }, 1, 0.01f);
    // At 0.44 s the speed is 0.5 x e^0.66, about 0.97, and at 0.5 s it is 0.5 x e^0.75, about
    // 1.06, so the checks bracket the threshold closely.
    EXPECT_LT(missile->speed(), 1);
    // Compared exactly: below the threshold the direction must be untouched, not just nearly
    // straight.
    EXPECT_EQ(missile->direction().x, 0) << "no steering below speed 1";
    StepUntil([&] { return missile->lifeTime() >= 0.5f; }, 1, 0.01f);
    EXPECT_GE(missile->speed(), 1);
    EXPECT_GT(missile->direction().x, 0);
    // From here the pursuit factor is tested just before and just after 6.8 s, in steps of 0.01 s
    // that are finer than the gap.
    StepUntil([&] { return missile->lifeTime() >= 6.7f; }, 7, 0.01f);
    EXPECT_LT(missile->coef(), 1);
    StepUntil([&] { return missile->lifeTime() >= 6.82f; }, 1, 0.01f);
    EXPECT_FLOAT_EQ(missile->coef(), 1);
}

TEST_F(ProjectileTest, BeamsAndMissilesThatTouchNothingEndAtTheirSafetyLifetime) {
    // No hit box: they home in on the fallback point, where nothing stands.
    auto* beam = Make<zuGame::BulletBeam>("bullet_beam");
    beam->Shoot({0, 0, 0}, {}, {}, 1);
    beam->Setup({0.5f, 0, {}}, 1);
    auto* missile = Make<zuGame::BulletMissile>("bullet_missile");
    missile->Shoot({0, 0, 0}, {}, {}, 1);
    missile->Setup(0, 1.5f, 5);
    // Both shots were launched in the same frame, so the beam's clock serves for the two. The wait
    // ends 0.1 s before the limit and four steps of 0.05 s then cross it. The 11 s bound has to
    // stay above that point, or the wait would stop too soon.
    StepUntil([&] { return beam->lifeTime() >= zuGame::BulletBeam::kSafetyLifeTime - 0.1f; }, 11, 0.05f);
    EXPECT_FALSE(Idle(beam));
    EXPECT_FALSE(Idle(missile));
    Step(4, 0.05f);
    EXPECT_TRUE(Idle(beam));
    EXPECT_TRUE(Idle(missile));
}

TEST_F(ProjectileTest, ADroneBulletGrazingAPlainTriggerVanishesAndGoesBackAfterFifteenHundredths) {
    Target({0, 1, 0}, false);
    auto* bullet = Make<zuGame::BulletFunnel>("bullet_funnel");
    // The second argument is the launch angle: -90 about z turns the up axis to the right, which
    // gives an x velocity of 5 although the direction passed points up.
    bullet->Shoot({0, 0, 0}, {0, 0, -90}, {0, 1, 0}, 3);
    EXPECT_NEAR(bullet->velocity().x, 5, 1e-4) << "flies along its own up axis, not the direction given";
    // Relaunched with no turn, it flies up into the trigger although the direction passed points
    // right. At speed 5 it covers the 0.4 units to contact in about 0.08 s.
    bullet->Shoot({0, 0, 0}, {}, {1, 0, 0}, 3);
    ASSERT_TRUE(StepUntil([&] { return !bullet->inFlight(); }, 1, 0.01f));
    EXPECT_FALSE(bullet->GetComponent<engine::SpriteRenderer>()->enabled()) << "hidden at contact";
    EXPECT_FALSE(bullet->GetComponent<engine::BoxCollider2D>()->enabled()) << "physics off";
    // 14 steps make 0.14 s and the two after them 0.16 s, on either side of the 0.15 s delay.
    Step(14, 0.01f);
    EXPECT_FALSE(Idle(bullet));
    Step(2, 0.01f);
    EXPECT_TRUE(Idle(bullet));
    // Relaunched, it is shown and can touch again.
    auto* again = Make<zuGame::BulletFunnel>("bullet_funnel");
    // Starts at y -3, clear of the trigger that is still standing at y 1.
    again->Shoot({0, -3, 0}, {}, {}, 3);
    EXPECT_TRUE(again->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_TRUE(again->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_TRUE(again->inFlight());
}

TEST_F(ProjectileTest, AnglesOfDirectionsGrowCounterclockwiseFromUp) {
    using zuGame::steering::AngleOf;
    EXPECT_FLOAT_EQ(AngleOf({0, 1, 0}), 0);
    EXPECT_FLOAT_EQ(AngleOf({-1, 0, 0}), 90);
    EXPECT_FLOAT_EQ(AngleOf({0, -1, 0}), 180);
    // Angles run from 0 up towards 360, so right is 270 and not -90.
    EXPECT_FLOAT_EQ(AngleOf({1, 0, 0}), 270);
    // A zero direction has no angle; the answer is fixed at 0.
    EXPECT_FLOAT_EQ(AngleOf({0, 0, 0}), 0);
    // -310 + 360 = 50. The wrapped range leaves out -180 and includes 180, so both half turns
    // below come out as 180.
    EXPECT_FLOAT_EQ(zuGame::steering::WrapSigned(-310), 50);
    EXPECT_FLOAT_EQ(zuGame::steering::WrapSigned(180), 180);
    EXPECT_FLOAT_EQ(zuGame::steering::WrapSigned(-180), 180);
}

// A steered object turns to a world angle through any parent turn, keeping its own x and y angles
// (a half turn about y mirrors it, and must survive the steering).
TEST_F(ProjectileTest, ATurnReachesTheWorldAngleUnderAnyParentAndKeepsTheObjectsOwnXAndY) {
    struct Case {
        float parentZ;
        Vector3 own;
        float worldZ;
    };
    // The rows cover an unturned parent, a child with a half turn about y, and a child tilted
    // about x, with parent turns of both signs.
    const Case cases[] = {
        {0, {0, 0, 10}, 270},
        {35, {0, 180, 10}, 90},
        {-120, {15, 0, 200}, 5},
    };
    for (const Case& c : cases) {
        engine::GameObject* parent = engine::GameObject::Create("turned parent");
        parent->transform()->SetEulerAngles({0, 0, c.parentZ});
        engine::GameObject* child = engine::GameObject::Create("steered");
        child->transform()->SetParent(parent->transform(), false);
        // Set after the parenting, so these angles are relative to the turned parent.
        child->transform()->SetLocalEulerAngles(c.own);
        zuGame::steering::TurnTo(*child->transform(), c.worldZ);
        const Vector3 world = child->transform()->eulerAngles();
        EXPECT_NEAR(world.z, c.worldZ, 1e-3f) << "parent turned " << c.parentZ;
        // x and y are compared exactly, while z is allowed a small error from the turn.
        EXPECT_EQ(world.x, c.own.x) << "parent turned " << c.parentZ;
        EXPECT_EQ(world.y, c.own.y) << "parent turned " << c.parentZ;
        engine::DestroyImmediate(parent);
    }
}

}  // namespace
