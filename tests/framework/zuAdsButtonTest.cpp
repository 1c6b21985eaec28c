/*
 * Checks the cooldown of a rewarded-video button: how it starts, what its label reads as time
 * passes and how it ends. MakeAdsButton builds the button on the fixture's canvas, and a countdown
 * then starts either from the button's own cooldown length through SetupCoolDown or from a stored
 * end time through SetupTick. SetupCoolDown also disables the button, whereas SetupTick leaves it
 * OFF. Stepped frames move the clock, and a remaining time of -1 means that no countdown is
 * running.
 */
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/device/ScopedEnvironment.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/zuAdsButton.h"
#include "framework/zuGameTime.h"
#include "framework/zuGlyphTextPanel.h"

namespace {
using engine::GameObject;
using zuSystem::zuAdsButton;
using zuSystem::zuButton2;
using zuSystem::zuGlyphTextPanel;

class zuAdsButtonTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // With support switched off the button removes itself, as the last test shows, so an
        // inherited setting must not reach the others.
        env.Unset("HALVORA_AD_SUPPORTED");
    }
    // A reward button whose countdown label is its child, made as a layout would: fields first.
    zuAdsButton* MakeAdsButton(bool withLabel = true) {
        GameObject* go = Element("reward", canvas->gameObject(), {375, 667}, {200, 100});
        go->SetActive(false);
        auto* button = go->AddComponent<zuAdsButton>();
        button->m_rewardCooldown = 60;
        if (withLabel) {
            GameObject* labelGo = Element("remain", go, {100, 20}, {200, 40});
            labelGo->AddComponent<engine::RichTextLabel>();
            label = labelGo->AddComponent<zuGlyphTextPanel>();
            button->m_tlRemainTime = label;
        }
        go->SetActive(true);
        return button;
    }
    // This reads the label made last. MakeAdsButton(false) leaves the pointer as it was, null in a
    // new fixture, so a test without a label must not call it.
    bool LabelShown() const { return label->IsEnable(); }

    ScopedEnvironment env;
    zuGlyphTextPanel* label = nullptr;
};

TEST_F(zuAdsButtonTest, ACooldownCountsDownInRealTimeAndReadsOneDuringItsLastSecond) {
    zuAdsButton* button = MakeAdsButton();
    label->SetEnable(false);
    // The count starts one below the 60 seconds set, and the label shows that first value at once,
    // before any frame has run.
    EXPECT_EQ(button->SetupCoolDown(), 59);
    EXPECT_EQ(button->state(), zuButton2::State::DISABLE);
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(label->text(), "00:59");
    engine::Time::SetTimeScale(0);  // paused: the countdown runs on
    Step(10, 0.05f);
    EXPECT_EQ(label->text(), "00:59");
    // The readings fit an end 59 s after the start with the remainder rounded up: 57.5 s left
    // reads 00:58, and later 0.5 s left reads 00:01.
    Step(20, 0.05f);  // 1.5 s
    EXPECT_EQ(label->text(), "00:58");
    Step(1140, 0.05f);  // 58.5 s
    EXPECT_EQ(label->text(), "00:01");
    EXPECT_TRUE(LabelShown());
    Step(12, 0.05f);  // 59.1 s
    EXPECT_FALSE(LabelShown());
    EXPECT_EQ(button->coolDownSecs(), -1);
    EXPECT_EQ(button->coolDownDrawSecs(), -1);
    EXPECT_EQ(button->state(), zuButton2::State::DISABLE) << "re-enabling is the owner's job";
    // The time scale is global, so leaving it at zero could freeze game time for whatever runs
    // next.
    engine::Time::SetTimeScale(1);
}

TEST_F(zuAdsButtonTest, ResumingToAStoredTimeDropsWholeHoursAndAPassedTimeOnlyHidesTheLabel) {
    zuAdsButton* button = MakeAdsButton();
    // 3725.5 s is one hour, two minutes and 5.5 seconds. The label has room for minutes and
    // seconds only and reads 02:05, while the drawn seconds keep the full 3725.
    button->SetupTick(zuSystem::zuGameTime::GameTime().AddSeconds(3725.5));
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(label->text(), "02:05");
    EXPECT_EQ(button->coolDownDrawSecs(), 3725);
    EXPECT_EQ(button->state(), zuButton2::State::OFF);

    // Making a second button points label at the new one, so LabelShown below speaks of this
    // button and not of the first.
    zuAdsButton* other = MakeAdsButton();
    other->SetupTick(zuSystem::zuGameTime::GameTime().AddSeconds(-1));
    EXPECT_FALSE(LabelShown());
    EXPECT_EQ(other->coolDownSecs(), -1);
}

TEST_F(zuAdsButtonTest, WithoutALabelTickDoesNothingButACooldownStillRunsAndDisables) {
    zuAdsButton* button = MakeAdsButton(false);
    button->SetupTick(zuSystem::zuGameTime::GameTime().AddSeconds(100));
    EXPECT_EQ(button->coolDownSecs(), -1);
    EXPECT_EQ(button->SetupCoolDown(), 59);
    EXPECT_EQ(button->state(), zuButton2::State::DISABLE);
    // 1200 frames of 0.05 s make 60 s, just past the 59 s count.
    Step(1200, 0.05f);
    EXPECT_EQ(button->coolDownSecs(), -1);
}

TEST_F(zuAdsButtonTest, AZeroCooldownEndsAtTheNextFrame) {
    zuAdsButton* button = MakeAdsButton();
    // Zero is not reduced to -1: the countdown starts at 00:00 and is cleared by the first frame,
    // so a cooldown of zero still passes through the normal end.
    button->m_rewardCooldown = 0;
    EXPECT_EQ(button->SetupCoolDown(), 0);
    EXPECT_EQ(label->text(), "00:00");
    Step(1, 0.05f);
    EXPECT_FALSE(LabelShown());
    EXPECT_EQ(button->coolDownSecs(), -1);
}

TEST_F(zuAdsButtonTest, ADeviceWithoutRewardedVideoLosesTheButton) {
    env.Set("HALVORA_AD_SUPPORTED", "false");
    // The references turn false once their objects are destroyed, which lets the test ask about
    // them afterwards. Plain pointers would dangle.
    engine::Ref<zuAdsButton> button = MakeAdsButton();
    engine::Ref<GameObject> object = button->gameObject();
    Step(1, kFrame);
    EXPECT_FALSE(button);
    EXPECT_FALSE(object);
}

}  // namespace
