// Taps on the battlefield in the whole game, booted headless and played through the pointer input
// with every automatic attack held: a press on the stage's tap area or on the enemy runs the
// enemy's tap and fires one tap shot from the ship; a swipe fires once, at its press; a drag of the
// ship and a press the crew combo took fire none; a press on a button, a crew member, a pick-up or a
// UFO is theirs alone, and one on the ship fires only the ship's own shot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "NoGuideLessons.h"
#include "PlayFixture.h"
#include "characters/CharacterManager.h"
#include "characters/combo/CrewComboAttack.h"
#include "characters/crew/Crew.h"
#include "characters/ship/Captain.h"
#include "data/CaptainSkillEffectDef.h"
#include "engine/core/Camera.h"
#include "engine/core/PointerInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "framework/zuMenuControllerBase.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "stage/EnemyCollision.h"
#include "stage/ItemManager.h"
#include "stage/Memory.h"
#include "stage/StageCollider.h"
#include "stage/UFO.h"
#include "stage/UFOManager.h"
#include "ui/guide/GameGuide.h"
#include "ui/guide/GameGuideManager.h"
#include "ui/kit/Taps.h"

namespace {
using zuGame::CharacterManager;
using zuGame::CrewComboAttack;
using zuGame::GRStage;

// Counts the ship's shots: the blaster's shot events, of attacks and taps alike.
struct ShotCounter final : engine::Behaviour {
    int shots = 0;
    void OnBlasterEvent(const engine::TrackEntry&, const engine::EventData& _event) {
        if (_event.name == "ev_attack_vfx") ++shots;
    }
};

// What the enemy's tap leaves behind: the tap-fever gauge and the drop countdown.
struct EnemyTaps {
    int fever = GRStage::tapFeverValue();
    int countdown = GRStage::remainEnemyDropItemTouhCount();
    int Count() const {
        const int raised = GRStage::tapFeverValue() - fever;
        EXPECT_EQ(countdown - GRStage::remainEnemyDropItemTouhCount(), raised)
            << "the gauge and the countdown move together";
        return raised;
    }
};

class StageTapGameTest : public PlayFixture {
protected:
    // The battlefield's lessons only for the test of the enemy-tap lesson.
    void InstallDoubles() override {
        if (battleLessons)
            RemoveTabGuideLessons();
        else
            RemoveGuideLessons();
    }
    void SetUp() override {
        PlayFixture::SetUp();
        options.dt = 1.0f / 30.0f;
    }
    // A returning player at stage 100 (enemies far too strong to die here) with `joined` members
    // and the combo skill at `comboLevel`; the ship and the crew attack only when tapped.
    void Prepare(int joined, int comboLevel = 0, const std::function<void()>& change = {}) {
        PrepareSave([&] {
            if (change) change();
            zuGame::GRPlaylog::doneIntro(true);
            zuGame::GRInventory::SetMineral(1e300);
            for (int i = 0; i < joined; ++i)
                ASSERT_NE(zuGame::GRCrew::BuildCrew(), zuGame::CrewNameDef::Unknown);
            zuGame::GRCaptainSkill::GetSkillData(zuGame::CaptainSkillEffectDef::CS_StarStorm)->level =
                comboLevel;
            GRStage::stageNo(100);
            zuGame::GRPlaylog::maxStageNo(100);
        });
        StartGame();
        ASSERT_TRUE(RunUntil([] { return Playing(); }, 60 * 30));
        CharacterManager::AllSetCharacterAttackFlag(false);
        ship = CharacterManager::GetCaptain();
        ASSERT_NE(ship, nullptr);
        ASSERT_GE(ship->attackPause(), 1);
        // Let a running attack play out, so only taps shoot from here on.
        RunSeconds(1.5f);
        counter = ship->gameObject()->AddComponent<ShotCounter>();
        ship->m_aniBlaster->state().events().Add<&ShotCounter::OnBlasterEvent>(counter);
        // No drop in the way of the taps counted.
        GRStage::remainEnemyDropItemTouhCount(1000);
    }
    void RunSeconds(float seconds) { RunFrames(static_cast<std::int64_t>(std::ceil(seconds / options.dt))); }
    static engine::Vector3 Vector3Of(engine::Vector2 screen) { return {screen.x, screen.y, 0}; }
    static engine::Vector2 Screen(engine::Vector3 world) {
        return engine::Camera::main()->WorldToScreenPoint(world).xy();
    }
    // What the front-most pointer target at the screen point carries.
    template <class C>
    static bool FrontIs(engine::Vector2 screen) {
        engine::GameObject* front = engine::Engine::Current().pointerInput().RaycastFront(screen);
        return front && front->GetComponent<C>();
    }
    // A point of the stage's tap area that nothing else covers: left of the ship, half way up.
    static engine::Vector2 EmptyStage() {
        return {engine::Screen::width() * 0.08f, engine::Screen::height() * 0.45f};
    }
    // The middle of the enemy's captain-side hit box.
    static engine::Vector2 EnemyBody() {
        const auto* box = dynamic_cast<engine::BoxCollider2D*>(GRStage::spawnColEnemyToCaptain().get());
        EXPECT_NE(box, nullptr);
        return box ? Screen(box->bounds().center) : engine::Vector2{};
    }
    static engine::Vector2 ShipBody() {
        return Screen(CharacterManager::GetCaptain()->GetComponent<engine::BoxCollider2D>()->bounds().center);
    }
    // Shots fired from now until the tap's shot has surely left and the tap has ended.
    int ShotsOf(const std::function<void()>& press) {
        const int before = counter->shots;
        press();
        RunSeconds(1.0f);
        EXPECT_FALSE(ship->isTaping());
        return counter->shots - before;
    }
    // The back key until no menu or item dialog is open.
    void CloseMenus() {
        for (int i = 0; i < 5 && zuSystem::zuMenuControllerBase::drawMenuCount() > 0; ++i) {
            engine->pointerInput().KeyDown(engine::KeyCode::Escape);
            RunSeconds(0.7f);
        }
        ASSERT_EQ(zuSystem::zuMenuControllerBase::drawMenuCount(), 0);
    }
    void Tap(engine::Vector2 screen) {
        engine->pointerInput().Tap(screen);
        RunFrames(1);
    }
    static const std::string& EnemyAnimation() {
        static const std::string none;
        const engine::TrackEntry* current = GRStage::spawnEnemy()->skeletonAnimation()->state().GetCurrent(0);
        return current ? current->name() : none;
    }

    zuGame::Captain* ship = nullptr;
    ShotCounter* counter = nullptr;
    bool battleLessons = false;
};

TEST_F(StageTapGameTest, APressOnTheTapAreaOrOnTheEnemyTapsTheEnemyAndFiresOneShotWhileTheAttackIsHeld) {
    Prepare(0);
    // The tap area lies over the enemy's hit boxes too; without it they take the press.
    engine::BoxCollider2D* area = engine::FindObjectOfType<zuGame::StageCollider>()->m_collision.get();
    ASSERT_NE(area, nullptr);
    struct Case {
        const char* what;
        engine::Vector2 (*where)();
        bool areaOn;
    };
    for (const Case c : {Case{"the stage's tap area", &EmptyStage, true},
                         Case{"the tap area over the enemy", &EnemyBody, true},
                         Case{"the enemy's hit box", &EnemyBody, false}}) {
        SCOPED_TRACE(c.what);
        area->SetEnabled(c.areaOn);
        const engine::Vector2 at = c.where();
        ASSERT_TRUE(c.areaOn ? FrontIs<zuGame::StageCollider>(at) : FrontIs<zuGame::EnemyCollision>(at));
        const EnemyTaps taps;
        const int shots = ShotsOf([&] {
            Tap(at);
            EXPECT_EQ(EnemyAnimation(), "tap");
            EXPECT_TRUE(ship->isTaping()) << "the ship's tap plays at once";
        });
        EXPECT_EQ(shots, 1);
        EXPECT_EQ(taps.Count(), 1);
        EXPECT_GE(ship->attackPause(), 1) << "the attack stays held";
    }
    area->SetEnabled(true);
    // Taps a fifth of a second apart, as the player taps, each shoot.
    const EnemyTaps taps;
    EXPECT_EQ(ShotsOf([&] {
                  for (int i = 0; i < 3; ++i) {
                      Tap(i % 2 ? EmptyStage() : EnemyBody());
                      RunSeconds(0.2f);
                  }
              }),
              3);
    EXPECT_EQ(taps.Count(), 3);
}

// A swipe over the stage (collecting a battery, say) is one press: one enemy tap and one shot.
// A drag of the ship fires nothing, and the next press on the stage fires as usual.
TEST_F(StageTapGameTest, ASwipeFiresOnceAtItsPressAndADragOfTheShipFiresNone) {
    Prepare(0);
    engine::PointerInput& pointer = engine->pointerInput();
    const auto swipe = [&](engine::Vector2 from, engine::Vector2 by) {
        pointer.PointerDown(from);
        RunFrames(1);
        for (int i = 1; i <= 10; ++i) {
            pointer.PointerMove(from + by * (static_cast<float>(i) / 10));
            RunFrames(1);
        }
        pointer.PointerUp(from + by);
        RunFrames(1);
    };
    EnemyTaps taps;
    EXPECT_EQ(ShotsOf([&] { swipe(EmptyStage(), {0, 300}); }), 1);
    EXPECT_EQ(taps.Count(), 1);

    const engine::Vector3 home = ship->transform()->position();
    taps = EnemyTaps{};
    EXPECT_EQ(ShotsOf([&] {
                  swipe(ShipBody(), {-80, 0});
                  EXPECT_FALSE(ship->isDrag());
              }),
              0);
    EXPECT_LT(ship->transform()->position().x, home.x) << "the ship moved";
    EXPECT_EQ(taps.Count(), 0);
    EXPECT_EQ(ShotsOf([&] { Tap(EmptyStage()); }), 1);
    EXPECT_EQ(taps.Count(), 1);
}

// Front to back: buttons, pick-ups, UFOs and characters take their own presses; the stage gets
// none of them. The ship's own tap is its one shot.
TEST_F(StageTapGameTest, APressOnAButtonACrewMemberAPickUpOrAUfoIsTheirsAloneAndOneOnTheShipFiresItsOwnShot) {
    Prepare(1);
    zuGame::Crew* member = CharacterManager::GetCrew(zuGame::GRCrew::joinedCrewList().front());
    ASSERT_NE(member, nullptr);
    const EnemyTaps taps;

    SCOPED_TRACE("a crew member");
    const engine::Vector2 body = Screen(member->GetComponent<engine::BoxCollider2D>()->bounds().center);
    ASSERT_TRUE(FrontIs<zuGame::Crew>(body));
    EXPECT_EQ(ShotsOf([&] {
                  Tap(body);
                  EXPECT_TRUE(member->isTaping()) << "the member's own tap";
              }),
              0);

    SCOPED_TRACE("a pick-up");
    const engine::Vector3 rest = engine::Camera::main()->ScreenToWorldPoint(Vector3Of(EmptyStage()));
    zuGame::ItemManager::CreateEnemyMemory({rest.x, rest.y, 0});
    ASSERT_TRUE(RunUntil(
        [] {
            const auto memories = engine::FindObjectsOfType<zuGame::Memory>();
            return memories.size() == 1 && memories[0]->state() == zuGame::Memory::State::Loop;
        },
        90));
    zuGame::Memory* memory = engine::FindObjectsOfType<zuGame::Memory>().front();
    const engine::Vector2 pickUp = Screen(memory->transform()->position());
    ASSERT_TRUE(FrontIs<zuGame::Memory>(pickUp));
    const int memories = zuGame::GRInventory::memory();
    EXPECT_EQ(ShotsOf([&] { Tap(pickUp); }), 0);
    EXPECT_EQ(zuGame::GRInventory::memory(), memories + 1);
    CloseMenus();

    SCOPED_TRACE("a UFO");
    zuGame::UFO* ufo = zuGame::UFOManager::instance()->CreateGuideUFO();
    ASSERT_NE(ufo, nullptr);
    ASSERT_TRUE(RunUntil([ufo] { return ufo->state() == zuGame::UFO::State::IDLE; }, 30 * 30));
    const engine::Vector2 saucer = Screen(ufo->transform()->position());
    ASSERT_TRUE(FrontIs<zuGame::UFO>(saucer));
    const int ufoTaps = zuGame::GRPlaylog::recieveUFOPresentNum();
    EXPECT_EQ(ShotsOf([&] { Tap(saucer); }), 0);
    EXPECT_EQ(zuGame::GRPlaylog::recieveUFOPresentNum(), ufoTaps + 1);

    SCOPED_TRACE("a button");
    EXPECT_EQ(ShotsOf([&] {
                  std::string error;
                  ASSERT_TRUE(zuGame::kit::Taps::Tap(*engine, "OptionButton", &error)) << error;
              }),
              0);
    EXPECT_GT(zuSystem::zuMenuControllerBase::drawMenuCount(), 0) << "the options opened";
    EXPECT_EQ(taps.Count(), 0) << "none of them reached the enemy";
    CloseMenus();

    SCOPED_TRACE("the ship");
    ASSERT_TRUE(FrontIs<zuGame::Captain>(ShipBody()));
    EXPECT_EQ(ShotsOf([&] { Tap(ShipBody()); }), 1);
    EXPECT_EQ(taps.Count(), 0);
}

// During a crew combo the presses on its bubbles are the combo's: they fire no tap shot, and a
// press on the stage in the middle of it still does.
TEST_F(StageTapGameTest, PressesTheComboTookFireNoShotAndTheStageStillFiresDuringTheCombo) {
    Prepare(3, 2);
    CrewComboAttack* combo = CrewComboAttack::instance();
    ASSERT_NE(combo, nullptr);
    const auto waiting = [combo](int id) {
        for (const CrewComboAttack::WorkVfxData& slot : combo->workVfxData())
            if (slot.busy && !slot.endCheck && slot.waitTap == 1 && slot.idTarget == id) return true;
        return false;
    };
    ASSERT_TRUE(RunUntil([&] { return CrewComboAttack::IsCrewCombPlaying() && combo->teamAttackerNum() > 0; },
                         12 * 30))
        << "a combo within the longest pause";
    const int combos = zuGame::GRPlaylog::crewComboNum();
    int tookShots = 0;
    std::vector<int> dragged;
    for (int i = 0; i < combo->teamAttackerNum(); ++i) {
        const int id = combo->teamAttackers()[static_cast<std::size_t>(i)];
        ASSERT_TRUE(RunUntil([&] { return waiting(id); }, 30)) << "bubble " << i;
        if (i == 0) {
            ASSERT_TRUE(FrontIs<zuGame::StageCollider>(EnemyBody()));
            EXPECT_EQ(ShotsOf([&] { Tap(EnemyBody()); }), 1) << "the enemy, while a bubble waits";
            ASSERT_TRUE(waiting(id)) << "the stage's press answers no bubble";
        }
        const engine::GameObject* go = CharacterManager::GetCharacterObject(id);
        const engine::Vector2 body = Screen(go->GetComponent<engine::BoxCollider2D>()->bounds().center);
        // The ship's bubble and the first member's are answered by a press that turns into a drag.
        const bool drag = id == CharacterManager::kCaptainID || i == 0;
        tookShots += ShotsOf([&] {
            if (!drag) return Tap(body);
            engine::PointerInput& pointer = engine->pointerInput();
            pointer.PointerDown(body);
            RunFrames(1);
            for (int step = 1; step <= 6; ++step) {
                pointer.PointerMove(body + engine::Vector2{-10.0f * static_cast<float>(step), 0});
                RunFrames(1);
            }
            pointer.PointerUp(body + engine::Vector2{-60, 0});
            RunFrames(1);
        });
        if (drag) dragged.push_back(id);
    }
    EXPECT_EQ(zuGame::GRPlaylog::crewComboNum(), combos + 1);
    EXPECT_EQ(tookShots, 0) << "the ship's bubble took its press";
    EXPECT_EQ(ShotsOf([&] { Tap(ShipBody()); }), 1) << "the next tap on the ship shoots";
    // A member whose bubble a drag answered takes its next tap as usual.
    for (const int id : dragged) {
        if (id == CharacterManager::kCaptainID) continue;
        RunSeconds(1.0f);
        const engine::GameObject* go = CharacterManager::GetCharacterObject(id);
        const auto* crew = go->GetComponent<zuGame::Crew>();
        Tap(Screen(go->GetComponent<engine::BoxCollider2D>()->bounds().center));
        EXPECT_TRUE(crew->isTaping()) << "member " << id;
        break;
    }
}

// The enemy-tap lesson points just above the enemy, pointing down: a tap where it points, or on
// the pointer itself, taps the enemy and fires, as the lesson teaches.
TEST_F(StageTapGameTest, WhereTheEnemyTapLessonPointsATapFiresAndCountsTheLessonDown) {
    battleLessons = true;
    Prepare(0, 0, [] {
        zuGame::GRPlaylog::doneEnemyTap(false);
        zuGame::GRPlaylog::bossDeadNum(1);
        zuGame::GRPlaylog::maxCaptainLevel(2);
        zuGame::GRPlaylog::doneUFOTap(true);
        zuGame::GRPlaylog::doneSpot(true);
        zuGame::GRPlaylog::doneGuideShipCommand(true);
        zuGame::GRPlaylog::doneReviewCount(-1);
    });
    const auto* manager = engine::FindObjectOfType<zuGame::GameGuideManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->executeGuideType(), zuGame::GuideType::EnemyTap01);
    const zuGame::GameGuide& icon = *manager->guideIcon();
    ASSERT_TRUE(RunUntil([&] { return icon.active(); }, 60));
    const engine::Rect r = icon.GetComponent<engine::RectTransform>()->screenRect();
    // The lesson's three guided taps, which the fixture's long countdown replaced.
    GRStage::remainEnemyDropItemTouhCount(3);
    // The pointer's middle, then just below its tip.
    for (const engine::Vector2 at : {engine::Vector2{r.x + r.width / 2, r.y + r.height / 2},
                                     engine::Vector2{r.x + r.width / 2, r.y - 4}}) {
        ASSERT_TRUE(FrontIs<zuGame::StageCollider>(at));
        const int left = GRStage::remainEnemyDropItemTouhCount();
        EXPECT_EQ(ShotsOf([&] { Tap(at); }), 1);
        EXPECT_EQ(GRStage::remainEnemyDropItemTouhCount(), left - 1);
    }
}

}  // namespace
