// The animator's triggers and timed states, and their position offsets on scaled time.
#include <gtest/gtest.h>

#include "EngineFixture.h"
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

TEST_F(AnimatorTest, UnknownTriggerIsIgnoredAndFiredTriggersAreKept) {
    animator->SetTrigger("Shake_Lv9");
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetTrigger("Shake_Lv1");
    animator->SetTrigger("Shake_Lv1");
    EXPECT_EQ(animator->firedTriggers(), (std::vector<std::string>{"Shake_Lv1", "Shake_Lv1"}));
}

}  // namespace
