// Coins and batteries on their way to the counters: collected once whatever touches them, lost
// when destroyed on the way, credited silently off screen, and still while the game is paused.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "stage/ItemFixture.h"

namespace {
using itemtest::ItemFixture;
using zuGame::Battery;
using zuGame::GRInventory;
using zuGame::ItemManager;
using zuGame::Mineral;

class FlyingPickUpTest : public ItemFixture {
protected:
    Battery* OneBattery(int amount = 1) {
        ItemManager::CreateEnemyBattery({0, 0, 0}, amount, 1);
        auto batteries = Batteries();
        EXPECT_EQ(batteries.size(), 1u);
        return batteries.empty() ? nullptr : batteries[0];
    }
};

TEST_F(FlyingPickUpTest, AnEnemysCoinsFlyToTheCounterAndReachTheWalletOnce) {
    ItemManager::CreateEnemyMineral({0, 2, 0}, 17, 1, 6, true);
    ASSERT_EQ(Coins().size(), 6u);
    const int frames = StepUntil([&] { return Coins().empty(); });
    ASSERT_GT(frames, 0);
    EXPECT_EQ(GRInventory::mineral(), 17);
    // Every coin arrived at the counter (with its animation), none at the screen's edge.
    EXPECT_EQ(hud.log.Count("OnMineralAnimation()"), 6);
    EXPECT_EQ(manager->emptyMineralList().size(), 15u);
    Step(300);
    EXPECT_EQ(GRInventory::mineral(), 17);
}

TEST_F(FlyingPickUpTest, ACoinTouchingTwoTriggersAtOnceCountsOnce) {
    // A second trigger right over the counter: the coin enters both in one frame.
    engine::GameObject* overlap = Counter("Overlap", itemtest::kMineralCounter);
    ItemManager::CreateEnemyMineral({0, 2, 0}, 4, 1, 4, true);
    ASSERT_GT(StepUntil([&] { return Coins().empty(); }), 0);
    EXPECT_EQ(GRInventory::mineral(), 4);
    EXPECT_EQ(hud.log.Count("OnMineralAnimation()"), 4);
    EXPECT_EQ(manager->emptyMineralList().size(), 15u);

    // A late contact report on a collected coin, or its edge test, changes nothing.
    Mineral* idle = Under<Mineral>(manager->m_mineralParent).front();
    idle->OnTriggerEnter(*overlap->GetComponent<engine::BoxCollider2D>());
    idle->transform()->SetPosition({100, 0, 0});
    Step();
    EXPECT_EQ(GRInventory::mineral(), 4);
    EXPECT_EQ(hud.log.Count("OnMineralAnimation()"), 4);
    EXPECT_EQ(manager->emptyMineralList().size(), 15u);
}

TEST_F(FlyingPickUpTest, DropsOfMoreThanTenCoinsBurstFaster) {
    // Launch speeds: [1.5 x 1.2, maxPower] above ten coins, [0.6, 0.5 x maxPower] otherwise, with
    // maxPower 2 to 3; the two bands do not meet.
    struct Case {
        int coins;
        float low, high;
    };
    for (const Case& c : {Case{11, 1.8f, 3.0f}, Case{7, 0.6f, 1.5f}}) {
        SCOPED_TRACE(c.coins);
        ItemManager::CreateEnemyMineral({0, 0, 0}, c.coins, 1, c.coins, true);
        std::vector<engine::Vector3> before;
        for (auto* coin : Coins()) before.push_back(coin->transform()->position());
        Step();
        // The first frame of the burst moves by dir x step x speed.
        const float since = 1.0f / 60 - 0.41f;
        const float step = 0.2f * (5 * since * since) + 0.01f;
        auto coins = Coins();
        ASSERT_EQ(coins.size(), before.size());
        for (std::size_t i = 0; i < coins.size(); ++i) {
            const engine::Vector3 moved = coins[i]->transform()->position() - before[i];
            const float speed = moved.Magnitude() / (0.3f * step);
            EXPECT_GE(speed, c.low - 1e-3f);
            EXPECT_LE(speed, c.high + 1e-3f);
        }
        ASSERT_GT(StepUntil([&] { return Coins().empty(); }), 0);
    }
}

TEST_F(FlyingPickUpTest, ACoinDestroyedInFlightIsNeverCredited) {
    ItemManager::CreateEnemyMineral({0, 2, 0}, 3, 1, 3, true);
    Step(5);
    auto coins = Coins();
    ASSERT_EQ(coins.size(), 3u);
    engine::Ref<engine::GameObject> gone(coins[0]->gameObject());
    engine::Destroy(coins[0]->gameObject());
    ASSERT_GT(StepUntil([&] { return Coins().empty(); }), 0);
    EXPECT_FALSE(gone);
    EXPECT_EQ(GRInventory::mineral(), 2);
    // The idle list does not hand the destroyed coin out again.
    ItemManager::CreateEnemyMineral({0, 2, 0}, 15, 1, 15, true);
    EXPECT_EQ(Coins().size(), 15u);
}

TEST_F(FlyingPickUpTest, ACoinBurstingPastTheEdgeIsCreditedSilentlyThatFrame) {
    const float xMax = zuSystem::zuAutoDestroyBehaviour::worldRect().xMax;
    ItemManager::CreateEnemyMineral({xMax - 0.31f, 0, 0}, 1, 1, 1, true);
    Mineral* coin = Coins().at(0);
    // Pointing right, a burst of the first frames carries it past the edge.
    coin->Setup(coin->target(), {0.3f, 0, 0});
    coin->transform()->SetPosition({xMax - 0.01f, 0, 0});
    Step();
    ASSERT_EQ(coin->state(), Mineral::State::Auto);
    ASSERT_GE(coin->transform()->position().x, xMax);
    Step();
    EXPECT_EQ(coin->state(), Mineral::State::Invalid);
    EXPECT_EQ(GRInventory::mineral(), 1);
    EXPECT_EQ(hud.log.Count("OnMineralAnimation()"), 0);
}

TEST_F(FlyingPickUpTest, AtTimeScaleZeroPickUpsStandStillAndAreNotCollected) {
    ItemManager::CreateEnemyMineral({0, 2, 0}, 1, 1, 1, true);
    Battery* battery = OneBattery();
    Mineral* coin = Coins().at(0);
    coin->transform()->SetPosition({100, 0, 0});
    const engine::Vector3 batteryAt = battery->transform()->position();
    engine::Time::SetTimeScale(0);
    Step(30);
    EXPECT_EQ(coin->state(), Mineral::State::Auto);
    EXPECT_EQ(battery->transform()->position(), batteryAt);
    EXPECT_EQ(GRInventory::mineral(), 0);
    engine::Time::SetTimeScale(1);
    Step();
    EXPECT_EQ(GRInventory::mineral(), 1);
}

TEST_F(FlyingPickUpTest, ALoopingCoinWaitsThenFliesStraightAtTheCounter) {
    ItemManager::CreateEnemyMineral({0, 0, 0}, 1, 1, 1, false);
    Mineral* coin = Coins().at(0);
    coin->Setup(itemtest::kMineralCounter, {1, 0, 0});
    coin->PlayLoop(0.5f);
    const engine::Vector3 start = coin->transform()->position();
    Step(29);
    EXPECT_EQ(coin->state(), Mineral::State::ForceLoop);
    EXPECT_EQ(coin->transform()->position(), start);
    Step(2);
    ASSERT_EQ(coin->state(), Mineral::State::Out);
    // With the counter's full weight the heading is the direction to the counter.
    Step();
    const engine::Vector3 to = (itemtest::kMineralCounter - start).Normalized();
    EXPECT_NEAR(coin->dir().x, to.x, 1e-4f);
    EXPECT_NEAR(coin->dir().y, to.y, 1e-4f);
}

TEST_F(FlyingPickUpTest, APlayOutCoinBendsFromItsHeadingTowardTheCounter) {
    ItemManager::CreateBonusMineralByWorldPos({0, 0, 0}, 0, 1, 1, true);
    Mineral* coin = Coins().at(0);
    coin->Setup(itemtest::kMineralCounter, {0, -1, 0});
    Step();
    // 85 % of the downward heading, 15 % of the way up to the counter: still heading down.
    EXPECT_LT(coin->dir().y, 0);
    ASSERT_GT(StepUntil([&] { return Coins().empty(); }), 0);
    EXPECT_EQ(GRInventory::mineral(), 1);
}

// The counters keep their place on the screen while the battle view moves: a pick-up flies to where
// its counter stands as it homes in, not where it stood at the drop.
TEST_F(FlyingPickUpTest, APickUpFliesToWhereItsCounterStandsNow) {
    ItemManager::CreateBonusMineralByWorldPos({0, 0, 0}, 0, 1, 1, true);
    ItemManager::CreateBonusBatteryByWorldPos({0, 0, 0}, 0, 1, true);
    Step(3);
    manager->m_mineralTargetObject->transform()->SetPosition({2.5f, 3, 0});
    manager->m_batteryTargetObject->transform()->SetPosition({-2.5f, 3, 0});
    ASSERT_GT(StepUntil([&] { return Coins().empty() && Batteries().empty(); }), 0);
    EXPECT_EQ(GRInventory::mineral(), 1);
    EXPECT_EQ(GRInventory::battery(), 1);
    // Both touched their counter, neither went off the screen.
    EXPECT_EQ(hud.log.Count("OnMineralAnimation()"), 1);
    EXPECT_EQ(hud.log.Count("OnBatteryAnimation()"), 1);
}

TEST_F(FlyingPickUpTest, ABatteryTakesTapsOnlyWhileBobbingAndAddsItsWholeAmount) {
    Battery* battery = OneBattery(55);
    Step();
    TapWorld(battery->transform()->position());
    EXPECT_EQ(battery->state(), Battery::State::In) << "a tap during the burst is ignored";
    Step(30);
    ASSERT_EQ(battery->state(), Battery::State::Loop);
    TapWorld(battery->transform()->position());
    EXPECT_EQ(battery->state(), Battery::State::Out);
    ASSERT_GT(StepUntil([&] { return Batteries().empty(); }), 0);
    EXPECT_EQ(GRInventory::battery(), 55);
    EXPECT_EQ(hud.log.Count("OnBatteryAnimation()"), 1);
}

TEST_F(FlyingPickUpTest, AFingerSweepingOntoABatterySendsItButAHoverDoesNot) {
    Battery* battery = OneBattery();
    Step(40);
    ASSERT_EQ(battery->state(), Battery::State::Loop);
    const engine::Vector2 over = ScreenOf(battery->transform()->position());
    const engine::Vector2 aside = over + engine::Vector2{0, -200};
    // No finger on the screen: the pointer merely passes over.
    engine->pointerInput().PointerMove(aside);
    engine->pointerInput().PointerMove(over);
    Step();
    EXPECT_EQ(battery->state(), Battery::State::Loop);
    engine->pointerInput().PointerMove(aside);
    engine->pointerInput().PointerDown(aside);
    engine->pointerInput().PointerMove(over);
    Step();
    EXPECT_EQ(battery->state(), Battery::State::Out);
    engine->pointerInput().PointerUp(over);
}

TEST_F(FlyingPickUpTest, AnUntouchedBatteryFliesWhenItsLifeRunsOut) {
    Battery* battery = OneBattery();
    // Life 5 +- 1 s.
    Step(3 * 60);
    EXPECT_EQ(battery->state(), Battery::State::Loop);
    ASSERT_GT(StepUntil([&] { return Batteries().empty(); }, 5 * 60), 0);
    EXPECT_EQ(GRInventory::battery(), 1);
}

}  // namespace
