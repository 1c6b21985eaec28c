// The group colour changer and the image colour tween: targets, alpha rules, the eased reset on
// scaled time, and the tween's play, pause, resume and fade-out hiding.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/zuEaseUtility.h"
#include "framework/zuTweenImageColor.h"
#include "framework/zuUIColorChanger.h"

namespace {

using engine::Color;
using engine::GameObject;
using zuSystem::EaseType;
using zuSystem::zuEaseUtility;
using zuSystem::zuTweenImageColor;
using zuSystem::zuUIColorChanger;

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5);
    EXPECT_NEAR(actual.g, expected.g, 1e-5);
    EXPECT_NEAR(actual.b, expected.b, 1e-5);
    EXPECT_NEAR(actual.a, expected.a, 1e-5);
}

class zuUIColorChangerTest : public EngineFixture {
protected:
    // A group root with a label of its own (not tracked), a red image, a white label, an inactive
    // image (never tracked) and a second image of alpha `secondAlpha`.
    void Build(float secondAlpha = 1) {
        root = GameObject::Create("Group");
        root->AddComponent<engine::Canvas>();
        ownLabel = root->AddComponent<engine::RichTextLabel>();
        red = Child("Red")->AddComponent<engine::Image>();
        red->color = {1, 0, 0, 1};
        label = Child("Label")->AddComponent<engine::RichTextLabel>();
        GameObject* hidden = Child("Hidden");
        hiddenImage = hidden->AddComponent<engine::Image>();
        hidden->SetActive(false);
        second = Child("Second")->AddComponent<engine::Image>();
        second->color = {0, 0, 1, secondAlpha};
        // Added last: it collects the group when it is made.
        changer = root->AddComponent<zuUIColorChanger>();
        Step(1, 0);
    }
    GameObject* Child(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(root->transform(), false);
        return go;
    }

    GameObject* root = nullptr;
    engine::RichTextLabel* ownLabel = nullptr;
    engine::Image* red = nullptr;
    engine::RichTextLabel* label = nullptr;
    engine::Image* hiddenImage = nullptr;
    engine::Image* second = nullptr;
    zuUIColorChanger* changer = nullptr;
};

TEST_F(zuUIColorChangerTest, AlphaKeepsEachGraphicsColourAndSkipsInactiveAndOwnLabel) {
    Build();
    EXPECT_EQ(changer->graphicCount(), 3u);
    changer->SetTargetColorA(0.5f);
    ExpectColor(red->color, {1, 0, 0, 0.5f});
    ExpectColor(label->color(), {1, 1, 1, 0.5f});
    ExpectColor(second->color, {0, 0, 1, 0.5f});
    ExpectColor(hiddenImage->color, Color::white());
    ExpectColor(ownLabel->color(), Color::white());
    // The colour last written: the last graphic's (the label comes after the images).
    ExpectColor(changer->targetColor(), {1, 1, 1, 0.5f});
}

TEST_F(zuUIColorChangerTest, FadeOutLowersOnlyTheMoreOpaqueAndFadeInRaisesOnlyTheMoreTransparent) {
    Build(0.2f);
    changer->SetFadeOutColorA(0.3f);
    EXPECT_FLOAT_EQ(red->color.a, 0.3f);
    EXPECT_FLOAT_EQ(second->color.a, 0.2f);
    red->color.a = 1;
    changer->SetFadeInColorA(0.3f);
    EXPECT_FLOAT_EQ(red->color.a, 1);
    EXPECT_FLOAT_EQ(second->color.a, 0.3f);
}

TEST_F(zuUIColorChangerTest, TargetColourAndRgbKeepTheStoredAlpha) {
    Build();
    changer->SetTargetColor(0.1f, 0.2f, 0.3f, 0.4f);
    ExpectColor(red->color, {0.1f, 0.2f, 0.3f, 0.4f});
    changer->SetTargetColorRGB(1, 1, 0);
    ExpectColor(label->color(), {1, 1, 0, 0.4f});
    ExpectColor(second->color, {1, 1, 0, 0.4f});
}

// Back to the initial colours along ease-in sine on scaled time; still while the time scale is 0.
TEST_F(zuUIColorChangerTest, ResetFadesBackOnScaledTimeAndHoldsWhilePaused) {
    Build();
    // Frames at rest first: the fade still wakes it.
    Step(3, 0.1f);
    changer->SetTargetColor(Color::black());
    changer->ResetColor(0.5f);
    engine::Time::SetTimeScale(0);
    Step(5, 0.1f);
    ExpectColor(red->color, Color::black());
    engine::Time::SetTimeScale(1);
    Step(1, 0.2f);
    const float p = zuEaseUtility::easeInSine(0, 1, 0.4f);
    ExpectColor(red->color, {p, 0, 0, 1});
    ExpectColor(label->color(), {p, p, p, 1});
    EXPECT_TRUE(changer->isFading());
    Step(2, 0.2f);
    ExpectColor(red->color, {1, 0, 0, 1});
    ExpectColor(second->color, {0, 0, 1, 1});
    EXPECT_FALSE(changer->isFading());
}

TEST_F(zuUIColorChangerTest, ResetWithNoTimeRestoresAtOnce) {
    Build();
    changer->SetTargetColorA(0);
    changer->ResetColor(0);
    ExpectColor(red->color, {1, 0, 0, 1});
    ExpectColor(label->color(), Color::white());
}

// A changer asked before its first start takes the group's colours first, so a reset brings them back.
TEST_F(zuUIColorChangerTest, OperationBeforeTheFirstStartKeepsTheGroupsColours) {
    root = GameObject::Create("Group");
    red = Child("Red")->AddComponent<engine::Image>();
    red->color = {1, 0, 0, 1};
    changer = root->AddComponent<zuUIColorChanger>();
    changer->SetTargetColorA(0);
    EXPECT_FLOAT_EQ(red->color.a, 0);
    Step(1, 0);
    changer->ResetColor(0);
    ExpectColor(red->color, {1, 0, 0, 1});
}

// World sprites are a kind of their own, tracked only when the group asks for them.
TEST_F(zuUIColorChangerTest, WorldSpritesAreTintedAndResetOnlyWhenEnabled) {
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        root = GameObject::Create("Group");
        root->SetActive(false);
        // On the root itself: the group is collected when the root wakes.
        auto* sprite = root->AddComponent<engine::SpriteRenderer>();
        sprite->color = {0, 1, 0, 1};
        // Set before the group's first activation, as the editor would.
        changer = root->AddComponent<zuUIColorChanger>();
        changer->m_enableSprite = enabled;
        root->SetActive(true);
        Step(1, 0);
        changer->SetTargetColorA(0.25f);
        ExpectColor(sprite->color, {0, 1, 0, enabled ? 0.25f : 1});
        changer->SetTargetColor(Color::black());
        ExpectColor(sprite->color, enabled ? Color::black() : Color{0, 1, 0, 1});
        changer->ResetColor(0);
        ExpectColor(sprite->color, {0, 1, 0, 1});
        EXPECT_EQ(changer->graphicCount(), enabled ? 1u : 0u);
    }
}

class zuTweenImageColorTest : public EngineFixture {
protected:
    zuTweenImageColor* Make(Color to, float time = 1, bool withImage = true) {
        go = GameObject::Create("Flash");
        go->SetActive(false);
        if (withImage) image = go->AddComponent<engine::Image>();
        tween = go->AddComponent<zuTweenImageColor>();
        tween->m_time = time;
        tween->m_from = {1, 1, 1, 1};
        tween->m_to = to;
        tween->m_ease = EaseType::easeOutQuad;
        go->SetActive(true);
        return go->GetComponent<zuTweenImageColor>();
    }
    GameObject* go = nullptr;
    engine::Image* image = nullptr;
    zuTweenImageColor* tween = nullptr;
};

TEST_F(zuTweenImageColorTest, FadeOutHidesItsObjectAndPlayShowsItAgainFromTheStart) {
    ASSERT_NE(Make({1, 1, 1, 0}), nullptr);
    tween->Play();
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(image->color.a, zuEaseUtility::easeOutQuad(1, 0, 0.25f));
    Step(3, 0.25f);
    EXPECT_FLOAT_EQ(image->color.a, 0);
    EXPECT_FALSE(tween->playing());
    EXPECT_FALSE(go->activeSelf());
    tween->Play();
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FLOAT_EQ(image->color.a, 1);
}

TEST_F(zuTweenImageColorTest, PlayWhilePlayingDoesNotRestartAndPauseResumeGoesOn) {
    ASSERT_NE(Make({0, 0, 0, 1}), nullptr);
    tween->Play();
    Step(1, 0.25f);
    tween->Play();
    EXPECT_FLOAT_EQ(tween->elaspeadTime(), 0.25f);
    tween->Pause();
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(tween->elaspeadTime(), 0.25f);
    tween->Resume();
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(image->color.r, zuEaseUtility::easeOutQuad(1, 0, 0.5f));
    // Scaled time: still while the game is paused.
    engine::Time::SetTimeScale(0);
    Step(3, 0.25f);
    EXPECT_FLOAT_EQ(tween->elaspeadTime(), 0.5f);
    engine::Time::SetTimeScale(1);
    Step(2, 0.25f);
    EXPECT_FALSE(tween->playing());
    EXPECT_TRUE(go->activeSelf());  // ends opaque: stays shown
}

TEST_F(zuTweenImageColorTest, RemovesItselfWithoutAnImageOrATime) {
    Make({1, 1, 1, 0}, 0);
    Step(1);
    EXPECT_EQ(go->GetComponent<zuTweenImageColor>(), nullptr);
    Make({1, 1, 1, 0}, 1, false);
    Step(1);
    EXPECT_EQ(go->GetComponent<zuTweenImageColor>(), nullptr);
}

}  // namespace
