// The battlefield and dialog lessons of the tutorial guide in the whole game, booted headless from a
// prepared save and played by taps through the pointer input: each comes when it is due, teaches by
// the icon or its tutorial dialog, ends on the player's action, and never comes back, also after a
// save and a restart. With HALVORA_SCREENSHOT_DIR set, the icon over the enemy, the icon over the
// UFO, the icon on the first combo bubble and the spot lesson's dialog are kept there as
// battle-guide-*-<language>.png.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "LogCapture.h"
#include "MainTabFixture.h"
#include "NoGuideLessons.h"
#include "ScratchDir.h"
#include "characters/CharacterManager.h"
#include "characters/combo/CrewComboAttack.h"
#include "data/CaptainCommandDef.h"
#include "data/CaptainSkillEffectDef.h"
#include "data/GDCaptainCommand.h"
#include "data/GamedataManager.h"
#include "engine/core/Camera.h"
#include "engine/core/PointerInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuUIColorChanger.h"
#include "game/TopButtons.h"
#include "rules/GRCaptain.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "stage/Enemy.h"
#include "stage/Spot.h"
#include "stage/UFO.h"
#include "stage/UFOManager.h"
#include "ui/guide/GameGuide.h"
#include "ui/guide/GameGuideManager.h"
#include "ui/guide/ReviewMenuController.h"
#include "ui/menus/DialogMenuController.h"

namespace {
using zuGame::CrewComboAttack;
using zuGame::DialogMenuController;
using zuGame::GameGuideManager;
using zuGame::GRPlaylog;
using zuGame::GRStage;
using zuGame::GuideType;
using zuGame::UFO;
using State = zuSystem::zuButton2::State;

constexpr double kRich = 1e300;
// The top of the UFO's dome over its origin, as its skeleton draws it.
constexpr engine::Vector3 kUFODomeTop{0, 0.42f, 0};

class BattleGuideGameTest : public MainTabFixture {
protected:
    // The lessons taught through the main tabs have their own tests.
    void InstallDoubles() override { RemoveTabGuideLessons(); }
    // The fixture's returning player with every lesson here taught, changed by `change`.
    void Begin(const std::function<void()>& change) {
        Start([&] {
            GRPlaylog::doneEnemyTap(true);
            GRPlaylog::doneUFOTap(true);
            GRPlaylog::doneSpot(true);
            GRPlaylog::doneGuideShipCommand(true);
            GRPlaylog::doneReviewCount(-1);
            change();
        });
    }
    static GameGuideManager* Manager() { return engine::FindObjectOfType<GameGuideManager>(); }
    static State StateOf(const std::string& footer) { return ButtonNamed(footer)->state(); }
    static GuideType Running() { return Manager()->executeGuideType(); }
    static zuGame::GameGuide& Icon() { return *Manager()->guideIcon(); }
    // The text key of the tutorial dialog on the screen; empty with none.
    static std::string DialogKey() {
        if (!DialogMenuController::IsShow()) return "";
        return DialogMenuController::instance()->m_imageData.tlMain->label();
    }
    void TapOk() {
        Tap("DialogOkButton");
        RunSeconds(0.6f);
        EXPECT_FALSE(DialogMenuController::IsShow());
    }
    void TapWorld(engine::Vector3 world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        engine->pointerInput().Tap({s.x, s.y});
        RunFrames(2);
    }
    // Where the player taps the enemy.
    void TapEnemy() { TapWorld({0, 1.5f, 0}); }
    static zuGame::Enemy* Alive() {
        zuGame::Enemy* enemy = GRStage::spawnEnemy().get();
        return enemy && enemy->life() > 0 && enemy->gameObject()->activeInHierarchy() ? enemy : nullptr;
    }
    // The enemy on stage falls as if shot.
    void Kill() {
        zuGame::Enemy* enemy = Alive();
        ASSERT_NE(enemy, nullptr);
        enemy->OnDamage(enemy->life() * 2, zuGame::AttackCharacterType::crew);
        // Its death is told as it goes, before the next enemy comes.
        ASSERT_TRUE(RunUntil([enemy] { return GRStage::spawnEnemy().get() != enemy; }, 10 * 30));
    }
    // The last ordinary enemy of the stage falls and the boss comes.
    void BringBoss() {
        GRStage::enemyNo(GRStage::ComputeEnemyNum(GRStage::stageNo()));
        Kill();
        ASSERT_TRUE(RunUntil([] { return Alive() && Alive()->boss(); }, 30 * 30));
    }
    static engine::Vector2 Centre(const engine::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
    static engine::Rect IconRect() { return Icon().GetComponent<engine::RectTransform>()->screenRect(); }
    // How far the icon's picture nods down, in screen pixels.
    static float Nod() { return zuGame::GameGuide::kNodReach * engine::Canvas::scaleFactor(); }
    // Pictures of the screen in English and Japanese, when the test set an off-screen renderer.
    void Keep(const std::string& name) {
        if (offscreen) KeepPictures(*offscreen, PictureFolder(scratch.path()), "battle-guide-" + name, 0);
    }
    void UseOffscreenRenderer() {
        auto renderer = engine::SdlRenderer::CreateOffscreen(750, 1334);
        ASSERT_NE(renderer, nullptr);
        offscreen = renderer.get();
        engine->SetRenderer(std::move(renderer));
        // Only the last frame of each stretch is rendered, the one a picture is kept from.
        engine->SetRenderEveryFrame(false);
    }

    engine::SdlRenderer* offscreen = nullptr;
};

TEST_F(BattleGuideGameTest, ThreeGuidedTapsOnTheEnemyEarnOneShowerThenTheDialogAndTapsDropAsUsual) {
    Begin([] {
        GRPlaylog::doneEnemyTap(false);
        GRPlaylog::bossDeadNum(1);
    });
    UseOffscreenRenderer();
    ASSERT_EQ(Running(), GuideType::EnemyTap01) << "due at the start: captain level 2 and a boss beaten";
    RunSeconds(1.1f);
    EXPECT_TRUE(Icon().active());
    EXPECT_EQ(Icon().transform()->parent(), Manager()->m_guideIconParent->transform());
    const engine::Vector3 enemy = engine::Camera::main()->WorldToScreenPoint(GRStage::spawnEnemyPos());
    EXPECT_NEAR(Centre(IconRect()).x, enemy.x, 2);
    EXPECT_GT(IconRect().y, enemy.y + 40) << "above the enemy's body";
    EXPECT_TRUE(GRStage::lockEnemyDropItem());
    ASSERT_EQ(GRStage::remainEnemyDropItemTouhCount(), 3);
    Keep("enemy-tap");

    // Two taps count down and drop nothing.
    const double before = zuGame::GRInventory::mineral();
    for (const int left : {2, 1}) {
        TapEnemy();
        EXPECT_EQ(GRStage::remainEnemyDropItemTouhCount(), left);
        EXPECT_TRUE(Icon().active());
    }
    RunSeconds(1);
    EXPECT_EQ(zuGame::GRInventory::mineral(), before);
    TapEnemy();
    // The third tap: a new countdown, the icon gone, 20 minerals in two coins, and half a second
    // later the dialog, with the lesson marked learnt.
    EXPECT_GE(GRStage::remainEnemyDropItemTouhCount(), 3);
    EXPECT_FALSE(Icon().active());
    EXPECT_FALSE(DialogMenuController::IsShow());
    RunSeconds(0.6f);
    EXPECT_EQ(DialogKey(), "TL_GUIDE_ENEMY_DROP_MINRAL");
    EXPECT_TRUE(GRPlaylog::doneEnemyTap());
    EXPECT_FALSE(GRStage::lockEnemyDropItem());
    EXPECT_EQ(Running(), GuideType::EnemyTap01) << "until the dialog closes";
    Keep("enemy-tap-dialog");
    TapOk();
    EXPECT_EQ(Running(), GuideType::None);
    RunSeconds(3);
    EXPECT_DOUBLE_EQ(zuGame::GRInventory::mineral(), before + 20);

    // Taps count down to a drop by the usual rule again.
    const int count = GRStage::remainEnemyDropItemTouhCount();
    TapEnemy();
    EXPECT_EQ(GRStage::remainEnemyDropItemTouhCount(), count - 1);

    SaveAndRestart();
    RunSeconds(1.5f);
    EXPECT_EQ(Running(), GuideType::None);
    EXPECT_FALSE(GRStage::lockEnemyDropItem());
    EXPECT_FALSE(DialogMenuController::IsShow());
}

TEST_F(BattleGuideGameTest,
       TheTutorialUFOComesBackUntilTappedThenTheUFOAndBatteryDialogsUnlockTheCapsulePage) {
    Begin([] {
        GRPlaylog::doneUFOTap(false);
        GRPlaylog::collectBatteryNum(0);
    });
    UseOffscreenRenderer();
    EXPECT_EQ(StateOf("FooterCapsule"), State::DISABLE);
    zuGame::BuildTopButtons();
    RunFrames(2);
    ASSERT_EQ(Running(), GuideType::None);
    Kill();
    ASSERT_EQ(Running(), GuideType::UFOTap01) << "an enemy's death from stage 7 on";

    zuGame::UFOManager& ufos = *zuGame::UFOManager::instance();
    ASSERT_TRUE(RunUntil([&] { return ufos.spawnUFO(); }, 5));
    // The icon shows only while the UFO hovers; this one flies off untouched.
    bool shownOnlyHovering = true, shown = false;
    while (ufos.spawnUFO()) {
        RunFrames(1);
        const UFO* ufo = ufos.instanceUFO();
        if (ufo && ufos.spawnUFO()) {
            shown |= Icon().active();
            shownOnlyHovering &= !Icon().active() || ufo->state() == UFO::State::IDLE;
        }
        ASSERT_LT(engine::Time::frameCount(), 60 * 30 * 5) << "the UFO never left";
    }
    EXPECT_TRUE(shown);
    EXPECT_TRUE(shownOnlyHovering);
    // Gone untapped, it takes the lesson along, unlearnt and without a dialog: the guide is free.
    RunFrames(1);
    EXPECT_EQ(Running(), GuideType::None);
    EXPECT_FALSE(Icon().active());
    EXPECT_FALSE(DialogMenuController::IsShow());
    EXPECT_FALSE(GRPlaylog::doneUFOTap());
    RunSeconds(4);
    EXPECT_FALSE(ufos.spawnUFO()) << "no UFO of the lesson's own until it comes again";
    // The next enemy's death brings the lesson and its UFO again.
    Kill();
    ASSERT_EQ(Running(), GuideType::UFOTap01);
    ASSERT_TRUE(ufos.spawnUFO());

    ASSERT_TRUE(RunUntil([&] { return ufos.instanceUFO()->state() == UFO::State::IDLE; }, 30 * 30));
    RunFrames(1);
    const UFO& ufo = *ufos.instanceUFO();
    const engine::Vector3 top =
        engine::Camera::main()->WorldToScreenPoint(ufo.transform()->position() + kUFODomeTop);
    EXPECT_TRUE(Icon().active());
    EXPECT_NEAR(Centre(IconRect()).x, top.x, 2);
    EXPECT_NEAR(IconRect().y, top.y + Nod(), 2) << "the icon stands on the UFO, covering none of it";
    Keep("ufo-tap");

    // Tapped on its dome: the UFO dialog at once; the battery dialog a second after the first battery
    // arrives.
    const double batteries = zuGame::GRInventory::battery();
    TapWorld(ufo.transform()->position() + kUFODomeTop - engine::Vector3{0, 0.15f, 0});
    EXPECT_EQ(DialogKey(), "TL_GUIDE_ENEMY_DROP_UFO");
    EXPECT_FALSE(Icon().active());
    TapOk();
    ASSERT_TRUE(RunUntil([&] { return zuGame::GRInventory::battery() > batteries; }, 9 * 30));
    const std::int64_t arrived = engine::Time::frameCount();
    ASSERT_TRUE(RunUntil([] { return DialogMenuController::IsShow(); }, 3 * 30));
    EXPECT_NEAR((engine::Time::frameCount() - arrived) * options.dt, 1.0, 0.1);
    EXPECT_EQ(DialogKey(), "TL_GUIDE_ENEMY_DROP_BATTERY");
    EXPECT_FALSE(GRPlaylog::doneUFOTap());
    TapOk();
    EXPECT_TRUE(GRPlaylog::doneUFOTap());
    EXPECT_EQ(Running(), GuideType::None);
    EXPECT_EQ(StateOf("FooterCapsule"), State::OFF);
    zuSystem::zuUIColorChanger* shop = Manager()->m_colorShop.get();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->gameObject()->activeSelf());
    Open("FooterCapsule");
    EXPECT_EQ(Panel()->selectedID(), zuGame::UITabMain::TAB_CAPSULE);

    SaveAndRestart();
    Kill();
    RunSeconds(1);
    EXPECT_EQ(Running(), GuideType::None);
    EXPECT_NE(StateOf("FooterCapsule"), State::DISABLE);
}

TEST_F(BattleGuideGameTest, TheUFOTakesAFingerOnTheEdgeOfItsBodyWhileItFlies) {
    Begin([] {
        GRPlaylog::doneUFOTap(false);
        GRPlaylog::collectBatteryNum(0);
    });
    Kill();
    ASSERT_EQ(Running(), GuideType::UFOTap01);
    zuGame::UFOManager& ufos = *zuGame::UFOManager::instance();
    ASSERT_TRUE(RunUntil(
        [&] { return ufos.instanceUFO() && ufos.instanceUFO()->state() == UFO::State::MOVE; }, 5 * 30));
    const int presents = GRPlaylog::recieveUFOPresentNum();
    // A finger on the tip of the hull, held a tenth of a second as the UFO flies on under it.
    const engine::Vector3 tip{-0.75f, -0.2f, 0};
    const engine::Vector3 s =
        engine::Camera::main()->WorldToScreenPoint(ufos.instanceUFO()->transform()->position() + tip);
    engine->pointerInput().PointerDown({s.x, s.y});
    RunFrames(3);
    engine->pointerInput().PointerUp({s.x, s.y});
    RunFrames(2);
    EXPECT_EQ(GRPlaylog::recieveUFOPresentNum(), presents + 1);
    EXPECT_EQ(DialogKey(), "TL_GUIDE_ENEMY_DROP_UFO");
}

TEST_F(BattleGuideGameTest, TheComboLessonComesWithTheBubblesPointsAtEachAndEndsWithTheFirstCombo) {
    Begin([] {
        GRPlaylog::doneGuideSkillPoint(true);
        GRPlaylog::crewComboNum(0);
        zuGame::GRInventory::SetMineral(kRich);
        for (int i = 0; i < 3; ++i) ASSERT_NE(zuGame::GRCrew::BuildCrew(), zuGame::CrewNameDef::Unknown);
        zuGame::GRCaptainSkill::GetSkillData(zuGame::CaptainSkillEffectDef::CS_StarStorm)->level = 2;
    });
    UseOffscreenRenderer();
    CrewComboAttack& combo = *CrewComboAttack::instance();
    const auto waiting = [&](int id) {
        for (const auto& slot : combo.workVfxData())
            if (slot.busy && !slot.endCheck && slot.waitTap == 1 && slot.idTarget == id) return true;
        return false;
    };
    const auto firstBubble = [&] {
        return CrewComboAttack::IsCrewCombPlaying() && waiting(combo.teamAttackers()[0]);
    };
    // No lesson while no bubble is on the screen; it starts with the first one.
    bool early = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            early |= !firstBubble() && Running() != GuideType::None;
            return firstBubble();
        },
        15 * 30));
    EXPECT_FALSE(early);
    RunFrames(1);
    ASSERT_EQ(Running(), GuideType::CrewCombo);
    // A combo left untapped fails when its bubble's time runs out: the lesson goes with it, and the
    // next combo's bubbles bring it again.
    ASSERT_TRUE(RunUntil([] { return !CrewComboAttack::IsCrewCombPlaying(); }, 10 * 30));
    RunFrames(1);
    EXPECT_EQ(Running(), GuideType::None);
    EXPECT_FALSE(Icon().active());
    EXPECT_EQ(GRPlaylog::crewComboNum(), 0);
    ASSERT_TRUE(RunUntil(firstBubble, 15 * 30));
    RunFrames(1);
    ASSERT_EQ(Running(), GuideType::CrewCombo);
    for (int i = 0; i < combo.teamAttackerNum(); ++i) {
        const int id = combo.teamAttackers()[static_cast<std::size_t>(i)];
        ASSERT_TRUE(RunUntil([&] { return waiting(id); }, 30)) << "bubble " << i;
        RunFrames(1);
        const engine::GameObject* member = zuGame::CharacterManager::GetCharacterObject(id);
        const engine::Vector3 over = engine::Camera::main()->WorldToScreenPoint(
            member->transform()->position() + combo.m_guideIconOffset);
        EXPECT_TRUE(Icon().active());
        EXPECT_NEAR(Centre(IconRect()).x, over.x, 2) << "bubble " << i;
        EXPECT_NEAR(IconRect().y, over.y + Nod(), 2) << "standing on bubble " << i;
        EXPECT_EQ(Running(), GuideType::CrewCombo);
        if (i == 0) Keep("combo-bubble");
        TapWorld(member->GetComponent<engine::BoxCollider2D>()->bounds().center);
    }
    EXPECT_EQ(GRPlaylog::crewComboNum(), 1);
    EXPECT_EQ(Running(), GuideType::None);
    EXPECT_FALSE(Icon().active());
    EXPECT_EQ(Icon().transform()->parent(), Manager()->m_guideIconParent->transform());

    SaveAndRestart();
    RunFrames(2);
    EXPECT_EQ(Running(), GuideType::None);
}

TEST_F(BattleGuideGameTest, TheSecondCrewJoinAndTheFirstCommandLevelUpEachShowTheirDialogOnce) {
    const auto type = zuGame::CaptainCommandDef::CaptainCmd_MotherShipAttack;
    Begin([type] {
        zuGame::GRInventory::SetMineral(kRich);
        ASSERT_NE(zuGame::GRCrew::BuildCrew(), zuGame::CrewNameDef::Unknown);
        zuGame::GRCaptain::CaptainLevelUp(
            zuGame::GamedataManager::GDCaptainCommand()->GetData(type)->unlockLevel - 1);
        zuGame::GRInventory::SetMineral(kRich);
        GRPlaylog::doneGuideShipCommand(false);
    });
    ASSERT_EQ(GRPlaylog::maxCrewUnlockNum(), 1);
    Open("FooterCrew");
    Tap("CrewBuild");
    EXPECT_EQ(Running(), GuideType::CrewMove);
    RunSeconds(1.2f);
    EXPECT_FALSE(DialogMenuController::IsShow()) << "a second and a half after the join";
    RunSeconds(0.4f);
    EXPECT_EQ(DialogKey(), "TL_GUIDE_CREW_MOVE");
    EXPECT_EQ(Running(), GuideType::None) << "the dialog carries the lesson";
    TapOk();

    Open("FooterCaptain");
    Tap("LevelUp_Command_1");
    ASSERT_EQ(zuGame::GRCaptain::GetCaptainCommandLevel(type), 1);
    EXPECT_EQ(Running(), GuideType::ShipCommand);
    RunSeconds(0.3f);
    EXPECT_EQ(DialogKey(), "TL_GUIDE_SHIP_COMMAND_UNLOCK");
    EXPECT_TRUE(GRPlaylog::doneGuideShipCommand());
    EXPECT_EQ(Running(), GuideType::None);
    TapOk();
    Tap("LevelUp_Command_1");
    ASSERT_EQ(zuGame::GRCaptain::GetCaptainCommandLevel(type), 2);
    RunSeconds(1);
    EXPECT_EQ(Running(), GuideType::None);
    EXPECT_FALSE(DialogMenuController::IsShow());

    SaveAndRestart();
    Open("FooterCaptain");
    Tap("LevelUp_Command_1");
    RunSeconds(1);
    EXPECT_EQ(Running(), GuideType::None);
    EXPECT_FALSE(DialogMenuController::IsShow());
}

TEST_F(BattleGuideGameTest, TheBossBringsTheSpotLessonAndALeaveDuringItWaitsForItsEnd) {
    Begin([] {
        GRPlaylog::doneSpot(false);
        GRPlaylog::bossLeaveNum(0);
    });
    UseOffscreenRenderer();
    BringBoss();
    ASSERT_EQ(Running(), GuideType::Spot);
    const auto spotsShown = [] {
        int shown = 0;
        for (const zuGame::Spot* spot : engine::FindObjectsOfType<zuGame::Spot>())
            shown += spot->effectTime() != zuGame::Spot::s_inactiveTime;
        return shown;
    };
    EXPECT_TRUE(RunUntil([&] { return spotsShown() == 1; }, 5)) << "the lesson's own spot";
    // The player leaves the boss before the spot's dialog: that lesson waits its turn.
    Tap("BossButton");
    ASSERT_EQ(GRPlaylog::bossLeaveNum(), 1);
    EXPECT_EQ(Manager()->cacheGuideList(), std::deque<GuideType>{GuideType::BossLeave});
    RunSeconds(0.7f);
    EXPECT_EQ(DialogKey(), "TL_GUIDE_SPOT");
    RunSeconds(2);
    EXPECT_FALSE(GRPlaylog::doneSpot()) << "learnt when the dialog closes";
    Keep("spot-dialog");
    std::string error;
    ASSERT_TRUE(zuGame::kit::Taps::Tap(*engine, "DialogOkButton", &error)) << error;
    ASSERT_TRUE(RunUntil([] { return !DialogMenuController::IsShow(); }, 30));
    EXPECT_TRUE(GRPlaylog::doneSpot());
    RunFrames(1);
    EXPECT_EQ(Running(), GuideType::None);

    // A second after the spot lesson, then half a second.
    const std::int64_t closed = engine::Time::frameCount();
    ASSERT_TRUE(RunUntil([] { return DialogMenuController::IsShow(); }, 3 * 30));
    EXPECT_NEAR((engine::Time::frameCount() - closed) * options.dt, 1.5, 0.15);
    EXPECT_EQ(DialogKey(), "TL_GUIDE_BOSS_BATTLE");
    TapOk();

    // The boss again, left again: neither lesson comes back, nor after a restart.
    Tap("BossButton");
    ASSERT_TRUE(RunUntil([] { return Alive() && Alive()->boss(); }, 30 * 30));
    Tap("BossButton");
    EXPECT_EQ(GRPlaylog::bossLeaveNum(), 2);
    RunSeconds(2);
    EXPECT_EQ(Running(), GuideType::None);
    EXPECT_FALSE(DialogMenuController::IsShow());
    SaveAndRestart();
    ASSERT_TRUE(GRStage::leavedBoss());
    Tap("BossButton");
    ASSERT_TRUE(RunUntil([] { return Alive() && Alive()->boss(); }, 30 * 30));
    RunSeconds(2);
    EXPECT_EQ(Running(), GuideType::None);
    EXPECT_FALSE(DialogMenuController::IsShow());
}

TEST_F(BattleGuideGameTest, TheReviewPromptAnsweredOkOpensTheReviewScreenPausedAndClosedDoesNothing) {
    struct Case {
        const char* answer;
        bool ok;
    };
    for (const Case c : {Case{"OK", true}, Case{"back key", false}}) {
        SCOPED_TRACE(c.answer);
        Begin([] { GRPlaylog::doneReviewCount(0); });
        Kill();
        ASSERT_EQ(Running(), GuideType::Review) << "an enemy's death from stage 18 on";
        EXPECT_EQ(GRPlaylog::doneReviewCount(), 1) << "counted as it starts";
        ASSERT_TRUE(RunUntil([] { return DialogMenuController::IsShow(); }, 2 * 30));
        EXPECT_EQ(DialogKey(), "TL_DIALOG_REVIEW_TEXT_001");
        if (c.ok) {
            TapOk();
        } else {
            engine->pointerInput().KeyDown(engine::KeyCode::Escape);
            RunSeconds(0.6f);
        }
        EXPECT_FALSE(DialogMenuController::IsShow());
        EXPECT_EQ(Running(), GuideType::None);
        EXPECT_EQ(zuGame::ReviewMenuController::IsShow(), c.ok);
        EXPECT_EQ(engine::Time::timeScale() == 0, c.ok) << "the review screen pauses the game";
        if (c.ok) {
            engine->pointerInput().KeyDown(engine::KeyCode::Escape);
            RunSeconds(0.6f);
            EXPECT_FALSE(zuGame::ReviewMenuController::IsShow());
        }
        EXPECT_EQ(GRPlaylog::doneReviewCount(), 1);

        SaveAndRestart();
        Kill();
        RunSeconds(1.5f);
        EXPECT_EQ(Running(), GuideType::None);
        EXPECT_FALSE(DialogMenuController::IsShow());
    }
}

}  // namespace
