// The item manager: how amounts become objects, where they are placed, the idle lists, the pause
// and the warp.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "stage/ItemFixture.h"

namespace {
using itemtest::ItemFixture;
using zuGame::ItemManager;

// Row k points k x 10 degrees round the circle, in radians: row 35 is 350 degrees, or 6.108652.
TEST(ItemManagerTable, ScattersAlongThirtySixDirectionsWithTheirSpeeds) {
    const auto& rows = ItemManager::angleDatas();
    struct Row {
        int k;
        float maxPower;
    };
    // A sample of rows that includes places where maxPower changes between neighbours, such as 3
    // to 4 and 10 to 11, so a table shifted by one row fails.
    for (const Row& r : {Row{0, 2.0f}, Row{3, 2.0f}, Row{4, 3.0f}, Row{9, 2.5f}, Row{10, 2.5f}, Row{11, 3.0f},
                         Row{18, 3.0f}, Row{27, 2.0f}, Row{29, 3.0f}, Row{35, 2.0f}}) {
        SCOPED_TRACE(r.k);
        const auto& row = rows[static_cast<std::size_t>(r.k)];
        EXPECT_FLOAT_EQ(row.angle, static_cast<float>(r.k * M_PI / 18));
        EXPECT_EQ(row.maxPower, r.maxPower);
        EXPECT_EQ(row.minPower, 1.2f);
    }
    EXPECT_FLOAT_EQ(rows[35].angle, 6.108652f);
}

// What one drop hands out, object by object, in the order the objects were taken.
struct SplitCase {
    // Also becomes the name of the generated test, so it must be unique in the list and made of
    // characters that are valid in a test name.
    std::string name;
    std::string kind;  // "enemyCoins", "bonusCoins", "enemyBatteries", "bonusBatteries"
    double amount;
    int perCoin;  // enemy coins
    int count;    // most coins, coin count or object count
    // The expected amount of each object. The values add up to the whole amount, except where a
    // fraction is rounded away or no object is made.
    std::vector<double> amounts;
};

// Each case runs on a fresh manager with 15 idle coins, so no earlier drop affects the order in
// which objects are taken.
class ItemSplitTest : public ItemFixture, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(ItemSplitTest, AmountsAddUpWithTheRemainderOnTheLastObject) {
    const SplitCase& c = GetParam();
    const engine::Vector3 at{0, 2, 0};
    std::vector<double> got;
    if (c.kind == "enemyCoins" || c.kind == "bonusCoins") {
        if (c.kind == "enemyCoins")
            ItemManager::CreateEnemyMineral(at, c.amount, c.perCoin, c.count, true);
        else
            ItemManager::CreateBonusMineralByWorldPos(at, 0.5f, c.amount, c.count, false);
        // Read before any frame runs, while every coin of the drop is still in play. A fresh
        // manager hands out its idle coins oldest first, so the order of the children is also the
        // order of the split.
        for (auto* coin : Coins()) got.push_back(coin->mineral());
    } else {
        if (c.kind == "enemyBatteries")
            ItemManager::CreateEnemyBattery(at, static_cast<int>(c.amount), c.count);
        else
            ItemManager::CreateBonusBatteryByWorldPos(at, 0.5f, static_cast<int>(c.amount), false);
        for (auto* battery : Batteries()) got.push_back(battery->battery());
    }
    // Compares order as well as values, so a remainder placed on any object but the last fails.
    EXPECT_EQ(got, c.amounts);
}

// Every object but the last gets the rounded share, and the last gets what is left. Eleven in
// seven coins: 11 / 7 rounds to 2, six coins take 12, and the last holds -1 so that the total is
// still 11. A reward of 100 in eight: 12.5 rounds to 12, seven coins take 84, and the last holds
// 16. Reward batteries stop at ten objects: for 25, nine hold 1 and the last 16; for 100, nine
// hold 5 and the last 55.
INSTANTIATE_TEST_SUITE_P(
    Drops, ItemSplitTest,
    ::testing::Values(
        // Half to even: round(2.5) = 2, round(3.5) = 4.
        SplitCase{"TenInFourCoins", "enemyCoins", 10, 1, 4, {2, 2, 2, 4}},
        SplitCase{"SevenInTwoCoins", "enemyCoins", 7, 1, 2, {4, 3}},
        SplitCase{"ElevenInSevenCoinsEndsNegative", "enemyCoins", 11, 1, 7, {2, 2, 2, 2, 2, 2, -1}},
        SplitCase{"FewerMineralsThanCoins", "enemyCoins", 3, 1, 6, {1, 1, 1}},
        SplitCase{"BelowAHalfStillMakesACoin", "enemyCoins", 0.4, 1, 6, {0}},
        // At least one coin, each worth at least 1.
        SplitCase{"NoCoinsAllowedMakesOne", "enemyCoins", 5, 1, 0, {5}},
        SplitCase{"ZeroPerCoinCountsAsOne", "enemyCoins", 3, 0, 6, {1, 1, 1}},
        SplitCase{"ThreeRewardMineralsMakeOneCoin", "bonusCoins", 3, 0, 0, {3}},
        SplitCase{"RewardOfHundredInUpToEight", "bonusCoins", 100, 0, 0, {12, 12, 12, 12, 12, 12, 12, 16}},
        SplitCase{"RewardWithACoinCount", "bonusCoins", 100, 0, 3, {33, 33, 34}},
        SplitCase{"RewardWithANegativeCoinCountMakesNone", "bonusCoins", 100, 0, -1, {}},
        SplitCase{"ThreeBatteriesOneEach", "enemyBatteries", 3, 0, -1, {1, 1, 1}},
        SplitCase{"TenBatteriesInThree", "enemyBatteries", 10, 0, 3, {3, 3, 4}},
        SplitCase{"NoBatteries", "enemyBatteries", 0, 0, -1, {}},
        SplitCase{"FiveRewardBatteries", "bonusBatteries", 5, 0, 0, {1, 1, 1, 1, 1}},
        SplitCase{"FifteenRewardBatteries", "bonusBatteries", 15, 0, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 6}},
        SplitCase{"TwentyFiveRewardBatteries", "bonusBatteries", 25, 0, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 16}},
        SplitCase{"HundredRewardBatteries", "bonusBatteries", 100, 0, 0, {5, 5, 5, 5, 5, 5, 5, 5, 5, 55}},
        SplitCase{"NoRewardBatteries", "bonusBatteries", 0, 0, 0, {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ItemFixture, NonFiniteMineralsAreRefused) {
    // Neither value can be split into coins. Both ways of making coins must turn them away before
    // taking anything from the idle list, which is why its size is checked as well.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        ItemManager::CreateEnemyMineral({0, 0, 0}, bad, 1, 6, true);
        ItemManager::CreateBonusMineralByWorldPos({0, 0, 0}, 1, bad, 0, true);
    }
    EXPECT_TRUE(Coins().empty());
    EXPECT_EQ(manager->emptyMineralList().size(), 15u);
}

TEST_F(ItemFixture, DropsArePlacedAroundThePositionAndTapItemsOfTwoKindsAtZeroDepth) {
    // The depth of 90 is far from zero, so the checks below can tell a kept depth from one that
    // was reset: coins and skill points keep it, memories and modules go to 0.
    const engine::Vector3 at{0.5f, 2, 90};
    ItemManager::CreateEnemyMineral(at, 6, 1, 6, true);
    ItemManager::CreateEnemyBattery(at, 2, -1);
    ItemManager::CreateEnemySkillPoint(at, 2);
    ItemManager::CreateEnemyMemory(at);
    zuGame::Module* module = ItemManager::CreateEnemyModule(at);
    ASSERT_NE(module, nullptr);
    auto skillPoints = InPlay<zuGame::SkillPoint>(manager->m_presentParent);
    ASSERT_EQ(skillPoints.size(), 2u);
    auto memories = InPlay<zuGame::Memory>(manager->m_presentParent);
    ASSERT_EQ(memories.size(), 1u);
    // Measures in the plane only, because some of the items change depth.
    auto distance = [](engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); };
    for (auto* coin : Coins()) {
        EXPECT_NEAR(distance(coin->transform()->position(), at), 0.3f, 1e-5f);
        EXPECT_EQ(coin->transform()->position().z, 90);
        // The heading has the same length as the offset from the drop point, 0.3, and is not a
        // unit vector. Code that works out a speed from a coin's movement has to divide by that
        // length.
        EXPECT_NEAR(coin->dir().Magnitude(), 0.3f, 1e-5f);
        EXPECT_EQ(coin->target(), itemtest::kMineralCounter);
        EXPECT_EQ(coin->state(), zuGame::Mineral::State::Auto);
    }
    for (auto* battery : Batteries()) EXPECT_EQ(battery->target(), itemtest::kBatteryCounter);
    EXPECT_EQ(skillPoints[0]->transform()->position().z, 90);
    EXPECT_EQ(memories[0]->transform()->position().z, 0);
    EXPECT_EQ(module->transform()->position().z, 0);
    EXPECT_NEAR(distance(module->transform()->position(), at), 0.3f, 1e-5f);
}

TEST_F(ItemFixture, CollectedObjectsAreReusedOldestFirst) {
    EXPECT_EQ(manager->emptyMineralList().size(), 15u);
    EXPECT_TRUE(manager->emptyBatteryList().empty());
    // The share 20 / 18 rounds to 1, so 17 coins hold 1 and the last holds 3. Eighteen coins are
    // more than the 15 idle ones, which forces the manager to make new ones.
    ItemManager::CreateEnemyMineral({0, 0, 0}, 20, 1, 18, true);
    // 15 made in advance, 3 more made now.
    EXPECT_EQ(Under<zuGame::Mineral>(manager->m_mineralParent).size(), 18u);
    EXPECT_TRUE(manager->emptyMineralList().empty());
    ASSERT_GT(StepUntil([&] { return Coins().empty(); }), 0);
    // The coins made on demand join the idle list too, so it grows to the largest number in play
    // and isn't cut back to 15.
    EXPECT_EQ(manager->emptyMineralList().size(), 18u);

    // Giving an object back twice keeps one entry.
    engine::GameObject* first = manager->emptyMineralList().front().get();
    // This coin is already idle. A second entry would let two later drops take the same object.
    ItemManager::DestroyMineral(first);
    ItemManager::DestroyMineral(nullptr);
    EXPECT_EQ(manager->emptyMineralList().size(), 18u);
    ItemManager::CreateEnemyMineral({0, 0, 0}, 1, 1, 1, true);
    ASSERT_EQ(Coins().size(), 1u);
    // The front of the list is taken first, and the unchanged child count below shows that nothing
    // new was made for this drop.
    EXPECT_EQ(Coins()[0]->gameObject(), first);
    EXPECT_EQ(Under<zuGame::Mineral>(manager->m_mineralParent).size(), 18u);
    // A collected coin rests until it is played again; then it flies and pays like a new one.
    const double before = zuGame::GRInventory::mineral();
    ASSERT_GT(StepUntil([&] { return Coins().empty(); }), 0);
    // Measured from the balance before, because the first drop has already paid its 20.
    EXPECT_EQ(zuGame::GRInventory::mineral(), before + 1);
}

TEST_F(ItemFixture, WhilePausedNothingIsMadeOrTaken) {
    ItemManager::OnPause();
    EXPECT_TRUE(ItemManager::IsPause());
    ItemManager::CreateEnemyMineral({0, 0, 0}, 10, 1, 6, true);
    ItemManager::CreateBonusMineralByWorldPos({0, 0, 0}, 1, 10, 0, true);
    ItemManager::CreateEnemyBattery({0, 0, 0}, 3, -1);
    ItemManager::CreateBonusBatteryByWorldPos({0, 0, 0}, 1, 3, true);
    ItemManager::CreateEnemySkillPoint({0, 0, 0}, 1);
    ItemManager::CreateEnemyMemory({0, 0, 0});
    EXPECT_EQ(ItemManager::CreateEnemyModule({0, 0, 0}), nullptr);
    // An unchanged idle list shows that no coin was taken, and the child counts below show that no
    // object was made under any of the three parents.
    EXPECT_EQ(manager->emptyMineralList().size(), 15u);
    EXPECT_EQ(Under<zuGame::Mineral>(manager->m_mineralParent).size(), 15u);
    EXPECT_EQ(manager->m_batteryParent->transform()->childCount(), 0);
    EXPECT_EQ(manager->m_presentParent->transform()->childCount(), 0);

    ItemManager::OnResume();
    // The same call returned null during the pause, so a module here shows that the resume lifted
    // it.
    EXPECT_NE(ItemManager::CreateEnemyModule({0, 0, 0}), nullptr);
}

// Coins and batteries still flying are the player's; the tap item waiting for its tap is not.
TEST_F(ItemFixture, AWarpCreditsWhatIsInFlightOnceDestroysEveryPickUpAndMakesFifteenCoins) {
    // The share 30 / 18 rounds to 2, so 17 coins hold 34 and the last holds -4. The balance comes
    // to exactly 30 only if the warp credits every coin, the negative one included.
    ItemManager::CreateEnemyMineral({0, 2, 0}, 30, 1, 18, true);
    ItemManager::CreateEnemyBattery({0, 2, 0}, 3, -1);
    ItemManager::CreateEnemySkillPoint({0, 2, 0}, 1);
    Step(5);
    // Held as Ref, which tests false once its object is destroyed. A plain pointer could not be
    // checked safely after the warp.
    std::vector<engine::Ref<engine::GameObject>> before;
    for (auto* parent : {&manager->m_mineralParent, &manager->m_batteryParent, &manager->m_presentParent})
        for (engine::Transform* child : (*parent)->transform()->children())
            before.emplace_back(child->gameObject());
    // The lists and balances are checked with no step in between, so the handler has to credit,
    // clear and refill within the event call.
    zuGame::GameEvents::beginWarpEvent.Invoke();
    EXPECT_EQ(manager->emptyMineralList().size(), 15u);
    EXPECT_TRUE(manager->emptyBatteryList().empty());
    EXPECT_TRUE(manager->emptySkillPointList().empty());
    EXPECT_TRUE(manager->emptyMemoryList().empty());
    EXPECT_TRUE(manager->emptyModuleList().empty());
    EXPECT_EQ(zuGame::GRInventory::mineral(), 30);
    EXPECT_EQ(zuGame::GRInventory::battery(), 3);
    // Ten seconds of frames, long enough for a pick-up that survived the warp to reach its counter
    // and pay a second time. The balances below must not have moved.
    Step(600);
    for (const auto& old : before) EXPECT_FALSE(old);
    EXPECT_EQ(zuGame::GRInventory::mineral(), 30);
    EXPECT_EQ(zuGame::GRInventory::battery(), 3);
    // The skill point was waiting for its tap, so the warp destroys it without credit.
    EXPECT_EQ(zuGame::GRInventory::skillPoint(), 0);
    // Just the new coins remain under the parent; the 18 old ones are gone from it.
    EXPECT_EQ(manager->m_mineralParent->transform()->childCount(), 15);
}

TEST_F(ItemFixture, WithoutAnInstanceEveryOperationDoesNothing) {
    // Destroyed at once, not at a later step, because the next line already expects no instance.
    engine::DestroyImmediate(manager->gameObject());
    EXPECT_EQ(ItemManager::instance(), nullptr);
    ItemManager::CreateEnemyMineral({0, 0, 0}, 10, 1, 6, true);
    EXPECT_EQ(ItemManager::CreateEnemyModule({0, 0, 0}), nullptr);
    // An object the manager never made, handed back when there is no idle list to take it. The
    // frame after it must also run without a manager.
    ItemManager::DestroyMineral(engine::GameObject::Create("stray"));
    Step();
}

}  // namespace
