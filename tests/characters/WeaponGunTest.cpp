// The captain's gun and its pooled bullets against the stage's enemy hit box: the three styles,
// the side bullets' fade, refused hits and reuse from the pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ShipFixture.h"
#include "engine/core/Camera.h"
#include "engine/core/PointerInput.h"
#include "engine/fx/ParticleSystem.h"
#include "framework/zuPrefabFactory.h"
#include "rules/GRCaptain.h"

namespace {
using engine::Vector3;
using shiptest::kFrame;
using zuGame::BulletGun;
using zuGame::GunBulletType;

// Holds the stage still for one shot at a time: the ship's own fire is paused, the enemy gets a
// huge life, and shots start a fixed distance under its hit box. Fire relies on this quiet,
// because it takes whatever bullets are in flight as its own.
class WeaponGunTest : public shiptest::ShipFixture {
protected:
    void SetUp() override {
        ShipFixture::SetUp();
        ship->SetPauseAttack(true);
        // Pausing stops new shots only; those already flying must go first, or Fire would count
        // them.
        ASSERT_TRUE(StepUntil([] { return Bullets().empty(); }));
        zuGame::Enemy* enemy = Enemy();
        ASSERT_NE(enemy, nullptr);
        // A life this large lets a test see it drop without the enemy dying on the way.
        enemy->Initialize(1e12, 1e12, false, false);
        // Points 0 and 2 are opposite corners, so their mean is the centre: corners (-1, 4) and
        // (1, 6) would give (0, 5).
        const auto& c = zuGame::GRStage::enemyColToCaptainPoints();
        target = {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f, zuGame::kCaptainStartPos.z};
        muzzle = target - Vector3{0, 2.0f, 0};
    }
    // Shoots straight up at the box centre; the bullets in flight, the main one first.
    std::vector<BulletGun*> Fire(GunBulletType _type) {
        gun->OnShoot(_type, muzzle, {}, {0, 1, 0});
        std::vector<BulletGun*> shot = Bullets();
        // The search for bullets promises no order, but only the main bullet carries damage.
        // Partitioning on that puts it at index 0 and leaves the side bullets after it.
        std::stable_partition(shot.begin(), shot.end(),
                              [](const BulletGun* b) { return b->attackValue() > 0; });
        return shot;
    }
    static float Heading(const BulletGun* _b) { return _b->transform()->eulerAngles().z; }

    Vector3 target, muzzle;
};

TEST_F(WeaponGunTest, AThreeWayShotCarriesTheDamageInTheMiddleAndFadesItsSidesOnTheHit) {
    // The green of 0.9 is the mark by which the hit effect is recognised at the end.
    gun->bulletColor({0.2f, 0.9f, 0.4f, 1});
    const std::vector<BulletGun*> shot = Fire(GunBulletType::ThreeWay);
    ASSERT_EQ(shot.size(), 3u);
    EXPECT_DOUBLE_EQ(shot[0]->attackValue(), zuGame::GRCaptain::captainAtk(false));
    EXPECT_EQ(shot[1]->attackValue(), 0);
    EXPECT_EQ(shot[2]->attackValue(), 0);
    EXPECT_NEAR(Heading(shot[0]), 0, 1e-3);
    // A turn to the right reads as -10, not 350. Which side bullet comes first is not fixed, hence
    // the min and max.
    EXPECT_NEAR(std::min(Heading(shot[1]), Heading(shot[2])), -10, 1e-3);
    EXPECT_NEAR(std::max(Heading(shot[1]), Heading(shot[2])), 10, 1e-3);
    for (const BulletGun* b : shot) EXPECT_FALSE(b->trailOn());
    // Either side bullet may be the first sub bullet, so this accepts shot[1] or shot[2] and fails
    // on anything else.
    EXPECT_EQ(shot[0]->subBullet(0), shot[1] == shot[0]->subBullet(0) ? shot[1] : shot[2]);

    zuGame::Enemy* enemy = Enemy();
    const double life = enemy->life();
    ASSERT_TRUE(StepUntil([&] { return enemy->life() < life; }, 120));
    EXPECT_FALSE(shot[0]->gameObject()->activeSelf()) << "a landed hit goes back to the pool at once";
    // The side bullets fade wherever they are, then go.
    EXPECT_TRUE(shot[1]->fading());
    EXPECT_TRUE(shot[2]->fading());
    // Seven frames are about 0.117 s, which has to cover the whole fade.
    Step(7, kFrame);
    EXPECT_FALSE(shot[1]->gameObject()->activeSelf());
    EXPECT_FALSE(shot[2]->gameObject()->activeSelf());
    // The hit effect took the bullet's colour.
    bool tinted = false;
    // Matches the start of the name, so a suffix on an instance does not matter.
    for (const engine::ParticleSystem* p : engine::FindObjectsOfType<engine::ParticleSystem>())
        tinted |= p->gameObject()->name().rfind("vfx_hit001", 0) == 0 && p->settings().startColor.g == 0.9f;
    EXPECT_TRUE(tinted);
}

TEST_F(WeaponGunTest, ABulletThatReachesADeadEnemyFadesAndFliesOn) {
    // One point of life and one hit of 1 leave a dead enemy before the shot is fired. Enemy()
    // answers null from then on, so it is not called again.
    Enemy()->Initialize(1, 1, false, false);
    ASSERT_TRUE(Enemy()->OnDamage(1, zuGame::AttackCharacterType::crew));
    const std::vector<BulletGun*> shot = Fire(GunBulletType::Normal);
    ASSERT_EQ(shot.size(), 1u);
    BulletGun* bullet = shot[0];
    ASSERT_TRUE(StepUntil([&] { return bullet->fading(); }, 120));
    const float y = bullet->transform()->position().y;
    Step(2, kFrame);
    EXPECT_GT(bullet->transform()->position().y, y) << "flying on while it fades";
    EXPECT_TRUE(StepUntil([&] { return !bullet->gameObject()->activeSelf(); }, 10));
}

TEST_F(WeaponGunTest, ATrailShotShowsItsTrailAndTheNextNormalShotOfTheSameBulletNone) {
    // at() throws when no bullet was fired, which fails the test instead of reading past the end.
    BulletGun* first = Fire(GunBulletType::Trail).at(0);
    EXPECT_TRUE(first->trailOn());
    ASSERT_TRUE(StepUntil([&] { return !first->gameObject()->activeSelf(); }, 120));
    BulletGun* again = Fire(GunBulletType::Normal).at(0);
    // Only with the same object does the missing trail show that the earlier shot's state was
    // cleared.
    EXPECT_EQ(again, first) << "the pool hands the same bullet out again";
    EXPECT_FALSE(again->trailOn());
    EXPECT_EQ(again->subBullet(0), nullptr);
    EXPECT_FALSE(again->fading());
}

TEST_F(WeaponGunTest, ABulletUnderTheFingerLeavesTheTapToWhatIsBehindIt) {
    BulletGun* bullet = Fire(GunBulletType::Normal).at(0);
    Step(1, kFrame);
    // The tap is placed exactly on the bullet, after a frame has run with it in flight.
    const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(bullet->transform()->position());
    EXPECT_NE(engine->pointerInput().RaycastFront(screen.xy()), bullet->gameObject());
}

// A side bullet that went back to its pool is no longer its old main bullet's: a new shot reusing
// it does not fade when the old main bullet lands.
TEST_F(WeaponGunTest, APooledSideBulletLeavesItsOldMainBullet) {
    const std::vector<BulletGun*> shot = Fire(GunBulletType::ThreeWay);
    ASSERT_EQ(shot.size(), 3u);
    BulletGun* side = shot[0]->subBullet(0);
    ASSERT_NE(side, nullptr);
    // Sends one side bullet back by itself, while its main bullet is still flying.
    zuSystem::zuPrefabFactory::Instance()->Destroy(side->gameObject());
    ASSERT_FALSE(side->gameObject()->activeSelf());
    // Only the slot of the returned bullet is emptied; the other link must stay.
    EXPECT_EQ(shot[0]->subBullet(0), nullptr);
    EXPECT_NE(shot[0]->subBullet(1), nullptr);
}

}  // namespace
