// The stage presentation: shakes, the boss-death slow motion, the opening and the ending with its
// callback, in a small stage of test objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/zuEaseUtility.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuUIColorChanger.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/RulesFixture.h"
#include "stage/Enemy.h"
#include "stage/GamePause.h"
#include "stage/SoundManager.h"
#include "stage/SoundType.h"
#include "stage/StageEffect.h"
#include "stage/StageEnding.h"
#include "stage/StageIntro.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Time;
using engine::Vector2;
using engine::Vector3;
using zuGame::StageEffect;

// A null parent is allowed and leaves the new object without one, as Create made it.
GameObject* Child(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
}

// Adds a new component on each call, so it is meant to be called once per object. Later code gets
// the same rect back with GetComponent, as the credits do below.
engine::RectTransform* Rect(GameObject* go, Vector2 size) {
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    return rect;
}

// Wires by hand the fields the opening reads, because no scene or asset file fills them in a test.
// The builder receives the root of the copy, and the copy is later looked up as
// "test_intro(Clone)".
void RegisterIntroTemplate() {
    engine::Resources::RegisterTemplate("test_intro", [](GameObject& root) {
        Rect(&root, {750, 1334});
        auto* intro = root.AddComponent<zuGame::StageIntro>();
        GameObject* bg = Child("bg", &root);
        intro->m_rtfBg = Rect(bg, {750, 1334});
        intro->m_bg = bg->AddComponent<engine::Image>();
        GameObject* title = Child("title", &root);
        Rect(title, {600, 200});
        intro->m_title = title->AddComponent<engine::Image>();
        // The two panels differ in height, 100 and 800, and i decides which pair of fields gets
        // the rect and the label: 1 fills the first pair, 2 the second.
        for (int i = 1; i <= 2; ++i) {
            GameObject* text = Child("text" + std::to_string(i), &root);
            auto* rect = Rect(text, {600, i == 1 ? 100.0f : 800.0f});
            text->AddComponent<engine::RichTextLabel>();
            auto* label = text->AddComponent<zuSystem::zuGlyphTextPanel>();
            (i == 1 ? intro->m_rtfText1 : intro->m_rtfText2) = rect;
            (i == 1 ? intro->m_text1 : intro->m_text2) = label;
        }
        intro->m_particle = Child("particle", &root)->AddComponent<engine::ParticleSystem>();
    });
}

// The heights carry fractions on purpose. The roll has to end at the whole heights plus 10, that
// is 1334 + 2000 + 10 = 3344; the plain sum would give 3345.3 and rounding to nearest 3346, so the
// check at the end of the roll tells the three apart.
void RegisterEndingTemplate() {
    engine::Resources::RegisterTemplate("test_ending", [](GameObject& root) {
        Rect(&root, {750, 1334});
        auto* ending = root.AddComponent<zuGame::StageEnding>();
        GameObject* bg = Child("bg", &root);
        ending->m_rtfBg = Rect(bg, {750, 1334.6f});
        ending->m_bg = bg->AddComponent<engine::Image>();
        GameObject* text = Child("credits", &root);
        ending->m_rtfText = Rect(text, {600, 2000.7f});
        // The credits start well below zero, so reaching 3344 shows that they really moved.
        text->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -1500});
    });
}

// Builds one stage with a live StageEffect. The tests call its static functions, which find that
// instance by themselves, then move time on with Step and read the result from the objects kept in
// the fields below. Nothing advances between steps, so a check placed right after a call sees what
// the call did at once.
class StageEffectTest : public rulestest::RulesFixture {
protected:
    // Twenty frames make a second. The waits under test are whole multiples of this step: 0.1 s is
    // 2 frames and 0.7 s is 14.
    static constexpr float kDt = 0.05f;

    void SetUp() override {
        RulesFixture::SetUp();
        RegisterIntroTemplate();
        RegisterEndingTemplate();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>();
        // The component has to exist before StartGame is called on the class. The ending test
        // reads its master volumes through Master.
        GameObject::Create("SoundManager")->AddComponent<zuGame::SoundManager>();
        zuGame::SoundManager::StartGame();
        GameObject::Create("GamePause")->AddComponent<zuGame::GamePause>();

        GameObject* stageCanvas = GameObject::Create("StageCanvas");
        stageCanvas->AddComponent<engine::Canvas>();
        Rect(stageCanvas, {750, 1334});
        stageParent = Child("StageDataParent", stageCanvas);
        Rect(stageParent, {750, 1334});
        GameObject* art = Child("stage_001", stageParent);
        artRect = Rect(art, {750, 1334});
        // An offset other than zero, so that a test can tell putting the art back at its own place
        // from simply resetting it to 0.
        artRect->SetAnchoredPosition({0, 20});
        stageBg = Child("bg_main", art)->AddComponent<engine::Image>();
        Rect(stageBg->gameObject(), {750, 1334});

        tabCanvas = GameObject::Create("MainTab")->AddComponent<engine::Canvas>();
        endingCanvas = GameObject::Create("EndingCanvas")->AddComponent<engine::Canvas>();
        for (const char* name : {"HudA", "HudB", "HudOff"}) {
            GameObject* hud = GameObject::Create(name);
            hud->AddComponent<engine::Canvas>();
            auto* image = Child("gauge", hud)->AddComponent<engine::Image>();
            // Plain green differs from white and from transparent, so a colour that was faded and
            // then restored can be recognised exactly.
            image->color = {0, 1, 0, 1};
            hudImages.push_back(image);
            changers.push_back(hud->AddComponent<zuSystem::zuUIColorChanger>());
        }
        // This one is off before any opening or ending begins. Both lists below contain it, which
        // lets the tests check that restoring does not switch on what was off before.
        changers[2]->gameObject()->SetActive(false);

        captain = GameObject::Create("Captain");
        captain->transform()->SetPosition({0.5f, -3, 0});
        characters.captain = captain;

        GameObject* shaker = GameObject::Create("StageShake");
        animator = shaker->AddComponent<engine::Animator>();
        animator->AddState({"Idle", 0, {}, ""});
        for (const char* shake : {"Shake_Shoot", "Shake_Lv1", "Shake_Lv2"}) {
            // A shake moves out to 0.1 and returns to zero at its last key, so it leaves no offset
            // behind. The trigger has the same name as its state.
            animator->AddState({shake, 0.3f, {{0, {}}, {0.1f, {0.1f, 0, 0}}, {0.3f, {}}}, ""});
            animator->AddTrigger(shake, shake);
        }

        GameObject* go = GameObject::Create("StageEffect");
        // The object stays inactive until all fields are filled, so anything the component does on
        // activation finds them set.
        go->SetActive(false);
        effect = go->AddComponent<StageEffect>();
        effect->m_animator = animator;
        effect->m_stageParent = stageParent;
        effect->m_introPrefab = "test_intro";
        effect->m_endingPrefab = "test_ending";
        effect->m_endingParentCanvas = endingCanvas;
        effect->m_canvasMainTabBase = tabCanvas;
        effect->m_introColorChanger = {changers[0], changers[1], changers[2]};
        // The middle changer is left out here, while the opening's list has all three.
        effect->m_endingColorChanger = {changers[0], changers[2]};
        go->SetActive(true);
        Step(1, kDt);
    }

    // Makes an enemy with a real skeleton and registers it as the one on stage, which is how the
    // opening finds what to hide. The skeleton is checked with EXPECT because the ASSERT macros
    // cannot be used in a function that returns a value.
    zuGame::Enemy* SpawnEnemy() {
        GameObject* go = GameObject::Create("enemy_001");
        auto* skeleton = go->AddComponent<engine::SkeletonAnimation>();
        EXPECT_TRUE(skeleton->SetSkeleton("enemy_001"));
        auto* enemy = go->AddComponent<zuGame::Enemy>();
        enemy->m_skeAnimation = skeleton;
        enemy->Initialize(10, 10, false, false);
        zuGame::GRStage::SetSpawnEnemy(enemy, nullptr, nullptr);
        return enemy;
    }
    // Adding a half before the cast rounds to the nearest frame: 2.1 s gives 42 frames even when
    // the float quotient falls just under 42. It counts frames and not game time, so it also runs
    // while the time scale is 0.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f), kDt); }
    // Returns null when no object has the name, so the callers assert on the result before they
    // use it.
    template <class T>
    static T* Find(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    static float Master(zuGame::SoundType type) { return zuGame::SoundManager::GetMasterVolume(type); }

    GameObject* stageParent = nullptr;
    engine::RectTransform* artRect = nullptr;
    engine::Image* stageBg = nullptr;
    engine::Canvas* tabCanvas = nullptr;
    engine::Canvas* endingCanvas = nullptr;
    // Runs parallel to changers: entry i is the gauge below the object that holds changers[i],
    // with 0 for HudA, 1 for HudB and 2 for HudOff.
    std::vector<engine::Image*> hudImages;
    std::vector<zuSystem::zuUIColorChanger*> changers;
    GameObject* captain = nullptr;
    engine::Animator* animator = nullptr;
    StageEffect* effect = nullptr;
};

TEST_F(StageEffectTest, ShakesFireTheirTriggersAndDoNothingWithoutAnimatorOrStageEffect) {
    StageEffect::Shake_Shoot();
    StageEffect::Shake_Lv1();
    StageEffect::Shake_Lv2();
    EXPECT_EQ(animator->firedTriggers(), (std::vector<std::string>{"Shake_Shoot", "Shake_Lv1", "Shake_Lv2"}));
    // The animator sits on its own object, so it can still be read after the effect loses it and
    // is destroyed. A count that stays at 3 shows that neither later call reached it.
    effect->m_animator = nullptr;
    StageEffect::Shake_Lv1();
    engine::Destroy(effect->gameObject());
    Step(1, kDt);
    StageEffect::Shake_Lv2();
    EXPECT_EQ(animator->firedTriggerCount(), 3u);
}

// 0.2 for 0.1 s of real time, then easeInQuint to exactly 1 in the first frame that ends 0.7 s of
// real time after that wait; real time, so the low scale does not stretch it.
TEST_F(StageEffectTest, SlowMotionHoldsThenEasesBackToExactlyOneOnRealTime) {
    StageEffect::SlowTimeBossDead();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    Step(1, kDt);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    Step(1, kDt);  // the wait ends: t = 0
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    Step(13, kDt);  // 0.65 s after the wait
    EXPECT_FLOAT_EQ(Time::timeScale(),
                    zuSystem::zuEaseUtility::Ease(0.2f, 1.0f, 0.65f / 0.7f, zuSystem::EaseType::easeInQuint));
    EXPECT_TRUE(effect->isSlowMotion());
    // The fourteenth frame after the wait reaches 0.7 s. The frame before it was at about 0.75,
    // from 0.2 + 0.8 * (0.65 / 0.7)^5. The comparison is exact, since a scale left slightly off 1
    // would go on affecting all later game time.
    Step(1, kDt);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(effect->isSlowMotion());
}

// An inactive stage effect could not bring the time scale back, so it does not lower it.
TEST_F(StageEffectTest, InactiveStageEffectStartsNoSlowMotionAndTheEndingStillCallsBack) {
    effect->gameObject()->SetActive(false);
    StageEffect::SlowTimeBossDead();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    int called = 0;
    // No frame is stepped before the count is read, so the callback has to run inside the request
    // itself.
    StageEffect::RequestStageEnding([&] { ++called; });
    EXPECT_EQ(called, 1);
}

// The pause holds the time scale at 0. Setting it to 0.2 here would let the paused game run, so
// the request must leave both the scale and the flag alone.
TEST_F(StageEffectTest, BossKilledWhilePausedGetsNoSlowMotion) {
    zuGame::GamePause::PauseGame(false);
    StageEffect::SlowTimeBossDead();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(effect->isSlowMotion());
    zuGame::GamePause::ResumeGame();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// A pause ends the slow motion and the resume brings the time scale back to 1; so does losing the
// stage effect mid-way.
TEST_F(StageEffectTest, InterruptedSlowMotionLeavesTheTimeScaleAtOne) {
    StageEffect::SlowTimeBossDead();
    // Five frames are 0.25 s: the 0.1 s hold is over and the ease is 0.15 s in, so the pause
    // arrives in the middle of it.
    Step(5, kDt);
    zuGame::GamePause::PauseGame(true);
    Step(2, kDt);
    EXPECT_FALSE(effect->isSlowMotion());
    zuGame::GamePause::ResumeGame();
    // One second is longer than the hold and the ease together, so a slow motion that was still
    // alive would have had time to change the scale.
    Step(20, kDt);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    StageEffect::SlowTimeBossDead();
    Step(5, kDt);
    engine::Destroy(effect->gameObject());
    Step(1, kDt);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(StageEffectTest, OpeningHidesThePlayThenBringsItBackAndCountsAsSeenOnlyAtItsEnd) {
    zuGame::Enemy* enemy = SpawnEnemy();
    Step(1, kDt);
    // Read before the request moves the art. With a height of 1334 the art goes from 20 to -1314,
    // and the ship from -3 to -16.34.
    const float artHeight = artRect->rect().height;
    StageEffect::RequestStageIntro();
    ASSERT_TRUE(effect->isIntro());
    // All checks up to the first step look at the state the request leaves at once, so the play is
    // hidden before a frame can show it.
    EXPECT_FALSE(enemy->gameObject()->activeSelf());
    EXPECT_FALSE(tabCanvas->enabled());
    EXPECT_FLOAT_EQ(artRect->anchoredPosition().y, 20 - artHeight);
    EXPECT_FLOAT_EQ(stageBg->color.a, 0);
    // The ship moves down with the art: its height in world units at 100 pixels a unit.
    EXPECT_NEAR(captain->transform()->position().y, -3 - artHeight / 100, 1e-3);
    EXPECT_FLOAT_EQ(captain->transform()->position().x, 0.5f);
    EXPECT_FALSE(changers[0]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(hudImages[0]->color.a, 0);
    auto* intro = Find<zuGame::StageIntro>("test_intro(Clone)");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->gameObject()->transform()->parent()->gameObject(), stageParent);
    EXPECT_FLOAT_EQ(intro->bg()->color.a, 0);
    EXPECT_FLOAT_EQ(intro->title()->color.a, 0);
    EXPECT_FLOAT_EQ(intro->text1()->color().a, 0);

    // It stands still while the game is paused.
    Time::SetTimeScale(0);
    StepSeconds(5);
    EXPECT_FLOAT_EQ(intro->bg()->color.a, 0);
    Time::SetTimeScale(1);
    StepSeconds(0.5f);
    // The tolerance is slightly above 0.05, which is what one frame adds to a linear fade of one
    // second, so the test does not depend on the frame in which the fade starts.
    EXPECT_NEAR(intro->bg()->color.a, 0.5f, 0.06f);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(stageBg->color.a, 1);
    EXPECT_TRUE(intro->particle()->isPlaying());

    // Quitting before the end leaves the opening unseen.
    StepSeconds(37.5f);
    EXPECT_FALSE(zuGame::GRPlaylog::doneIntro());
    EXPECT_EQ(characters.log.Count("PlayOpeningAnimation()"), 1);
    EXPECT_NEAR(captain->transform()->position().y, -3, 1e-4);
    EXPECT_FLOAT_EQ(artRect->anchoredPosition().y, 20);
    EXPECT_EQ(characters.log.Count("SetPauseAttack(0)"), 0);

    // At 41.1 s the opening is over. The log must hold exactly one release of the attacks, since
    // it held none at the check before.
    StepSeconds(2.5f);
    EXPECT_FALSE(effect->isIntro());
    EXPECT_TRUE(zuGame::GRPlaylog::doneIntro());
    EXPECT_EQ(GameObject::Find("test_intro(Clone)"), nullptr);
    EXPECT_TRUE(tabCanvas->enabled());
    EXPECT_EQ(characters.log.Count("SetPauseAttack(0)"), 1);
    EXPECT_TRUE(enemy->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(enemy->skeletonAnimation()->color().a, 1);
    // The HUD pieces come back as they were, the inactive one stays off.
    EXPECT_TRUE(changers[0]->gameObject()->activeSelf());
    EXPECT_TRUE(changers[1]->gameObject()->activeSelf());
    EXPECT_FALSE(changers[2]->gameObject()->activeSelf());
    EXPECT_EQ(hudImages[0]->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(hudImages[2]->color, (Color{0, 1, 0, 1}));
}

// Without stage art the opening is the stage parent's only child, and must not move itself.
TEST_F(StageEffectTest, OpeningWithoutStageArtLeavesItselfInPlace) {
    // Removed immediately and not at the end of a frame, because the request on the next line must
    // already find the parent empty.
    engine::DestroyImmediate(artRect->gameObject());
    StageEffect::RequestStageIntro();
    auto* intro = Find<zuGame::StageIntro>("test_intro(Clone)");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->GetComponent<engine::RectTransform>()->anchoredPosition(), (Vector2{0, 0}));
    // With no art there is no height to move by, so the ship keeps its exact position too.
    EXPECT_EQ(captain->transform()->position(), (Vector3{0.5f, -3, 0}));
    StepSeconds(42);
    EXPECT_TRUE(zuGame::GRPlaylog::doneIntro());
}

TEST_F(StageEffectTest, OpeningWithoutItsTemplateIsSkippedAndKeepsTheEnemy) {
    zuGame::Enemy* enemy = SpawnEnemy();
    // No template is registered under this name. The request has to find that out before it hides
    // anything, as no opening would run to bring the enemy and the tabs back.
    effect->m_introPrefab = "missing";
    StageEffect::RequestStageIntro();
    EXPECT_FALSE(effect->isIntro());
    EXPECT_TRUE(enemy->gameObject()->activeSelf());
    EXPECT_TRUE(tabCanvas->enabled());
}

TEST_F(StageEffectTest, EndingPausesSpawnersHidesTheTabsRollsTheCreditsThenCallsBackAndRestores) {
    hud.mainTabSelectedID = 2;
    hud.mainTabHide = false;
    // An open dialog holds back the callback near the end of the ending. It stays open until the
    // test closes it.
    menus.dialogShown = true;
    int called = 0;
    StageEffect::RequestStageEnding([&] { ++called; });
    // The three spawners are paused inside the request, before the first frame.
    EXPECT_EQ(spawners.log.calls, (std::vector<std::string>{"OnPause(0)", "OnPause(1)", "OnPause(2)"}));
    auto* ending = Find<zuGame::StageEnding>("test_ending(Clone)");
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(ending->gameObject()->transform()->parent(), endingCanvas->transform());
    EXPECT_FLOAT_EQ(ending->bg()->color.a, 0);

    StepSeconds(2.1f);
    // The argument is the page selected above. The test object only logs the call and leaves
    // mainTabHide false, which forces the ending to use its time limit.
    EXPECT_EQ(hud.log.calls, (std::vector<std::string>{"OnMainTabHiding(2)"}));
    EXPECT_TRUE(tabCanvas->gameObject()->activeSelf());
    // The panel never reports hidden: the ending goes on after 2 s of real time.
    StepSeconds(2.0f);
    EXPECT_FALSE(tabCanvas->gameObject()->activeSelf());
    StepSeconds(1.1f);
    EXPECT_FALSE(changers[0]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(hudImages[0]->color.a, 0);
    EXPECT_FALSE(changers[2]->gameObject()->activeSelf());

    // Background to half, then the credits roll to the whole heights plus 10.
    StepSeconds(3.0f);
    EXPECT_NEAR(ending->bg()->color.a, 0.5f, 1e-5);
    StepSeconds(24.0f);
    EXPECT_FLOAT_EQ(ending->rtfText()->anchoredPosition().y, 1334 + 2000 + 10);
    EXPECT_NEAR(Master(zuGame::SoundType::SE), 0.3f, 1e-5);
    StepSeconds(2.0f);
    // Steps until the dialog call shows up, for at most 2 s, so that the waits below are measured
    // from that very frame. If it never comes, the next check fails instead of the loop running
    // on.
    for (int i = 0; i < 40 && menus.log.Count("ShowDefaultDialog(0)") == 0; ++i) Step(1, kDt);
    EXPECT_EQ(menus.log.Count("ShowDefaultDialog(0)"), 1);
    EXPECT_FLOAT_EQ(ending->bg()->color.a, 1);

    // A dialog closed late only delays the callback: it is tested once a second.
    StepSeconds(4.5f);
    EXPECT_EQ(called, 0);
    menus.dialogShown = false;
    StepSeconds(0.6f);  // the test at 5 s finds it closed, then 0.2 s
    EXPECT_EQ(called, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(called, 1);
    // The ending is still on screen while the callback runs, and is removed only afterwards.
    EXPECT_NE(GameObject::Find("test_ending(Clone)"), nullptr);

    StepSeconds(0.6f);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(effect->isEnding());
    EXPECT_EQ(GameObject::Find("test_ending(Clone)"), nullptr);
    EXPECT_TRUE(tabCanvas->gameObject()->activeSelf());
    EXPECT_TRUE(changers[0]->gameObject()->activeSelf());
    EXPECT_EQ(hudImages[0]->color, (Color{0, 1, 0, 1}));
    // Only the changers that were on come back.
    EXPECT_FALSE(changers[2]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Master(zuGame::SoundType::SE), 1);
    // The two volumes differ after the ending: effects are back at full, while the music stays
    // lowered.
    EXPECT_FLOAT_EQ(Master(zuGame::SoundType::BGM), 0.3f);
    // Three pauses from the start and three resumes, the last one for spawner 2.
    EXPECT_EQ(spawners.log.calls.size(), 6u);
    EXPECT_EQ(spawners.log.calls.back(), "OnResume(2)");
}

TEST_F(StageEffectTest, EndingWithNoTabPageOpenSkipsTheHidingCallAndGoesOnOnceHidden) {
    hud.mainTabHide = false;
    StageEffect::RequestStageEnding([] {});
    // At 2.5 s the point where a hiding call would be made has passed, but the 2 s limit on
    // waiting for the panel has not. Setting the flag now must let the ending go on in the very
    // next frame.
    StepSeconds(2.5f);
    EXPECT_TRUE(hud.log.calls.empty());
    EXPECT_TRUE(tabCanvas->gameObject()->activeSelf());
    hud.mainTabHide = true;
    Step(1, kDt);
    EXPECT_FALSE(tabCanvas->gameObject()->activeSelf());
}

// Without its template the ending cannot play, but the stage change it leads to must still come.
TEST_F(StageEffectTest, EndingWithoutItsTemplateCallsBackAtOnce) {
    effect->m_endingPrefab = "missing";
    int called = 0;
    StageEffect::RequestStageEnding([&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(effect->isEnding());
    // The spawners are not paused at all, since no running ending would be left to resume them.
    EXPECT_TRUE(spawners.log.calls.empty());
}

}  // namespace
