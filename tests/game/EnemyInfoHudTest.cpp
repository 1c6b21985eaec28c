// The HUD that follows the enemy in the booted stage scene: the boss time limit on scaled time (a
// boss that outlives it leaves once, ordinary enemies come back, the boss button brings it back,
// a paused game stops the clock, a dying boss too, a resumed battle starts afresh, a stuck ring
// recovers); the life panel and the progress ring following the enemy and
// the stage; the floating damage numbers (which hits show, how, staggered, pooled without
// allocations, bad damage not shown); the screen check in every language, the placement beside
// the other HUD panels, and screenshots of a fight and a boss battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "../framework/AllocationCount.h"
#include "MainTabFixture.h"
#include "ScratchDir.h"
#include "data/gValue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/LanguageCode.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuProgressBar.h"
#include "rules/GROption.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "stage/AttackCharacterType.h"
#include "stage/Enemy.h"
#include "ui/hud/UIDamage.h"
#include "ui/hud/UIDamageManager.h"
#include "ui/hud/UIEnemyInfo.h"
#include "ui/hud/UIEnemyProgress.h"
#include "ui/kit/ScreenCheck.h"

namespace {

using zuGame::AttackCharacterType;
using zuGame::Enemy;
using zuGame::GRPlaylog;
using zuGame::GRStage;
using zuGame::UIDamage;
using zuGame::UIDamageManager;
using zuGame::UIEnemyInfo;
using zuGame::UIEnemyProgress;
using RingState = UIEnemyProgress::State;

// A returning player in play at stage 100.
class EnemyInfoHudTest : public MainTabFixture {
protected:
    void SetUp() override {
        MainTabFixture::SetUp();
        Start();
        info = engine::FindObjectOfType<UIEnemyInfo>();
        ring = engine::FindObjectOfType<UIEnemyProgress>();
        damages = engine::FindObjectOfType<UIDamageManager>();
        ASSERT_NE(info, nullptr);
        ASSERT_NE(ring, nullptr);
        ASSERT_NE(damages, nullptr);
        ASSERT_TRUE(WaitFor([] { return Alive() != nullptr; }));
        zuGame::GameEvents::bossBattleLeaveEvent.AddListener(
            zuSystem::zuEvent<>::Callback::Of<&EnemyInfoHudTest::CountLeave>(this),
            zuSystem::EventTime::Immediate);
    }
    void TearDown() override {
        zuGame::GameEvents::bossBattleLeaveEvent.RemoveListener(
            zuSystem::zuEvent<>::Callback::Of<&EnemyInfoHudTest::CountLeave>(this),
            zuSystem::EventTime::Immediate);
        engine::Time::SetTimeScale(1);
        MainTabFixture::TearDown();
    }
    void CountLeave() { ++leaves; }

    static Enemy* Alive() {
        Enemy* enemy = GRStage::spawnEnemy().get();
        return enemy && enemy->life() > 0 && enemy->gameObject()->activeInHierarchy() ? enemy : nullptr;
    }
    template <class F>
    bool WaitFor(F&& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) Step();
        return done();
    }
    // Takes the stage to its boss: the last ordinary enemy falls and the boss comes.
    void BringBoss() {
        GRStage::enemyNo(GRStage::ComputeEnemyNum(GRStage::stageNo()));
        Enemy* enemy = Alive();
        ASSERT_NE(enemy, nullptr);
        enemy->OnDamage(enemy->life() * 2, AttackCharacterType::crew);
        ASSERT_TRUE(WaitFor([] { return Alive() && Alive()->boss(); }));
        Step();
    }
    // A hit as the enemy announces it.
    void Hit(double damage, AttackCharacterType type, bool critical) {
        zuGame::GameEvents::enemyDamagedEvent.Invoke(engine::Ref<Enemy>(Alive()), damage, type, critical);
    }
    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) engine->Step(dt);
    }
    void Tap(const std::string& name) {
        std::string error;
        ASSERT_TRUE(zuGame::kit::Taps::TapAndStep(*engine, name, 0.3f, &error)) << error;
    }
    const engine::Canvas& Panel() const { return *info->m_mainCanvas; }
    std::string TimerText() const { return ring->m_textBossTimer->text(); }

    UIEnemyInfo* info = nullptr;
    UIEnemyProgress* ring = nullptr;
    UIDamageManager* damages = nullptr;
    int leaves = 0;
};

TEST_F(EnemyInfoHudTest, ABossThatOutlivesItsTimeLeavesOnceOrdinaryEnemiesComeBackAndTheButtonBringsItBack) {
    BringBoss();
    const float limit = static_cast<float>(GRStage::ComputeBossBattleSecond());
    ASSERT_GT(limit, 1);
    ASSERT_EQ(UIEnemyInfo::m_bossTimer, limit);
    EXPECT_EQ(ring->type(), RingState::BossLeave);
    EXPECT_TRUE(Panel().enabled());
    EXPECT_TRUE(info->enableBossTimer());

    // Paused, the clock stands still.
    const float before = UIEnemyInfo::remainBossTime();
    engine::Time::SetTimeScale(0);
    Step(600, 0.25f);
    EXPECT_EQ(UIEnemyInfo::remainBossTime(), before);
    engine::Time::SetTimeScale(1);

    // Counted in quarters of a second from here: one quarter before the limit the boss is still there.
    UIEnemyInfo::m_timer = 0;
    const int counted = GRPlaylog::bossLeaveNum();
    Step(static_cast<int>(limit / 0.25f) - 1, 0.25f);
    EXPECT_EQ(leaves, 0);
    EXPECT_FLOAT_EQ(UIEnemyInfo::remainBossTime(), 0.25f);
    EXPECT_EQ(TimerText(), "00.25");
    EXPECT_NEAR(info->m_timerProgress->fillAmount(), 0.25f / limit, 1e-6);
    Step(1, 0.25f);
    EXPECT_EQ(leaves, 1) << "the limit raises the leave once";
    EXPECT_EQ(GRPlaylog::bossLeaveNum(), counted + 1);
    EXPECT_TRUE(GRStage::leavedBoss());
    EXPECT_EQ(UIEnemyInfo::m_timer, -1);
    EXPECT_FALSE(Panel().enabled());
    Step(2);
    EXPECT_EQ(ring->type(), RingState::Boss) << "the challenge button";

    // The stage loop brings an ordinary enemy back, and the clock stays off.
    ASSERT_TRUE(WaitFor([] { return Alive() && !Alive()->boss(); }));
    Step(120);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(GRPlaylog::bossLeaveNum(), counted + 1);
    EXPECT_TRUE(Panel().enabled());
    EXPECT_FALSE(info->enableBossTimer());
    EXPECT_EQ(info->enemy(), Alive());
    EXPECT_EQ(ring->type(), RingState::Boss);

    // The boss button asks for the boss again; its text shows the whole limit, and the clock starts afresh.
    Tap("BossButton");
    EXPECT_FALSE(GRStage::leavedBoss());
    EXPECT_EQ(ring->type(), RingState::BossLeave);
    const std::string whole = std::to_string(static_cast<int>(limit));
    EXPECT_EQ(TimerText(), (whole.size() < 2 ? "0" : "") + whole + ".00");
    ASSERT_TRUE(WaitFor([] { return Alive() && Alive()->boss(); }));
    EXPECT_GE(UIEnemyInfo::m_timer, 0);
    EXPECT_LT(UIEnemyInfo::m_timer, 0.1f);
    EXPECT_TRUE(info->enableBossTimer());
    EXPECT_EQ(leaves, 1);

    // Leaving by the button counts a leave as well.
    Tap("BossButton");
    EXPECT_EQ(leaves, 2);
    EXPECT_EQ(GRPlaylog::bossLeaveNum(), counted + 2);
    EXPECT_TRUE(GRStage::leavedBoss());
    Step(2);
    EXPECT_EQ(ring->type(), RingState::Boss);
}

TEST_F(EnemyInfoHudTest, TheClockDoesNotCountWhileTheBossIsDying) {
    BringBoss();
    Enemy* boss = Alive();
    ASSERT_NE(boss, nullptr);
    Step(4, 0.25f);
    const float at = UIEnemyInfo::m_timer;
    ASSERT_GT(at, 0.9f);
    boss->OnDamage(boss->life() * 2, AttackCharacterType::crew);
    for (int i = 0; i < 10 && UIEnemyInfo::m_timer != -1; ++i) {
        Step(1, 0.05f);
        EXPECT_TRUE(UIEnemyInfo::m_timer == at || UIEnemyInfo::m_timer == -1) << UIEnemyInfo::m_timer;
    }
    Step(300);
    EXPECT_EQ(leaves, 0);
    // The stage moves on and the ring comes back to rest.
    EXPECT_TRUE(WaitFor([&] { return ring->type() == RingState::Idle; }, 1200));
    EXPECT_FALSE(ring->m_bossIconCanvas->enabled());
}

TEST_F(EnemyInfoHudTest, ARingStuckWithNoBossDueAndNoneLeftComesBackToRestAfterThreeFrames) {
    BringBoss();
    ASSERT_EQ(ring->type(), RingState::BossLeave);
    GRStage::enemyNo(1);
    Step(2);
    EXPECT_EQ(ring->type(), RingState::BossLeave);
    Step(1);
    EXPECT_EQ(ring->type(), RingState::Idle);
    EXPECT_FALSE(ring->m_bossIconCanvas->enabled());
}

// A game that resumes in a boss battle (false), or after leaving one (true).
class ResumedBossTest : public MainTabFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ResumedBossTest, AResumedBossBattleGetsAFreshLimitAndALeftBossTheChallengeButton) {
    const bool left = GetParam();
    Start([left] {
        GRStage::enemyNo(GRStage::ComputeEnemyNum(GRStage::stageNo()) + 1);
        GRStage::leavedBoss(left);
    });
    const auto* ring = engine::FindObjectOfType<UIEnemyProgress>();
    ASSERT_NE(ring, nullptr);
    // The ring stands as a run that met every enemy leaves it: full, at rest, the last number.
    RunFrames(2);
    const int n = GRStage::ComputeEnemyNum(GRStage::stageNo());
    EXPECT_EQ(ring->m_textProgress->text(), (n < 10 ? "0" : "") + std::to_string(n));
    EXPECT_EQ(ring->m_imageProgressDone->fillAmount(), 1);
    EXPECT_EQ(ring->m_imageProgressNow->fillAmount(), 0);
    EXPECT_EQ(ring->m_partsRoot->transform()->localEulerAngles().z, 0);
    if (left) {
        EXPECT_EQ(ring->type(), RingState::Boss);
        EXPECT_EQ(UIEnemyInfo::m_timer, -1);
    } else {
        EXPECT_EQ(ring->type(), RingState::BossLeave);
        EXPECT_GE(UIEnemyInfo::m_timer, 0);
        EXPECT_EQ(UIEnemyInfo::m_bossTimer, static_cast<float>(GRStage::ComputeBossBattleSecond()));
    }
}

INSTANTIATE_TEST_SUITE_P(DueOrLeft, ResumedBossTest, ::testing::Bool());

TEST_F(EnemyInfoHudTest, TheLifePanelFollowsTheEnemyAndShowsALifeAboveZeroAsAtLeastOne) {
    Enemy* enemy = Alive();
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(Panel().enabled());
    EXPECT_EQ(info->enemy(), enemy);
    Step();
    EXPECT_EQ(info->transform()->position(), enemy->transform()->position())
        << "no life-gauge bone: its feet";
    EXPECT_EQ(info->m_gaugeLife->color, info->m_enemyColor);

    enemy->Initialize(10, 0.4, false, false);
    Step();
    EXPECT_EQ(info->m_textEnemyLife->text(), "1");
    EXPECT_FLOAT_EQ(info->m_enemyLifeProgress->fillAmount(), 0.1f);
    enemy->OnDamage(1, AttackCharacterType::crew);
    Step();
    EXPECT_EQ(info->m_textEnemyLife->text(), "0");
    EXPECT_EQ(info->m_enemyLifeProgress->fillAmount(), 0);
}

TEST_F(EnemyInfoHudTest, TheRingFollowsTheStageEnemyByEnemyAndDrainsWhenTheBossIsDue) {
    const int n = GRStage::ComputeEnemyNum(GRStage::stageNo());
    ASSERT_GE(n, 3);
    for (int e = 1; e <= n; ++e) {
        SCOPED_TRACE(e);
        ASSERT_TRUE(WaitFor([] { return Alive() && !Alive()->boss(); }));
        ASSERT_EQ(GRStage::enemyNo(), e);
        Step(30);
        const float nf = static_cast<float>(n), ef = static_cast<float>(e);
        EXPECT_FLOAT_EQ(ring->m_imageProgressNow->fillAmount(), ef / nf);
        EXPECT_FLOAT_EQ(ring->m_imageProgressDone->fillAmount(), (ef - 1) / nf);
        EXPECT_FLOAT_EQ(ring->m_partsRoot->transform()->localEulerAngles().z, 360 - 360 / nf * ef);
        EXPECT_EQ(ring->m_textProgress->text(), (e < 10 ? "0" : "") + std::to_string(e));
        EXPECT_EQ(ring->type(), RingState::Idle);
        Alive()->OnDamage(Alive()->life() * 2, AttackCharacterType::crew);
    }
    ASSERT_TRUE(WaitFor([] { return Alive() && Alive()->boss(); }));
    Step(30);
    EXPECT_EQ(ring->m_imageProgressNow->fillAmount(), 0);
    EXPECT_EQ(ring->m_imageProgressDone->fillAmount(), 1);
    EXPECT_EQ(ring->type(), RingState::BossLeave);
}

// The damage numbers, driven through the hit event as the enemy raises it.
class DamageNumbersTest : public EnemyInfoHudTest {
protected:
    // Lets every number finish.
    void Settle() {
        for (int i = 0; i < 600 && !damages->drawDamages().empty(); ++i) damages->UpdateDamages();
    }
    const UIDamage& Last() const { return *damages->drawDamages().back(); }
    std::string LastText() const { return Last().m_textDamage->text(); }
};

TEST_F(DamageNumbersTest, OnlyCriticalSkillAndComboHitsShowInTheirLookAndBadDamageShowsNothing) {
    struct Case {
        const char* what;
        double damage;
        AttackCharacterType type;
        bool critical;
        const char* text;  // none when nothing shows
        bool command;
    };
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"ordinary captain hit", 5, AttackCharacterType::captain, false, nullptr, false},
        {"crew hit", 5, AttackCharacterType::crew, false, nullptr, false},
        {"critical crew hit", 5, AttackCharacterType::crew, true, nullptr, false},
        {"critical captain hit", 2.5, AttackCharacterType::captain, true, "2!", false},
        {"combo hit", 3.5, AttackCharacterType::crewComb, false, "4!", false},
        {"big combo hit", 1500, AttackCharacterType::crewComb, false, "1.50K!", false},
        {"skill hit", 12, AttackCharacterType::captainSkill, false, "12!", true},
        {"critical skill hit", 12, AttackCharacterType::captainSkill, true, "12!", true},
        {"NaN", kNaN, AttackCharacterType::crewComb, false, nullptr, false},
        {"infinite", kInf, AttackCharacterType::captainSkill, false, nullptr, false},
        {"negative", -3, AttackCharacterType::captain, true, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settle();
        Hit(c.damage, c.type, c.critical);
        if (!c.text) {
            EXPECT_TRUE(damages->drawDamages().empty());
            continue;
        }
        ASSERT_EQ(damages->drawDamages().size(), 1u);
        EXPECT_EQ(LastText(), c.text);
        const engine::Color color = c.command    ? damages->commandHitColor
                                    : c.critical ? damages->criticalHitColor
                                                 : damages->defaultHitColor;
        EXPECT_EQ(Last().m_textDamage->color(), color);
        EXPECT_EQ(Last().m_textDamage->fontSize(),
                  static_cast<float>(c.command ? damages->commandHitFontSize : damages->defaultHitFontSize));
        EXPECT_EQ(Last().transform()->position(), Alive()->drawUIDamgePos());
    }
}

TEST_F(DamageNumbersTest, ABurstStartsAStaggerApartAndANumberRisesHoldsFadesAndGoesBackToThePool) {
    Settle();
    for (int i = 0; i < 5; ++i) Hit(10, AttackCharacterType::crewComb, false);
    ASSERT_EQ(damages->drawDamages().size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(damages->drawDamages()[static_cast<std::size_t>(i)]->delay(),
                    0.13f * static_cast<float>(i), 1e-5);
    const std::size_t pool = damages->drawDamages().size() + damages->emptyDamages().size();
    EXPECT_GE(pool, 5u) << "more than the two made at the start";
    Settle();
    EXPECT_EQ(damages->emptyDamages().size(), pool);
    for (int i = 0; i < 5; ++i) Hit(10, AttackCharacterType::crewComb, false);
    EXPECT_EQ(damages->drawDamages().size() + damages->emptyDamages().size(), pool) << "reused";

    // One number's life at 0.1 s a frame: shown at once, risen 60 after 0.5 s, gone after 0.9 s.
    // The rise and the fade only show, so the frames are listed for drawing, as a window's are.
    engine->SetDrawListWithoutRenderer(true);
    Settle();
    Step(1, 0.1f);
    Hit(10, AttackCharacterType::crewComb, false);
    UIDamage& number = *damages->drawDamages().back();
    auto* text = number.m_textDamage->GetComponent<engine::RectTransform>();
    const float y = text->anchoredPosition().y;
    damages->UpdateDamages();
    EXPECT_TRUE(number.activeSelf());
    for (int i = 0; i < 4; ++i) damages->UpdateDamages();
    EXPECT_FLOAT_EQ(text->anchoredPosition().y, y + UIDamage::kRiseHeight);
    for (int i = 0; i < 2; ++i) damages->UpdateDamages();
    EXPECT_EQ(number.m_textDamage->color().a, 1) << "held";
    EXPECT_FLOAT_EQ(text->anchoredPosition().y, y + UIDamage::kRiseHeight);
    damages->UpdateDamages();
    EXPECT_LT(number.m_textDamage->color().a, 1) << "fading";
    damages->UpdateDamages();
    EXPECT_FALSE(number.activeSelf());
    EXPECT_TRUE(damages->drawDamages().empty());

    // Paused, a number stands still.
    engine::Time::SetTimeScale(0);
    Step(1);
    Hit(10, AttackCharacterType::crewComb, false);
    for (int i = 0; i < 100; ++i) damages->UpdateDamages();
    ASSERT_EQ(damages->drawDamages().size(), 1u);
    const UIDamage& paused = *damages->drawDamages().back();
    EXPECT_EQ(paused.m_textDamage->GetComponent<engine::RectTransform>()->anchoredPosition().y, y);
}

// Hits faster than the stagger, as a combo fever lands them, queue no number longer than four
// staggers: the rest show none, so the pool stays small and no number comes long after its hit.
TEST_F(DamageNumbersTest, HitsFasterThanTheStaggerQueueNoNumberPastFourStaggers) {
    Settle();
    for (int i = 0; i < 50; ++i) Hit(10, AttackCharacterType::crewComb, false);
    ASSERT_EQ(damages->drawDamages().size(), 5u);
    EXPECT_NEAR(damages->drawDamages().back()->delay(), UIDamageManager::kMaxDelay, 1e-5);
    // Ten seconds of a hit every frame.
    std::size_t most = 0;
    for (int f = 0; f < 600; ++f) {
        Hit(10, AttackCharacterType::crewComb, false);
        Step(1, 1.0f / 60.0f);
        most = std::max(most, damages->drawDamages().size());
    }
    EXPECT_LE(damages->drawDamages().size() + damages->emptyDamages().size(), 30u);
    for (const auto& number : damages->drawDamages())
        EXPECT_LE(number->delay(), UIDamageManager::kMaxDelay + 1e-5);
    EXPECT_GT(most, 5u) << "numbers still come while others rise";
}

TEST_F(DamageNumbersTest, AThousandHitsAllocateNothingOnceThePoolIsWarm) {
    // The numbers are stepped here; the engine's frames between the hits only flush its own queues.
    damages->SetEnabled(false);
    Step(1, 0.05f);
    // A hit every quarter of a second, as a fast combo lands them.
    const auto play = [&](int hits) {
        std::size_t allocations = 0;
        for (int i = 0; i < hits; ++i) {
            allocations += AllocationsDuring([&] {
                Hit(1000 + i, i % 2 ? AttackCharacterType::crewComb : AttackCharacterType::captainSkill,
                    i % 3 == 0);
                for (int f = 0; f < 5; ++f) damages->UpdateDamages();
            });
            Step(1, 0.05f);
        }
        return allocations;
    };
    // Warm: more numbers than the hits below ever show at once.
    for (int i = 0; i < 8; ++i) Hit(10, AttackCharacterType::crewComb, false);
    play(100);
    const std::size_t pool = damages->drawDamages().size() + damages->emptyDamages().size();
    EXPECT_EQ(play(1000), 0u);
    EXPECT_EQ(damages->drawDamages().size() + damages->emptyDamages().size(), pool);
}

TEST_F(EnemyInfoHudTest, TheRingAndThePanelPassTheScreenCheckAndStandClearOfTheOtherPanels) {
    BringBoss();
    Step(30);
    const auto ringFaults =
        zuGame::kit::ScreenCheck::Run(*ring->gameObject()->transform()->parent()->gameObject(),
                                      {{"m_bossIconCanvas", bool(ring->m_bossIconCanvas)},
                                       {"m_textBossTimer", bool(ring->m_textBossTimer)},
                                       {"m_partsRoot", bool(ring->m_partsRoot)},
                                       {"m_bttonBossIcon", bool(ring->m_bttonBossIcon)},
                                       {"m_imageProgressNow", bool(ring->m_imageProgressNow)},
                                       {"m_imageProgressDone", bool(ring->m_imageProgressDone)},
                                       {"m_textProgress", bool(ring->m_textProgress)},
                                       {"m_animatorArrow", bool(ring->m_animatorArrow)},
                                       {"m_iconBoss", bool(ring->m_iconBoss)}});
    EXPECT_TRUE(ringFaults.empty()) << zuGame::kit::ScreenCheck::Describe(ringFaults);
    const auto panelFaults = zuGame::kit::ScreenCheck::Run(
        *info->gameObject(), {{"m_mainCanvas", bool(info->m_mainCanvas)},
                              {"m_textEnemyLife", bool(info->m_textEnemyLife)},
                              {"m_enemyLifeProgress", bool(info->m_enemyLifeProgress)},
                              {"m_timerProgress", bool(info->m_timerProgress)},
                              {"m_gaugeLife", bool(info->m_gaugeLife)}});
    EXPECT_TRUE(panelFaults.empty()) << zuGame::kit::ScreenCheck::Describe(panelFaults);

    // The ring's panel lies clear of the top band, the costume button, the command bar, the enemy
    // and every crew member.
    engine::Canvas::LayoutAll();
    const engine::Rect mine = ring->GetComponent<engine::RectTransform>()->screenRect();
    const auto apart = [&](const engine::Rect& b) {
        return b.x + b.width <= mine.x || mine.x + mine.width <= b.x || b.y + b.height <= mine.y ||
               mine.y + mine.height <= b.y;
    };
    for (const char* other : {"EnergyInfo", "MineralCounter", "BatteryCounter", "DpsInfo", "MissionButton",
                              "ColorChangeButton", "CaptainCommand"}) {
        engine::GameObject* go = engine::GameObject::Find(other);
        ASSERT_NE(go, nullptr) << other;
        EXPECT_TRUE(apart(go->GetComponent<engine::RectTransform>()->screenRect())) << other;
    }
}

TEST_F(EnemyInfoHudTest, ScreenshotsOfAFightAndABossBattleInEnglishAndJapanese) {
    auto renderer = engine::SdlRenderer::CreateOffscreen(750, 1334);
    ASSERT_NE(renderer, nullptr);
    engine::SdlRenderer* offscreen = renderer.get();
    engine->SetRenderer(std::move(renderer));
    ScratchDir scratch;
    const char* kept = std::getenv("HALVORA_SCREENSHOT_DIR");
    const std::filesystem::path dir = kept ? kept : scratch.path();
    const auto shoot = [&](const char* scene) {
        for (const zuSystem::LanguageCode code : {zuSystem::LanguageCode::en, zuSystem::LanguageCode::ja}) {
            zuGame::GROption::SetLanguage(code);
            for (int i = 0; i < 4; ++i) Hit(1234.0 * (i + 1), AttackCharacterType::crewComb, false);
            Step(20);
            const std::string file = std::string("enemyinfo-") + scene + "-" +
                                     std::string(zuSystem::LanguageCodeName(code)) + ".png";
            EXPECT_TRUE(offscreen->SavePng((dir / file).string()));
        }
    };
    shoot("fight");
    BringBoss();
    Step(90);
    shoot("boss");
}

}  // namespace
