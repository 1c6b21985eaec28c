// UFOs: the spawn interval, the present rolls, the tap with its free present or video offer (paid
// once for a finished video, never for a skipped or failed one), pausing and the mothership strike.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "CaseName.h"
#include "ScratchDir.h"
#include "data/CaptainCommandDef.h"
#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/device/ScopedEnvironment.h"
#include "engine/physics/BoxCollider2D.h"
#include "framework/zuAdService.h"
#include "framework/zuEvent.h"
#include "framework/zuPrefabFactory.h"
#include "framework/zuSafeAreaScreen.h"
#include "rules/GRCaptain.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "rules/RulesFixture.h"
#include "rules/save/SDCaptain.h"
#include "stage/Enemy.h"
#include "stage/UFO.h"
#include "stage/UFOManager.h"

namespace {
using engine::GameObject;
using zuGame::GRCaptain;
using zuGame::GRPlaylog;
using zuGame::GRStage;
using zuGame::UFO;
using zuGame::UFOManager;
using RewardType = UFOManager::RewardType;
using zuSystem::zuAdService;

// These tests run the UFO spawner, its reward rolls and tapped UFOs in simulated frames, with the
// video service steered by environment variables and the results read from the fixture's drop,
// menu and HUD logs. SetUp prepares the prefab, the save data and the ads before MakeManager
// activates the manager. SpawnOne then runs the timer out, SeedRolls fixes the shared generator
// and Tap delivers the touch, in that order. A tap leads to a free present or to a video offer,
// and afterwards the UFO flies out and frees the spawner. The roll and weight functions are also
// called directly with chosen numbers.
constexpr float kFrame = 0.05f;

// The unit in which mineral presents are measured. The fixed life roll makes it repeatable, so a
// drop can be divided by it or compared with a multiple of it without knowing the table values.
double EnemyMineral() {
    return GRStage::ComputeEnemyMineral(GRStage::MineralBonus::With, GRStage::LifeRoll::Fixed);
}

// Seeds the shared generator so that the tap's first two rolls (0 to 99) satisfy `wanted`.
void SeedRolls(const std::function<bool(int, int)>& wanted) {
    // Tries seeds in turn and draws two rolls from each. On a match the same seed is set again,
    // because the trial has used up the very rolls the tap needs. Call this directly before the
    // tap: any other draw in between would shift the sequence.
    for (std::uint32_t seed = 1; seed < 100000; ++seed) {
        engine::Random::InitState(seed);
        const int first = engine::Random::RangeInclusive(0, 99);
        const int second = engine::Random::RangeInclusive(0, 99);
        if (wanted(first, second)) {
            engine::Random::InitState(seed);
            return;
        }
    }
    // FAIL leaves only this function; the calling test carries on with the last seed tried.
    FAIL() << "no seed gives the wanted rolls";
}

class UFOManagerTest : public rulestest::RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        env.Set("HALVORA_AD_READY_DELAY", "0");
        // Half a second is ten frames of kFrame. The video offer test depends on this: it looks
        // once after 5 frames, while the video runs, and again after 10 more, when it is over.
        env.Set("HALVORA_AD_VIDEO_SECONDS", "0.5");
        env.Set("HALVORA_AD_OUTCOME", "finished");
        env.Unset("HALVORA_AD_SUPPORTED");
        zuSystem::zuSafeAreaScreen::m_worldMin = {-3.75f, -6.67f, 0};
        zuSystem::zuSafeAreaScreen::m_worldMax = {3.75f, 6.67f, 0};
        engine::Resources::RegisterTemplate(UFOManager::s_prefabNameUFO, [](GameObject& root) {
            root.AddComponent<engine::SkeletonAnimation>()->SetSkeleton("ufo_main");
            root.AddComponent<engine::BoxCollider2D>()->SetSize({1.6f, 0.8f});
            auto* ufo = root.AddComponent<UFO>();
            ufo->m_viewportMoveRangeMin = {0.1f, 0.6f, 0};
            ufo->m_viewportMoveRangeMax = {0.9f, 0.8f, 0};
        });
        GameObject* factory = GameObject::Create("Factory");
        // The object stays inactive while its list is filled, so the factory first becomes active
        // with the UFO entry in place.
        factory->SetActive(false);
        factory->transform()->SetParent(GameObject::Find("zuGlobalReferences")->transform(), false);
        factory->AddComponent<zuSystem::zuPrefabFactory>()->prefabDataList.push_back(
            {engine::Resources::Load<engine::ObjectTemplate>(UFOManager::s_prefabNameUFO), true, 1});
        factory->SetActive(true);

        // A prepared game: the UFO tutorial done, full energy, minerals to spare, a battery
        // gained five minutes ago.
        GRPlaylog::doneUFOTap(true);
        GRPlaylog::lastGameTime(CurrentTime());
        captain.Load();
        captain.PostLoad();
        GRCaptain::FullRecoveryEnergy();
        zuGame::GRInventory::SetMineral(1e12);
        // Full energy, plenty of minerals and a battery five minutes old give the video weights
        // 50, 50 and 0. With no declines counted, a second roll of 0 to 49 is therefore a mineral
        // boost and 50 to 99 a battery, which is what the seeded tests rely on.
        GRPlaylog::getBatteryTime(CurrentTime() - engine::TimeSpan::FromMinutes(5));
        GRStage::stageNo(1);
        GRStage::enemyNo(1);

        GameObject* ads = GameObject::Create("Ads");
        ads->SetActive(false);
        ads->AddComponent<zuAdService>()->m_androidGameID = "1234";
        ads->SetActive(true);
    }

    UFOManager* MakeManager() {
        GameObject* go = GameObject::Create("UFOManager");
        GameObject* ship = GameObject::Create("MotherShip");
        ship->transform()->SetParent(go->transform(), false);
        auto* animation = ship->AddComponent<engine::SkeletonAnimation>();
        animation->SetSkeleton("mother_ship");
        // Switched off until the mothership's animation is assigned, so the manager never becomes
        // active without it.
        go->SetActive(false);
        manager = go->AddComponent<UFOManager>();
        manager->m_aniMotherShip = animation;
        go->SetActive(true);
        Step(1, kFrame);
        return manager;
    }
    // Runs the spawn timer out (whole seconds) until a UFO is on its way.
    UFO* SpawnOne() {
        // The longest interval is 300 s, so 400 steps of one second are enough, and the limit ends
        // the loop if no UFO comes. A UFO still out ends it at once and is returned again, so a
        // test that wants a new one must first let the old one leave.
        for (int s = 0; s < 400 && !manager->spawnUFO(); ++s) Step(1, 1.0f);
        EXPECT_TRUE(manager->spawnUFO());
        Step(2, kFrame);
        return manager->instanceUFO();
    }
    // Calls the handler directly with blank event data, so neither the camera nor the collider
    // decides whether the tap lands.
    static void Tap(UFO& ufo) {
        engine::PointerEventData data;
        ufo.OnPointerDown(data);
    }
    int Presents() const { return GRPlaylog::recieveUFOPresentNum(); }

    ScopedEnvironment env;
    zuGame::SDCaptain captain;
    UFOManager* manager = nullptr;
};

// ---- rolls ----

TEST_F(UFOManagerTest, SpawnIntervalIsTheMinimumPlusWholeTenSecondSteps) {
    MakeManager();
    std::set<float> seen;
    for (int i = 0; i < 2000; ++i) {
        manager->UpdateSpawnTimer();
        seen.insert(manager->spawnTimer());
    }
    // 120, 130 and so on up to 300 makes (300 - 120) / 10 + 1 = 19 values. With 2000 draws it is
    // practically certain that each of them turns up, and the ordered set gives the smallest and
    // largest at its ends.
    EXPECT_EQ(seen.size(), 19u);
    for (const float t : seen) EXPECT_EQ(static_cast<int>(t - 120) % 10, 0) << t;
    EXPECT_EQ(*seen.begin(), 120);
    EXPECT_EQ(*seen.rbegin(), 300);

    // A range narrower than one step always gives the minimum.
    ScratchDir scratch;
    nlohmann::json rows =
        nlohmann::json::parse(std::ifstream(HALVORA_SOURCE_DIR "/assets/tables/GDCommon.json"));
    for (auto& row : rows)
        if (row["Name"] == "UFOSpawnMaxSecond") row["Value"] = 125;
    // The stream is a temporary, closed at the end of this statement, so the whole table is on
    // disk before Load reads it.
    std::ofstream(scratch.path() / "GDCommon.json") << rows.dump();
    auto common = std::make_shared<zuGame::GDCommon>();
    common->Load((scratch.path() / "GDCommon.json").string());
    // Replaces the shared table with one whose range is 120 to 125. Five seconds hold no whole
    // step of ten, so the minimum is the only result left.
    zuGame::GamedataManager::Instance()->m_gdCommon = common;
    for (int i = 0; i < 50; ++i) {
        manager->UpdateSpawnTimer();
        ASSERT_EQ(manager->spawnTimer(), 120);
    }
}

struct FreeCase {
    const char* description;
    bool boss;
    bool guideMemory;
    bool tapFever;
    int r;
    RewardType expected;
};

class UFOFreeReward : public UFOManagerTest, public ::testing::WithParamInterface<FreeCase> {};

TEST_P(UFOFreeReward, FollowsTheFirstConditionThatHolds) {
    const FreeCase& c = GetParam();
    // One past the stage's enemy count is what makes the boss due.
    if (c.boss) GRStage::enemyNo(GRStage::ComputeEnemyNum(1) + 1);
    GRPlaylog::doneGuideMemory(c.guideMemory);
    GRStage::tapFever(c.tapFever);
    EXPECT_EQ(UFOManager::RollFreeReward(c.r), c.expected);
}

// The rows sit on both sides of each limit. With the boss due, 39 gives minerals and 40 the
// strike. With the memory guide done, 64 gives the strike and 65 tap fever. While a fever runs no
// second one is given: 69 is minerals and 99 the strike.
INSTANTIATE_TEST_SUITE_P(
    Rolls, UFOFreeReward,
    ::testing::Values(FreeCase{"boss due, low roll", true, true, false, 39, RewardType::Mineral},
                      FreeCase{"boss due, 40", true, true, false, 40, RewardType::MotherShipAttack},
                      FreeCase{"boss due, 99", true, false, false, 99, RewardType::MotherShipAttack},
                      FreeCase{"guide done, 64", false, true, false, 64, RewardType::MotherShipAttack},
                      FreeCase{"guide done, 65", false, true, false, 65, RewardType::TapFever},
                      FreeCase{"guide done, 99", false, true, false, 99, RewardType::TapFever},
                      FreeCase{"fever running, 99", false, true, true, 99, RewardType::MotherShipAttack},
                      FreeCase{"fever running, 69", false, true, true, 69, RewardType::Mineral},
                      FreeCase{"guide not done, 70", false, false, false, 70, RewardType::MotherShipAttack}),
    [](const auto& info) { return CaseName(info.param.description); });

struct WeightCase {
    const char* description;
    float energyShare;  // of the maximum
    bool poor;
    double batteryMinutesAgo;
    int cancels;
    UFOManager::VideoRewardWeights expected;
};

class UFOVideoWeights : public UFOManagerTest, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(UFOVideoWeights, FollowEnergyMineralsBatteryTimeAndDeclines) {
    const WeightCase& c = GetParam();
    // The share is applied to the current maximum, so the cases hold whatever the captain's level
    // makes of it.
    GRCaptain::energy(GRCaptain::maxEnergy() * c.energyShare);
    zuGame::GRInventory::SetMineral(c.poor ? 0 : 1e12);
    GRPlaylog::getBatteryTime(CurrentTime() - engine::TimeSpan::FromMinutes(c.batteryMinutesAgo));
    const UFOManager::VideoRewardWeights w = UFOManager::ComputeVideoRewardWeights(c.cancels);
    EXPECT_EQ(w.mineralBoost, c.expected.mineralBoost);
    EXPECT_EQ(w.battery, c.expected.battery);
    EXPECT_EQ(w.energy, c.expected.energy);
}

// Starting from 50, 50, 0: energy at 0.4 of the maximum moves 20 from each of the first two to
// energy, and at 0.2 they drop to 10 each with energy at 100. A battery 80 minutes old then moves
// 30 from boost to battery, giving -20 and 40, while one 65 minutes old does not. Having no
// minerals adds 20 to both. Three declines move 15 from battery to boost, and five move 20.
INSTANTIATE_TEST_SUITE_P(
    Weights, UFOVideoWeights,
    ::testing::Values(WeightCase{"full energy", 1, false, 5, 0, {50, 50, 0}},
                      WeightCase{"low energy, battery 1h20 ago", 0.2f, false, 80, 0, {-20, 40, 100}},
                      WeightCase{"low energy, battery 1h05 ago", 0.2f, false, 65, 0, {10, 10, 100}},
                      WeightCase{"half energy", 0.4f, false, 5, 0, {30, 30, 40}},
                      WeightCase{"poor", 1, true, 5, 0, {70, 70, 0}},
                      WeightCase{"three declines", 1, false, 5, 3, {65, 35, 0}},
                      WeightCase{"five declines", 1, false, 5, 5, {70, 30, 0}}),
    [](const auto& info) { return CaseName(info.param.description); });

TEST_F(UFOManagerTest, VideoRollTakesTheWeightsAsWrittenNegativeOnesToo) {
    const UFOManager::VideoRewardWeights even{50, 50, 0};
    EXPECT_EQ(UFOManager::RollVideoReward(even, 49), RewardType::MineralBoost);
    EXPECT_EQ(UFOManager::RollVideoReward(even, 50), RewardType::Battery);
    EXPECT_EQ(UFOManager::RollVideoReward(even, 99), RewardType::Battery);
    // The limits are running sums: -20, then -20 + 40 = 20, then 120. No roll lies below -20, so
    // the boost cannot come up and its negative weight shortens the battery's range to 0 to 19.
    // Energy takes the remaining rolls up to 99, although the sum goes on to 120.
    const UFOManager::VideoRewardWeights lowEnergy{-20, 40, 100};
    EXPECT_EQ(UFOManager::RollVideoReward(lowEnergy, 0), RewardType::Battery);
    EXPECT_EQ(UFOManager::RollVideoReward(lowEnergy, 19), RewardType::Battery);
    EXPECT_EQ(UFOManager::RollVideoReward(lowEnergy, 20), RewardType::EnergyMax);
    EXPECT_EQ(UFOManager::RollVideoReward(lowEnergy, 99), RewardType::EnergyMax);
}

// ---- spawning and flight ----

TEST_F(UFOManagerTest, NoUFOBeforeTheTutorialAndNoTimerWhileOneIsOut) {
    GRPlaylog::doneUFOTap(false);
    MakeManager();
    const float timer = manager->spawnTimer();
    // 400 s is longer than any interval, so an unchanged timer shows that it does not count at all
    // before the tutorial, rather than counting and being refused at the end.
    Step(400, 1.0f);
    EXPECT_FALSE(manager->spawnUFO());
    EXPECT_EQ(manager->spawnTimer(), timer);

    GRPlaylog::doneUFOTap(true);
    UFO* ufo = SpawnOne();
    ASSERT_NE(ufo, nullptr);
    const float next = manager->spawnTimer();
    Step(20, kFrame);
    EXPECT_EQ(manager->spawnTimer(), next);
}

TEST_F(UFOManagerTest, AnUntappedUFOStopsThreeTimesThenLeavesAndFreesTheSpawner) {
    MakeManager();
    UFO* ufo = SpawnOne();
    ASSERT_NE(ufo, nullptr);
    int idles = 0;
    UFO::State last = ufo->state();
    for (int frame = 0; frame < 4000 && manager->spawnUFO(); ++frame) {
        Step(1, kFrame);
        // Counts entries into IDLE, not frames spent in it, by comparing with the state of the
        // frame before.
        if (ufo->state() == UFO::State::IDLE && last != UFO::State::IDLE) ++idles;
        last = ufo->state();
    }
    EXPECT_EQ(idles, 3);
    EXPECT_FALSE(manager->spawnUFO());
    EXPECT_FALSE(ufo->gameObject()->activeSelf()) << "given back to its pool";
    EXPECT_EQ(Presents(), 0);
}

// ---- the tap ----

TEST_F(UFOManagerTest, AFreeTapGivesMineralsOnceAndSendsTheUFOAway) {
    MakeManager();
    UFO* ufo = SpawnOne();
    ASSERT_NE(ufo, nullptr);
    // A first roll of 40 or more passes over the video offer, and a second below 70 makes the free
    // present minerals.
    SeedRolls([](int first, int second) { return first >= 40 && second < 70; });
    Tap(*ufo);
    ASSERT_EQ(stage.drops.size(), 1u);
    const auto& drop = stage.drops[0];
    EXPECT_EQ(drop.kind, "bonusMineral");
    EXPECT_EQ(drop.count, 7);
    EXPECT_FLOAT_EQ(drop.radius, 0.1f);
    EXPECT_TRUE(drop.autoCollect);
    // The multiplier is itself random, so the test accepts any whole number from 8 to 13 times the
    // unit.
    const double k = drop.amount / EnemyMineral();
    EXPECT_TRUE(k >= 8 && k <= 13 && k == static_cast<int>(k)) << k;
    EXPECT_EQ(drop.pos, ufo->transform()->position());
    EXPECT_EQ(manager->rewardType(), RewardType::Mineral);
    EXPECT_EQ(Presents(), 1);
    EXPECT_EQ(ufo->state(), UFO::State::OUT);

    Tap(*ufo);
    EXPECT_EQ(stage.drops.size(), 1u) << "one tap per flight";
    Step(20, kFrame);
    EXPECT_FALSE(manager->spawnUFO());
}

TEST_F(UFOManagerTest, WithNoVideoReadyATapBelowFortyStillGivesAFreePresent) {
    MakeManager();
    UFO* ufo = SpawnOne();
    ASSERT_NE(ufo, nullptr);
    // Changed when the UFO is already flying: readiness is looked up at the tap. The first roll
    // below 40 would otherwise open an offer, and the empty menu log shows that no dialog came up.
    env.Set("HALVORA_AD_READY_DELAY", "1000");
    SeedRolls([](int first, int second) { return first < 40 && second < 70; });
    Tap(*ufo);
    EXPECT_TRUE(menus.log.calls.empty());
    ASSERT_EQ(stage.drops.size(), 1u);
    EXPECT_EQ(stage.drops[0].kind, "bonusMineral");
}

struct VideoCase {
    const char* description;
    const char* outcome;
    bool paid;
};

class UFOVideoOffer : public UFOManagerTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(UFOVideoOffer, PaysOnceForAFinishedVideoAndNothingOtherwise) {
    env.Set("HALVORA_AD_OUTCOME", GetParam().outcome);
    MakeManager();
    UFO* ufo = SpawnOne();
    ASSERT_NE(ufo, nullptr);
    menus.dialogAnswer = true;
    // An offer (first roll below 40) of batteries (even weights, second roll 50 or more).
    SeedRolls([](int first, int second) { return first < 40 && second >= 50; });
    Tap(*ufo);
    ASSERT_EQ(menus.log.calls, std::vector<std::string>{"ShowUFOBatteryRewardDialog()"});
    ASSERT_TRUE(zuAdService::isShowing());
    EXPECT_TRUE(ufo->waiting());
    const engine::Vector3 frozen = ufo->transform()->position();
    // A quarter of a second, half of the video. An untouched UFO would have moved in this time.
    Step(5, kFrame);
    EXPECT_EQ(ufo->transform()->position(), frozen) << "the UFO waits for the video";
    EXPECT_TRUE(stage.drops.empty());

    // 15 frames in all, 0.75 s, are past the end of the 0.5 s video, so its outcome has been
    // reported.
    Step(10, kFrame);
    EXPECT_FALSE(zuAdService::isShowing());
    EXPECT_EQ(ufo->state(), UFO::State::OUT);
    const int batteries = zuGame::GamedataManager::GDCommon()->ufoDropBatteryNum();
    if (GetParam().paid) {
        ASSERT_EQ(stage.drops.size(), 1u);
        EXPECT_EQ(stage.drops[0].kind, "bonusBattery");
        EXPECT_EQ(stage.drops[0].amount, batteries);
        EXPECT_FLOAT_EQ(stage.drops[0].radius, 0.05f);
        EXPECT_EQ(Presents(), 1);
    } else {
        EXPECT_TRUE(stage.drops.empty());
        EXPECT_EQ(Presents(), 0);
    }
    // The same outcome reported again pays nothing more.
    zuAdService::HandleShowResult(zuAdService::ShowResult::Finished);
    // The late report says Finished in all three cases, so it also shows that a skipped or failed
    // offer cannot be paid afterwards.
    EXPECT_EQ(stage.drops.size(), GetParam().paid ? 1u : 0u);
    Step(20, kFrame);
    EXPECT_FALSE(manager->spawnUFO());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, UFOVideoOffer,
                         ::testing::Values(VideoCase{"finished", "finished", true},
                                           VideoCase{"skipped", "skipped", false},
                                           VideoCase{"failed", "failed", false}),
                         [](const auto& info) { return CaseName(info.param.description); });

TEST_F(UFOManagerTest, DeclinedBatteryOffersAreCountedAndABatteryPresentClearsThem) {
    MakeManager();
    menus.dialogAnswer = false;
    for (int i = 1; i <= 3; ++i) {
        UFO* ufo = SpawnOne();
        ASSERT_NE(ufo, nullptr);
        // After up to two declines the boost weighs at most 60: a roll of 95 or more is a battery.
        SeedRolls([](int first, int second) { return first < 40 && second >= 95; });
        Tap(*ufo);
        EXPECT_EQ(manager->batteryRewardCancelCount(), i);
        EXPECT_EQ(ufo->state(), UFO::State::OUT);
        // Lets the declined UFO leave. Without this, SpawnOne would find it still out and return
        // it for the next round.
        Step(20, kFrame);
    }
    EXPECT_TRUE(stage.drops.empty());
    EXPECT_FALSE(zuAdService::isShowing());
    // Paid directly, without a tap or a video: handing over the battery is what clears the count.
    manager->RecieveReward(RewardType::Battery);
    EXPECT_EQ(manager->batteryRewardCancelCount(), 0);
}

TEST_F(UFOManagerTest, AVideoThatCannotStartShowsTheEmptyVideoDialogAndPaysNothing) {
    MakeManager();
    UFO* ufo = SpawnOne();
    ASSERT_NE(ufo, nullptr);
    // The placement stops being ready between the offer and the answer.
    struct LateMenus final : zuGame::MenuServices {
        ScopedEnvironment* env = nullptr;
        int empty = 0;
        void ShowUFOBatteryRewardDialog(DialogCallBack _cb) override {
            // The placement was ready when the tap chose the offer. It stops being ready here,
            // just before the answer, so accepting leads to a video that cannot start.
            env->Set("HALVORA_AD_READY_DELAY", "1000");
            _cb(true);
        }
        void ShowEmptyVideoDialog(DialogCallBack _cb) override {
            ++empty;
            _cb(false);
        }
    } late;
    late.env = &env;
    zuGame::MenuServices::Install(&late);
    SeedRolls([](int first, int second) { return first < 40 && second >= 50; });
    Tap(*ufo);
    EXPECT_EQ(late.empty, 1);
    EXPECT_EQ(ufo->state(), UFO::State::OUT);
    EXPECT_TRUE(stage.drops.empty());
    // The local services end with this test, so the fixture's own are put back first. The checks
    // since the install are EXPECTs, which do not return early, so this line is reached.
    zuGame::MenuServices::Install(&menus);
}

TEST_F(UFOManagerTest, TheTopVipRewardPaysTheOfferWithoutAVideo) {
    GRPlaylog::recieveShopGifts()[7] = true;
    MakeManager();
    UFO* ufo = SpawnOne();
    ASSERT_NE(ufo, nullptr);
    menus.dialogAnswer = true;
    // The second roll below 50 picks the boost. It pays 65 units in 14 pieces, against 8 to 13
    // units in 7 pieces for the free present.
    SeedRolls([](int first, int second) { return first < 40 && second < 50; });
    Tap(*ufo);
    EXPECT_FALSE(zuAdService::isShowing());
    ASSERT_EQ(stage.drops.size(), 1u);
    EXPECT_EQ(stage.drops[0].kind, "bonusMineral");
    EXPECT_EQ(stage.drops[0].count, 14);
    EXPECT_EQ(stage.drops[0].amount, 65 * EnemyMineral());
    EXPECT_EQ(ufo->state(), UFO::State::OUT);
}

TEST_F(UFOManagerTest, TapFeverRunsTenSecondsOnceItsDialogCloses) {
    MakeManager();
    manager->RecieveReward(RewardType::TapFever);
    EXPECT_EQ(menus.log.calls, std::vector<std::string>{"ShowModuleRewardDialog(10)"});
    // The HUD call is logged without a further frame, because the fixture's dialog closes at once.
    // Six decimals are how the log writes a float.
    EXPECT_EQ(hud.log.calls, std::vector<std::string>{"OnTapFever(10.000000)"});
    manager->RecieveReward(RewardType::EnergyMax);
    EXPECT_TRUE(GRCaptain::IsFullEnergy());
    EXPECT_EQ(Presents(), 2);
}

TEST_F(UFOManagerTest, TheTutorialUFOGivesFiveBatteriesWhateverThePause) {
    MakeManager();
    // Paused first, since a pause holds back timed UFOs; the tutorial's own must appear all the
    // same. No seed is set before its tap either, as its present does not depend on the rolls.
    UFOManager::OnPause();
    GRPlaylog::doneUFOTap(false);
    UFO* ufo = manager->CreateGuideUFO();
    ASSERT_NE(ufo, nullptr);
    EXPECT_TRUE(manager->spawnUFO());
    Step(2, kFrame);
    Tap(*ufo);
    ASSERT_EQ(stage.drops.size(), 1u);
    EXPECT_EQ(stage.drops[0].kind, "bonusBattery");
    EXPECT_EQ(stage.drops[0].amount, 5);
    EXPECT_EQ(Presents(), 1);
    Step(20, kFrame);
    EXPECT_FALSE(manager->spawnUFO());
}

// ---- pausing ----

TEST_F(UFOManagerTest, PauseSendsTheUFOAwayOnceAndOneResumeClearsEveryPause) {
    MakeManager();
    UFO* ufo = SpawnOne();
    ASSERT_NE(ufo, nullptr);
    UFOManager::OnPause();
    EXPECT_EQ(ufo->state(), UFO::State::OUT);
    auto* animation = ufo->GetComponent<engine::SkeletonAnimation>();
    Step(2, kFrame);
    // The second pause must leave this play time as it is. It is also checked to be above 0, since
    // a restarted animation would stand at 0 and the comparison would otherwise prove nothing.
    const float played = animation->state().GetCurrent(0)->trackTime;
    UFOManager::OnPause();
    EXPECT_GT(animation->state().GetCurrent(0)->trackTime, 0);
    EXPECT_EQ(animation->state().GetCurrent(0)->trackTime, played) << "\"out\" is not restarted";
    EXPECT_EQ(manager->cntPause(), 2);
    Step(20, kFrame);
    EXPECT_FALSE(manager->spawnUFO());
    Step(400, 1.0f);
    EXPECT_FALSE(manager->spawnUFO()) << "no UFO while paused";
    UFOManager::OnResume();
    // Two pauses and one resume give 0, not 1: the count is cleared, not lowered.
    EXPECT_EQ(manager->cntPause(), 0);
    EXPECT_NE(SpawnOne(), nullptr);
}

// Both calls are static and find the manager through instance(), so they must accept that there is
// none, as here where MakeManager is not called.
TEST_F(UFOManagerTest, PauseAndResumeDoNothingWithoutAManager) {
    UFOManager::OnPause();
    UFOManager::OnResume();
    EXPECT_EQ(UFOManager::instance(), nullptr);
}

// ---- the mothership strike ----

class UFOStrike : public UFOManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(UFOStrike, HitsTheEnemyWithFortyOrAHundredTimesTheCaptainsAttack) {
    const int level = GetParam();
    (*captain
          .m_captainCommandDatas)[static_cast<int>(zuGame::CaptainCommandDef::CaptainCmd_MotherShipAttack) -
                                  1]
        .m_level = level;
    // SetUp loaded the captain before the level was written to the save data, so it is loaded
    // again.
    captain.Load();
    captain.PostLoad();
    MakeManager();
    GameObject* go = GameObject::Create("Enemy");
    go->transform()->SetPosition({0.5f, 2, 90});
    auto* enemy = go->AddComponent<zuGame::Enemy>();
    enemy->Initialize(1e15, 1e15, false, false);
    GRStage::SetSpawnEnemy(enemy, nullptr, nullptr);
    std::vector<double> damage;
    // The listener keeps a pointer to the test's vector, and the event keeps a pointer to the
    // listener. Both are locals while the event is global, which is why the callback is removed at
    // the end.
    struct Listener {
        std::vector<double>* damage;
        void OnDamaged(engine::Ref<zuGame::Enemy>, double _damage, zuGame::AttackCharacterType, bool) {
            damage->push_back(_damage);
        }
    } listener{&damage};
    const auto callback =
        zuGame::GameEvents::EnenmyDamagedEvent::Callback::Of<&Listener::OnDamaged>(&listener);
    zuGame::GameEvents::enemyDamagedEvent.AddListener(callback, zuSystem::EventTime::Immediate);

    manager->RecieveReward(RewardType::MotherShipAttack);
    GameObject* ship = manager->m_aniMotherShip->gameObject();
    EXPECT_TRUE(ship->activeSelf());
    // The ship is placed over the enemy in the same call, before any frame has run.
    EXPECT_EQ(ship->transform()->position(), go->transform()->position());
    Step(20, kFrame);
    ASSERT_EQ(damage.size(), 1u);
    // Level 0 strikes with 40 times the captain's attack and levels 1 and 3 with 100 times, so
    // learning the command raises the factor and further levels do not.
    const double expected = GRCaptain::captainAtk(false) * (level >= 1 ? 100 : 40);
    EXPECT_NEAR(damage[0], expected, 1);
    EXPECT_EQ(stage.log.Count("Shake_Shoot()"), 1);
    EXPECT_EQ(stage.log.Count("Shake_Lv2()"), 1);
    Step(20, kFrame);
    EXPECT_FALSE(ship->activeSelf()) << "hidden once \"fire\" has played";
    zuGame::GameEvents::enemyDamagedEvent.RemoveListener(callback, zuSystem::EventTime::Immediate);
}

INSTANTIATE_TEST_SUITE_P(CommandLevels, UFOStrike, ::testing::Values(0, 1, 3),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
