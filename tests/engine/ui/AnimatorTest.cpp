// The animator's triggers and timed states, and their position offsets on scaled time.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "UiFixture.h"
#include "engine/core/DrawList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"

namespace {

using engine::Animator;
using engine::Vector3;

class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        go = engine::GameObject::Create("Stage");
        go->transform()->SetLocalPosition({1, 2, 0});
        animator = go->AddComponent<Animator>();
        animator->AddState({"Idle", 0, {}, ""});
        animator->AddState({"Shake", 0.4f, {{0, {0, 0, 0}}, {0.2f, {0.5f, 0, 0}}, {0.4f, {0, 0, 0}}}, ""});
        animator->AddTrigger("Shake_Lv1", "Shake");
    }
    Vector3 pos() const { return go->transform()->localPosition(); }

    engine::GameObject* go = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerPlaysTheStateOffsetOnScaledTimeThenRestsWhereOthersPutTheObject) {
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetTrigger("Shake_Lv1");
    EXPECT_EQ(animator->currentStateName(), "Shake");
    Step(1, 0.1f);
    EXPECT_NEAR(pos().x, 1.25f, 1e-5);
    engine::Time::SetTimeScale(0);
    Step(3, 0.1f);
    EXPECT_NEAR(pos().x, 1.25f, 1e-5);
    engine::Time::SetTimeScale(1);
    // Someone else moves the object meanwhile: the shake adds to it.
    go->transform()->SetLocalPosition(pos() + Vector3{0, 3, 0});
    Step(1, 0.1f);
    EXPECT_NEAR(pos().x, 1.5f, 1e-5);
    EXPECT_NEAR(pos().y, 5, 1e-5);
    Step(2, 0.1f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(pos(), (Vector3{1, 5, 0}));
}

// A resting animator costs the frame nothing, yet every trigger still plays its state: after frames
// at rest, and again once a played state has ended.
TEST_F(AnimatorTest, TriggersPlayAfterFramesAtRest) {
    for (int round = 0; round < 2; ++round) {
        Step(5, 0.1f);
        EXPECT_EQ(pos(), (Vector3{1, 2, 0})) << round;
        animator->SetTrigger("Shake_Lv1");
        Step(1, 0.1f);
        EXPECT_NEAR(pos().x, 1.25f, 1e-5) << round;
        Step(4, 0.1f);
        EXPECT_EQ(animator->currentStateName(), "Idle") << round;
    }
}

TEST_F(AnimatorTest, UnknownTriggerIsIgnoredAndFiredTriggersAreKept) {
    animator->SetTrigger("Shake_Lv9");
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetTrigger("Shake_Lv1");
    animator->SetTrigger("Shake_Lv1");
    EXPECT_EQ(animator->firedTriggers(), (std::vector<std::string>{"Shake_Lv1", "Shake_Lv1"}));
    EXPECT_EQ(animator->firedTriggerCount(), 2u);
}

// A game fires some triggers many times a second: the record counts them all but keeps only the
// last names.
TEST_F(AnimatorTest, TheRecordOfFiredTriggersStaysSmall) {
    animator->AddTrigger("Shake_Lv2", "Shake");
    for (int i = 0; i < 1000; ++i) animator->SetTrigger("Shake_Lv1");
    animator->SetTrigger("Shake_Lv9");
    animator->SetTrigger("Shake_Lv2");
    EXPECT_EQ(animator->firedTriggerCount(), 1001u) << "an unknown trigger is not fired";
    ASSERT_EQ(animator->firedTriggers().size(), Animator::kKeptFired);
    EXPECT_EQ(animator->firedTriggers().front(), "Shake_Lv1");
    EXPECT_EQ(animator->firedTriggers().back(), "Shake_Lv2");
}

// On a UI object the offset moves what the canvas draws, and what is laid out inside it, in canvas
// pixels; the fields the layout reads stay as others set them.
class UiAnimatorTest : public UiFixture {
protected:
    // The drawn rectangle of the object's image.
    engine::Rect Drawn(const engine::GameObject* go) {
        const engine::Rect laid = go->GetComponent<engine::RectTransform>()->screenRect();
        for (const engine::DrawItem& item : engine->drawList().items())
            if (item.space == engine::DrawSpace::Screen && item.rect.width == laid.width &&
                item.rect.height == laid.height)
                if (item.sprite == go->GetComponent<engine::Image>()->sprite.get()) return item.rect;
        ADD_FAILURE() << go->name() << " is not drawn";
        return {};
    }
};

TEST_F(UiAnimatorTest, TheOffsetReachesTheDrawnRectOfTheObjectAndWhatLiesInIt) {
    engine::Canvas* canvas = MakeCanvas("Hud");
    engine::GameObject* counter = Element("Counter", canvas->gameObject(), {200, 300}, {100, 40});
    engine::GameObject* icon = Element("Icon", counter, {20, 20}, {30, 30});
    icon->GetComponent<engine::Image>()->color = {1, 0, 0, 1};
    auto* animator = counter->AddComponent<Animator>();
    animator->AddState({"idle", 0, {}, ""});
    animator->AddState({"get", 0.4f, {{0, {}}, {0.2f, {0, 10, 0}}, {0.4f, {}}}, "idle"});
    animator->AddTrigger("OnGet", "get");
    Step();
    const engine::Rect restCounter = Drawn(counter), restIcon = Drawn(icon);

    animator->SetTrigger("OnGet");
    Step(1, 0.1f);
    EXPECT_NEAR(Drawn(counter).y - restCounter.y, 5, 1e-3);
    EXPECT_NEAR(Drawn(icon).y - restIcon.y, 5, 1e-3);
    EXPECT_EQ(Drawn(counter).x, restCounter.x);
    Step(1, 0.1f);
    EXPECT_NEAR(Drawn(counter).y - restCounter.y, 10, 1e-3);
    // The layout's own fields are untouched: it is the same anchored position, moved.
    EXPECT_EQ(counter->GetComponent<engine::RectTransform>()->anchoredPosition(),
              (engine::Vector2{200, 300}));
    EXPECT_EQ(counter->transform()->localPosition(), (Vector3{}));

    Step(3, 0.1f);
    EXPECT_EQ(animator->currentStateName(), "idle");
    EXPECT_EQ(Drawn(counter).y, restCounter.y);
    EXPECT_EQ(Drawn(icon).y, restIcon.y);

    // Switched off mid-state, it takes its offset back.
    animator->SetTrigger("OnGet");
    Step(2, 0.1f);
    animator->SetEnabled(false);
    Step();
    EXPECT_EQ(Drawn(counter).y, restCounter.y);
}

}  // namespace
