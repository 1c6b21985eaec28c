// The crew combo and the combo fever in the whole game, booted headless with crew joined and the
// combo skill learned, driven by taps through the pointer input: bubbles appear over the team, taps
// in order complete the combo and its launcher's hits reach the enemy, the fever value grows by 1
// per combo and 3 more per combo kill, a full gauge starts a fever whose taps fire at once, and a
// warp ends the combo, the fever and every launch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "LogCapture.h"
#include "NoGuideLessons.h"
#include "PlayFixture.h"
#include "characters/CharacterManager.h"
#include "characters/combo/CrewComboAttack.h"
#include "characters/crew/Crew.h"
#include "characters/ship/Captain.h"
#include "characters/weapons/WeaponFunnel.h"
#include "data/CaptainSkillEffectDef.h"
#include "engine/core/Camera.h"
#include "engine/core/PointerInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "stage/Enemy.h"
#include "ui/guide/GameGuide.h"
#include "ui/guide/GameGuideManager.h"
#include "ui/hud/UIComboFeverInfo.h"

namespace {

using zuGame::CharacterManager;
using zuGame::CrewComboAttack;
using zuGame::GRStage;
using Slot = CrewComboAttack::WorkVfxData;

struct ComboHits {
    int landed = 0;
    void OnDamaged(engine::Ref<zuGame::Enemy>, double, zuGame::AttackCharacterType _type, bool) {
        if (_type == zuGame::AttackCharacterType::crewComb) ++landed;
    }
};

class CrewComboGameTest : public PlayFixture {
protected:
    void InstallDoubles() override { RemoveGuideLessons(); }
    void SetUp() override {
        PlayFixture::SetUp();
        options.dt = 1.0f / 30.0f;
    }
    void TearDown() override {
        zuGame::GameEvents::enemyDamagedEvent.RemoveListener(Listener(), zuSystem::EventTime::Immediate);
        GameFixture::TearDown();
    }
    // A returning player at stage 100 (enemies far too strong to die here) with `joined` members
    // and the combo skill at `level`; play runs until the members may join a combo.
    void Prepare(int joined, int level) {
        PrepareSave([joined, level] {
            zuGame::GRPlaylog::doneIntro(true);
            zuGame::GRInventory::SetMineral(1e300);
            for (int i = 0; i < joined; ++i)
                ASSERT_NE(zuGame::GRCrew::BuildCrew(), zuGame::CrewNameDef::Unknown);
            zuGame::GRCaptainSkill::GetSkillData(zuGame::CaptainSkillEffectDef::CS_StarStorm)->level = level;
            GRStage::stageNo(100);
            zuGame::GRPlaylog::maxStageNo(100);
        });
        StartGame();
        ASSERT_TRUE(RunUntil([] { return Playing(); }, 60 * 30));
        // Only combo hits reach the enemy.
        CharacterManager::AllSetCharacterAttackFlag(false);
        RunSeconds(3.2f);
        combo = CrewComboAttack::instance();
        ASSERT_NE(combo, nullptr);
        zuGame::GameEvents::enemyDamagedEvent.AddListener(Listener(), zuSystem::EventTime::Immediate);
    }
    zuSystem::zuEvent<engine::Ref<zuGame::Enemy>, double, zuGame::AttackCharacterType, bool>::Callback
    Listener() {
        return decltype(Listener())::Of<&ComboHits::OnDamaged>(&hits);
    }
    void RunSeconds(float seconds) { RunFrames(static_cast<std::int64_t>(std::ceil(seconds / options.dt))); }
    // The slot of a bubble waiting for a tap over character `id`, if any.
    const Slot* Waiting(int id) const {
        for (const Slot& slot : combo->workVfxData())
            if (slot.busy && !slot.endCheck && slot.waitTap == 1 && slot.idTarget == id) return &slot;
        return nullptr;
    }
    const Slot* AnyWaiting() const {
        for (const Slot& slot : combo->workVfxData())
            if (slot.busy && !slot.endCheck && slot.waitTap == 1) return &slot;
        return nullptr;
    }
    // A tap on the character's body through the pointer input, and its frame.
    void TapCharacter(int id) {
        const engine::GameObject* go = CharacterManager::GetCharacterObject(id);
        ASSERT_NE(go, nullptr);
        const engine::Vector3 body = go->GetComponent<engine::BoxCollider2D>()->bounds().center;
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(body);
        engine->pointerInput().Tap({s.x, s.y});
        RunFrames(1);
    }
    // Taps every bubble of the current team in turn, as it appears.
    void PlayTheCombo() {
        for (int i = 0; i < combo->teamAttackerNum(); ++i) {
            const int id = combo->teamAttackers()[static_cast<std::size_t>(i)];
            ASSERT_TRUE(RunUntil([&] { return Waiting(id) != nullptr; }, 30)) << "bubble " << i;
            TapCharacter(id);
        }
    }

    CrewComboAttack* combo = nullptr;
    ComboHits hits;
};

TEST_F(CrewComboGameTest, TheTeamsBubblesTappedInOrderFireTheComboLauncherWhoseHitsReachTheEnemy) {
    Prepare(3, 2);
    ASSERT_TRUE(RunUntil([&] { return CrewComboAttack::IsCrewCombPlaying() && AnyWaiting(); }, 11 * 30))
        << "a combo within the longest pause";
    // Level 2 asks for two members of one kind and the ship; one member of the kind drawn plays
    // level 1.
    const int team = combo->teamAttackerNum();
    ASSERT_GE(team, 2);
    ASSERT_LE(team, 3);
    const int first = combo->teamAttackers()[0];
    EXPECT_NE(first, CharacterManager::kCaptainID);
    EXPECT_EQ(combo->teamAttackers()[static_cast<std::size_t>(team - 1)], CharacterManager::kCaptainID)
        << "the ship comes last";
    const Slot* bubble = Waiting(first);
    ASSERT_NE(bubble, nullptr) << "the first bubble stands over the first member";
    ASSERT_NE(bubble->aniVfx.get(), nullptr);
    EXPECT_TRUE(bubble->aniVfx->gameObject()->activeInHierarchy());
    const engine::Vector3 at = bubble->aniVfx->transform()->position();
    const engine::Vector3 member = CharacterManager::GetCharacterObject(first)->transform()->position();
    EXPECT_FLOAT_EQ(at.x, member.x);
    EXPECT_FLOAT_EQ(at.y, member.y);

    // The ship's bubble is not up yet: a tap on the ship is a plain tap.
    TapCharacter(CharacterManager::kCaptainID);
    EXPECT_NE(Waiting(first), nullptr);

    const int combos = zuGame::GRPlaylog::crewComboNum();
    const int value = CrewComboAttack::comboFeverValue();
    PlayTheCombo();
    const auto* crew = CharacterManager::GetCrew(static_cast<zuGame::CrewNameDef>(first));
    EXPECT_NE(crew->skeletonAnimation()->state().GetCurrent(0)->name(), "tap")
        << "a tap the combo took plays no tap animation";
    EXPECT_EQ(zuGame::GRPlaylog::crewComboNum(), combos + 1);
    EXPECT_EQ(CrewComboAttack::comboFeverValue(), value + 1);
    EXPECT_TRUE(RunUntil([&] { return hits.landed > 0; }, 10 * 30)) << "the launcher's projectiles land";
    EXPECT_TRUE(RunUntil([] { return !CrewComboAttack::IsCrewCombPlaying(); }, 15 * 30));
}

// The crew-combo lesson's pointer stands on top of the first bubble waiting for a tap, covering none
// of it, and goes once the combo is over.
TEST_F(CrewComboGameTest, TheLessonsPointerStandsOverTheBubbleWaitingForATap) {
    Prepare(3, 2);
    ASSERT_TRUE(RunUntil([&] { return CrewComboAttack::IsCrewCombPlaying() && AnyWaiting(); }, 11 * 30));
    auto* guide = engine::FindObjectOfType<zuGame::GameGuideManager>();
    ASSERT_NE(guide, nullptr);
    zuGame::GameGuide* icon = guide->guideIcon();
    ASSERT_NE(icon, nullptr);
    const Slot* slot = AnyWaiting();
    const engine::Vector3 over =
        CharacterManager::GetCharacterObject(slot->idTarget)->transform()->position() +
        combo->m_guideIconOffset;
    guide->UpdateCrewComboGuideIcon();
    RunFrames(1);
    EXPECT_TRUE(icon->active());
    const engine::Vector3 expected = engine::Camera::main()->WorldToScreenPoint(over);
    const engine::Rect shown = icon->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_NEAR(shown.x + shown.width / 2, expected.x, 2);
    // Its lower edge stands a nod above the bubble's top.
    const float nod = zuGame::GameGuide::kNodReach * engine::Canvas::scaleFactor();
    EXPECT_NEAR(shown.y, expected.y + nod, 2);
    // The bubble as drawn: its circle's highest point is the top the pointer stands on.
    const engine::GameObject* bubble = slot->aniVfx->gameObject();
    const engine::Vector3 bubbleTop = engine::Camera::main()->WorldToScreenPoint(
        bubble->transform()->position() + engine::Vector3{0, 0.44f + 0.36f, 0});
    EXPECT_GE(shown.y - nod, bubbleTop.y - 1) << "at the bottom of its nod the pointer covers the bubble";

    PlayTheCombo();
    ASSERT_TRUE(RunUntil([] { return !CrewComboAttack::IsCrewCombPlaying(); }, 30 * 30));
    guide->UpdateCrewComboGuideIcon();
    EXPECT_FALSE(icon->active());
}

TEST_F(CrewComboGameTest, AMissedBubbleFailsTheCombo) {
    Prepare(1, 1);
    ASSERT_TRUE(RunUntil([&] { return AnyWaiting() != nullptr; }, 11 * 30));
    const int value = CrewComboAttack::comboFeverValue();
    // Three seconds of waiting and the second of its leaving.
    RunSeconds(4.2f);
    EXPECT_FALSE(CrewComboAttack::IsCrewCombPlaying());
    EXPECT_EQ(CrewComboAttack::comboFeverValue(), value);
    EXPECT_EQ(hits.landed, 0);
}

TEST_F(CrewComboGameTest, AComboKillAddsThreeMoreToTheFeverValue) {
    Prepare(1, 1);
    ASSERT_TRUE(RunUntil([&] { return AnyWaiting() != nullptr; }, 11 * 30));
    const int value = CrewComboAttack::comboFeverValue();
    PlayTheCombo();
    ASSERT_EQ(CrewComboAttack::comboFeverValue(), value + 1);
    // The next hit is the last.
    zuGame::Enemy* enemy = GRStage::spawnEnemy().get();
    ASSERT_NE(enemy, nullptr);
    enemy->Initialize(enemy->maxLife(), 1, false, false);
    ASSERT_TRUE(RunUntil([&] { return hits.landed > 0; }, 10 * 30));
    EXPECT_EQ(CrewComboAttack::comboFeverValue(), value + 4);
}

// Combo level 1, 3 or 5 with one member who may join: the level drops to the first that one
// member fills, and the team is that member and the ship.
class CrewComboLevelTest : public CrewComboGameTest, public ::testing::WithParamInterface<int> {};

TEST_P(CrewComboLevelTest, TheLevelDropsToWhatTheCandidatesFill) {
    Prepare(1, GetParam());
    EXPECT_EQ(combo->SetupTeamAttack(), 1);
    EXPECT_EQ(combo->teamAttackerNum(), 2);
    EXPECT_EQ(combo->teamAttackers()[0], static_cast<int>(zuGame::GRCrew::joinedCrewList().at(0)));
    EXPECT_EQ(combo->teamAttackers()[1], CharacterManager::kCaptainID);
}

INSTANTIATE_TEST_SUITE_P(Levels, CrewComboLevelTest, ::testing::Values(1, 3, 5));

TEST_F(CrewComboGameTest, AMemberWhoJoinedLessThanThreeSecondsAgoIsNeverInATeam) {
    Prepare(1, 5);
    const zuGame::CrewNameDef newcomer = zuGame::GRCrew::BuildCrew();
    ASSERT_NE(newcomer, zuGame::CrewNameDef::Unknown);
    for (int draw = 0; draw < 20; ++draw) {
        combo->SetupTeamAttack();
        for (int i = 0; i < combo->teamAttackerNum(); ++i)
            EXPECT_NE(combo->teamAttackers()[static_cast<std::size_t>(i)], static_cast<int>(newcomer));
    }
}

TEST_F(CrewComboGameTest, AJoinedMemberMissingFromTheFieldIsSkippedWithALog) {
    Prepare(2, 2);
    const zuGame::CrewNameDef gone = zuGame::GRCrew::joinedCrewList().at(0);
    engine::Destroy(CharacterManager::GetCrewObject(gone));
    RunFrames(1);
    LogCapture log;
    for (int draw = 0; draw < 10; ++draw) {
        combo->SetupTeamAttack();
        for (int i = 0; i < combo->teamAttackerNum(); ++i)
            EXPECT_NE(combo->teamAttackers()[static_cast<std::size_t>(i)], static_cast<int>(gone));
    }
    EXPECT_GT(log.count(engine::LogLevel::Warning), 0);
}

TEST_F(CrewComboGameTest, AFullGaugeStartsTheFeverWhoseTapsFireAtOnceAndWhichEnds) {
    Prepare(3, 1);
    auto* gauge = engine::FindObjectOfType<zuGame::UIComboFeverInfo>();
    ASSERT_NE(gauge, nullptr);
    ASSERT_TRUE(gauge->isEnable());
    CrewComboAttack::comboFeverValue(49);
    RunFrames(2);
    EXPECT_FALSE(CrewComboAttack::IsCrewCombFever()) << "49 is not full";
    EXPECT_NEAR(gauge->m_progressFever001->fillAmount(), 0.98f, 1e-6);
    CrewComboAttack::comboFeverValue(50);
    RunFrames(2);
    ASSERT_TRUE(CrewComboAttack::IsCrewCombFever()) << "50 starts the fever";
    EXPECT_EQ(CrewComboAttack::comboFeverValue(), 0) << "with reset";
    EXPECT_EQ(gauge->m_progressFever001->fillAmount(), 0);

    const int combos = zuGame::GRPlaylog::crewComboNum();
    ASSERT_TRUE(RunUntil([&] { return AnyWaiting() != nullptr; }, 30)) << "fever bubbles pop up";
    const int id = AnyWaiting()->idTarget;
    EXPECT_NE(id, CharacterManager::kCaptainID) << "fever bubbles stand over crew members";
    TapCharacter(id);
    EXPECT_EQ(zuGame::GRPlaylog::crewComboNum(), combos + 1);
    EXPECT_EQ(CrewComboAttack::comboFeverValue(), 0) << "fever taps add nothing";
    EXPECT_TRUE(RunUntil([&] { return hits.landed > 0; }, 10 * 30)) << "the tap's level-1 launch lands";

    ASSERT_TRUE(RunUntil([] { return !CrewComboAttack::IsCrewCombFever(); }, 12 * 30)) << "the fever ends";
    EXPECT_GT(CrewComboAttack::comboFeverCoolDown(), 0);
    CrewComboAttack::comboFeverValue(30);
    EXPECT_EQ(CrewComboAttack::comboFeverValue(), 0) << "the value is not set during the cool-down";
    EXPECT_GT(gauge->coolDown(), 0) << "the gauge rests";
    EXPECT_FALSE(gauge->isEnable());
    RunSeconds(2.7f);
    EXPECT_TRUE(gauge->isEnable()) << "and comes back";
    EXPECT_FALSE(CrewComboAttack::IsCrewCombFever());
}

TEST_F(CrewComboGameTest, AWarpWhileABubbleWaitsEndsTheCombo) {
    Prepare(3, 2);
    ASSERT_TRUE(RunUntil([&] { return AnyWaiting() != nullptr; }, 11 * 30));
    zuGame::GameEvents::beginWarpEvent.Invoke();
    EXPECT_FALSE(CrewComboAttack::IsCrewCombPlaying()) << "the combo stops";
    RunSeconds(0.2f);
    for (const Slot& slot : combo->workVfxData()) EXPECT_FALSE(slot.busy) << "its bubbles are freed";
}

// The warp clears the crew away, so each case starts from its own boot.
TEST_F(CrewComboGameTest, AWarpWhileACompletedCombosLaunchRunsEndsTheLaunch) {
    Prepare(3, 2);
    // Every launch waits 0.1 s or more after its start.
    ASSERT_TRUE(RunUntil([&] { return AnyWaiting() != nullptr; }, 11 * 30));
    PlayTheCombo();
    ASSERT_TRUE(CrewComboAttack::IsCrewCombPlaying()) << "the launch runs";
    zuGame::GameEvents::beginWarpEvent.Invoke();
    EXPECT_FALSE(CrewComboAttack::IsCrewCombPlaying()) << "the launch ends with the combo";
    RunFrames(1);
    for (const auto* drone : engine::FindObjectsOfType<zuGame::WeaponFunnel>())
        EXPECT_FALSE(drone->gameObject()->activeInHierarchy()) << "no drone stays out";
}

TEST_F(CrewComboGameTest, AWarpDuringTheFeverTakesItsLaunchesOff) {
    Prepare(6, 1);
    combo->OnDebugCrewComboFever(true);
    ASSERT_TRUE(CrewComboAttack::IsCrewCombFever());
    // Tap fever bubbles until some launches run.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (const Slot* slot = AnyWaiting()) TapCharacter(slot->idTarget);
            return combo->runningLaunchNum() >= 2;
        },
        10 * 30));
    zuGame::GameEvents::beginWarpEvent.Invoke();
    EXPECT_FALSE(CrewComboAttack::IsCrewCombFever());
    EXPECT_EQ(combo->runningLaunchNum(), 0);
    RunFrames(1);
    for (const auto* drone : engine::FindObjectsOfType<zuGame::WeaponFunnel>())
        EXPECT_FALSE(drone->gameObject()->activeInHierarchy()) << "no drone stays out";
}

}  // namespace
