// The whole game through the program's own set-up, frame loop and end, headless: a new game from the
// boot to the second stage, kills in frames of 0.3 and 1 s, a sector change through the
// stage-change screen, an unreadable save that ends the run, and runs that end before the save is
// read. (The warp: WarpGameTest.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "LogCapture.h"
#include "PlayFixture.h"
#include "characters/CharacterManager.h"
#include "characters/ship/Captain.h"
#include "engine/core/Time.h"
#include "framework/zuGlyphTextPanel.h"
#include "game/GameRun.h"
#include "rules/GRCaptain.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "stage/Enemy.h"
#include "stage/GameMain.h"
#include "stage/StageMain.h"
#include "ui/kit/Taps.h"
#include "ui/menus/DialogMenuController.h"
#include "ui/menus/StageChangeMenuController.h"

namespace {
using zuGame::Enemy;
using zuGame::GRCaptain;
using zuGame::GRCrew;
using zuGame::GRInventory;
using zuGame::GRPlaylog;
using zuGame::GRStage;

class GameRoadTest : public PlayFixture {
protected:
    // The current enemy while it is alive on stage.
    static Enemy* OnStage() {
        Enemy* enemy = GRStage::spawnEnemy().get();
        return enemy && enemy->life() > 0 && enemy->gameObject()->activeInHierarchy() ? enemy : nullptr;
    }
    // Play has started: the loading screen is gone and an enemy is on stage, in the scene too.
    static bool Playing() {
        const auto* main = engine::FindObjectOfType<zuGame::GameMain>();
        return main && main->loaded() && !main->loadingScreen() && OnStage();
    }
    // A crew shot of exactly the enemy's life: nothing is carried over to the next one.
    static void Kill(Enemy& enemy) {
        ASSERT_TRUE(enemy.OnDamage(std::ceil(enemy.life()), zuGame::AttackCharacterType::crew));
    }
};

TEST_F(GameRoadTest, ANewGameBeatsTheFirstStageAndItsBossAndQuitsOnStageTwo) {
    StartGame();
    // A new game plays the opening (some forty seconds) before the first enemy comes.
    ASSERT_TRUE(RunUntil([&] { return Playing() && GRPlaylog::doneIntro(); }, 60 * 60));
    EXPECT_EQ(GRStage::stageNo(), 1);
    EXPECT_EQ(GRPlaylog::bootCount(), 1);
    const double startMineral = GRInventory::mineral();
    // Before the first warp every stage up to 10 has five enemies.
    const int enemies = GRStage::ComputeEnemyNum(1);
    ASSERT_EQ(enemies, 5);

    std::set<const Enemy*> met;
    for (int i = 0; i < enemies; ++i) {
        SCOPED_TRACE(i);
        Enemy* enemy = OnStage();
        ASSERT_NE(enemy, nullptr);
        EXPECT_FALSE(enemy->boss());
        EXPECT_EQ(GRStage::enemyNo(), i + 1);
        met.insert(enemy);
        Kill(*enemy);
        ASSERT_TRUE(RunUntil(OnStage));
    }
    EXPECT_EQ(met.size(), 5u) << "the stage's five enemies are five different ones";
    EXPECT_EQ(GRPlaylog::enemyDeadNum(), enemies);

    Enemy* boss = OnStage();
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->boss());
    EXPECT_EQ(GRStage::enemyNo(), enemies + 1);
    EXPECT_EQ(boss->maxLife(), GRStage::ComputeBossLife(1));
    Kill(*boss);
    ASSERT_TRUE(RunUntil([] { return GRStage::stageNo() == 2 && OnStage(); }));
    EXPECT_FALSE(OnStage()->boss());
    EXPECT_EQ(GRStage::enemyNo(), 1);
    EXPECT_EQ(GRPlaylog::bossDeadNum(), 1);
    EXPECT_EQ(GRPlaylog::maxStageNo(), 2);
    EXPECT_EQ(GRPlaylog::enemyDeadNum(), enemies);
    EXPECT_EQ(GRPlaylog::mineoriteDeadNum(), 0);
    EXPECT_FALSE(zuGame::StageMain::isStageChange());
    EXPECT_GE(GRInventory::mineral(), startMineral);
    const double mineral = GRInventory::mineral();

    // Stage 2 starts no sector, so no screen saved it: the quit does.
    EXPECT_EQ(zuGame::EndGame(*engine, options, true), 0);
    ReadSave();
    EXPECT_EQ(GRStage::stageNo(), 2);
    EXPECT_EQ(GRStage::enemyNo(), 1);
    EXPECT_EQ(GRPlaylog::bossDeadNum(), 1);
    EXPECT_EQ(GRPlaylog::enemyDeadNum(), enemies);
    EXPECT_EQ(GRPlaylog::maxStageNo(), 2);
    EXPECT_EQ(GRPlaylog::bootCount(), 1);
    EXPECT_EQ(GRInventory::mineral(), mineral);
}

// Nobody helps: the ship's own automatic shots beat the first stage's enemies one after another,
// pausing after each predicted kill until the next enemy comes, and bring on the boss.
TEST_F(GameRoadTest, TheShipAloneClearsTheFirstStageAndReachesTheBoss) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return Playing() && GRPlaylog::doneIntro(); }, 60 * 60));
    const zuGame::Captain* ship = zuGame::CharacterManager::GetCaptain();
    ASSERT_NE(ship, nullptr);
    const int enemies = GRStage::ComputeEnemyNum(1);
    for (int i = 0; i < enemies; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(RunUntil(OnStage));
        Enemy* enemy = OnStage();
        EXPECT_FALSE(enemy->boss());
        ASSERT_TRUE(RunUntil([enemy] { return !(enemy->life() > 0); }, 60 * 60));
    }
    ASSERT_TRUE(RunUntil([] { return OnStage() && OnStage()->boss(); }));
    EXPECT_EQ(GRPlaylog::enemyDeadNum(), enemies);
    EXPECT_EQ(GRStage::stageNo(), 1);
    // The boss's spawn let the ship attack again.
    EXPECT_EQ(ship->attackPause(), 0);
    const double life = OnStage()->life();
    ASSERT_TRUE(RunUntil([life] { return OnStage() && OnStage()->life() < life; }, 5 * 60));
}

// However long the frames, the ship's bullets hit: none flies through the enemy between two frames.
class LongFrameRoadTest : public GameRoadTest, public ::testing::WithParamInterface<float> {};

TEST_P(LongFrameRoadTest, TheShipStillKillsEnemies) {
    options.dt = GetParam();
    options.fixedDt = true;
    StartGame();
    const int frames = static_cast<int>(std::ceil(300 / GetParam()));
    ASSERT_TRUE(RunUntil([] { return GRPlaylog::enemyDeadNum() >= 3; }, frames))
        << GRPlaylog::enemyDeadNum() << " enemies killed in 300 s of frames of " << GetParam() << " s";
}

INSTANTIATE_TEST_SUITE_P(Frames, LongFrameRoadTest, ::testing::Values(0.3f, 1.0f));

// The boss of stage 5 opens the next sector through the stage-change screen, which saves the game.
TEST_F(GameRoadTest, TheBossOfStageFiveChangesTheSectorThroughTheScreenWhichSaves) {
    PrepareSave([] {
        GRPlaylog::doneIntro(true);
        GRStage::stageNo(5);
        GRPlaylog::maxStageNo(5);
        GRStage::enemyNo(GRStage::ComputeEnemyNum(5) + 1);
    });
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return Playing(); }));
    Enemy* boss = OnStage();
    ASSERT_TRUE(boss->boss());
    const auto* stage = engine::FindObjectOfType<zuGame::StageMain>();
    std::vector<engine::Ref<Enemy>> before;
    for (const auto& enemy : stage->stageEnemies()) before.emplace_back(enemy.get());
    Kill(*boss);
    // The card of the sector from stage 6 to 10 covers the change.
    ASSERT_TRUE(RunUntil(zuGame::StageChangeMenuController::IsShow));
    const auto& sector = zuGame::StageChangeMenuController::instance()->m_infoStageChange.tlParts[0];
    EXPECT_EQ(sector->args()[0], "006");
    EXPECT_EQ(sector->args()[1], "010");
    EXPECT_TRUE(zuGame::StageMain::isStageChange());
    ASSERT_TRUE(RunUntil([] { return GRStage::stageNo() == 6 && OnStage(); }));
    EXPECT_FALSE(zuGame::StageMain::isStageChange());
    // The screen's BEGIN destroyed the old stage's enemies; END drew new ones.
    for (const auto& old : before) EXPECT_FALSE(old);
    for (const auto& enemy : stage->stageEnemies()) ASSERT_NE(enemy.get(), nullptr);
    // The card saves in the frame after END, then uncovers.
    ASSERT_TRUE(RunUntil([] { return !zuGame::StageChangeMenuController::IsShow(); }));
    ReadSave();
    EXPECT_EQ(GRStage::stageNo(), 6);
    EXPECT_EQ(GRStage::enemyNo(), 1);
    EXPECT_EQ(GRPlaylog::bossDeadNum(), 1);
}

// The error dialog waits for the stage scene; the player's tap on its OK ends the run with status
// 1, and the file is left as it was.
TEST_F(GameRoadTest, AnUnreadableSaveEndsTheRunWithStatusOneOnceTheStageSceneIsUp) {
    const std::string broken(48, 'x');
    std::ofstream(SavePath(), std::ios::binary) << broken;
    LogCapture log;
    StartGame();
    ASSERT_TRUE(RunUntil([] { return zuGame::DialogMenuController::IsShow(); }));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), zuGame::kStageSceneName);
    RunFrames(30);
    EXPECT_FALSE(engine->quitRequested()) << "the run waits for the player";
    std::string error;
    ASSERT_TRUE(zuGame::kit::Taps::Tap(*engine, "DialogOkButton", &error)) << error;
    const std::int64_t tapped = engine::Time::frameCount();
    RunFrames(60);
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_LT(engine::Time::frameCount(), tapped + 60);
    EXPECT_EQ(zuGame::EndGame(*engine, options, true), 1);
    EXPECT_EQ(SaveBytes(), broken);
}

// A run that ends before the boot has read the save (`--frames 0`, or a quit or a trip to the
// background during the clock's wait) must not write the empty rules over the player's save.
TEST_F(GameRoadTest, ARunThatEndsBeforeTheSaveIsReadLeavesItAsItWas) {
    PrepareSave([] {
        GRPlaylog::doneIntro(true);
        GRStage::stageNo(42);
        GRPlaylog::maxStageNo(42);
    });
    const std::string before = SaveBytes();
    StartGame();
    engine->SetApplicationPaused(true);
    engine->SetApplicationPaused(false);
    EXPECT_EQ(zuGame::EndGame(*engine, options, true), 0);
    EXPECT_EQ(SaveBytes(), before);
    ReadSave();
    EXPECT_EQ(GRStage::stageNo(), 42);
}

}  // namespace
