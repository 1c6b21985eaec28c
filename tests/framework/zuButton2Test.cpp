/*
 * Plays pointer input against zuButton2 and follows its scale, clicks, state sprites and listeners
 * over the frames. A press shrinks the button to 0.85 of its resting scale and a release springs
 * it back; unless quick mode is on, the click is raised when that return ends. SetUp gives each
 * test a new button centred at {375, 667} whose layout listener counts into clicks. Input alone
 * moves nothing on, so each press, move or release is followed by Run or Step before the effects
 * are read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WidgetFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "framework/zuIntButton.h"

namespace {
using engine::Vector2;
using zuSystem::zuButton2;

class zuButton2Test : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        button = MakeButton("button", canvas->gameObject(), {375, 667}, clicks);
    }
    zuButton2* button = nullptr;
    int clicks = 0;
};

TEST_F(zuButton2Test, AHeldTapShrinksSpringsBackAndClicksOnceWhenTheReturnEnds) {
    input().PointerDown({375, 667});
    Run(0.15f);
    EXPECT_FLOAT_EQ(Scale(button), 0.85f);
    // The drawn width follows the scale, 100 * 0.85 = 85, which is why a finger near the edge
    // needs the care tested further down.
    EXPECT_FLOAT_EQ(button->GetComponent<engine::RectTransform>()->screenRect().width, 85) << "drawn shrunk";
    input().PointerUp({375, 667});
    Run(0.05f);
    EXPECT_GT(Scale(button), 0.85f);
    EXPECT_LT(Scale(button), 1.0f);
    EXPECT_EQ(clicks, 0) << "the click waits for the end of the return";
    // Together with the wait before it this makes 0.11 s since the release, enough for the return
    // to end and raise the click.
    Run(0.06f);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);
    EXPECT_EQ(clicks, 1);
    // A further half second would reveal a click raised again while the button rests.
    Run(0.5f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->animState(), zuButton2::AnimState::IDLE);
}

TEST_F(zuButton2Test, QuickModeClicksWhenTheFingerLifts) {
    button->m_quickCb = true;
    input().Tap({375, 667});
    Step(1, kFrame);
    EXPECT_EQ(clicks, 1);
    // The return still plays after the early click, and its end must not add a second one.
    Run(0.3f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(zuButton2Test, ZeroAnimationTimesEndAtTheNextFrame) {
    // A duration of zero has to land on the end value in one frame, for the shrink as well as for
    // the return, and still raise the click.
    button->m_onDownTime = 0;
    button->m_onUpTime = 0;
    input().PointerDown({375, 667});
    Step(1, kFrame);
    EXPECT_FLOAT_EQ(Scale(button), 0.85f);
    input().PointerUp({375, 667});
    Step(1, kFrame);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(zuButton2Test, ASecondTapDuringTheReturnRaisesTheFirstClickAtOnceAndItsOwnAtItsEnd) {
    input().Tap({375, 667});
    Run(0.05f);
    EXPECT_EQ(clicks, 0);
    // The new press cuts the first return short before its click was raised. That click is brought
    // forward so it is not lost, and the second tap then earns its own, making two in all.
    input().Tap({375, 667});
    Step(1, kFrame);
    EXPECT_EQ(clicks, 1);
    Run(0.2f);
    EXPECT_EQ(clicks, 2);
}

TEST_F(zuButton2Test, LeavingThePressCancelsItAndComingBackPressesAgain) {
    input().PointerDown({375, 667});
    Run(0.1f);
    // The button spans x from 325 to 425, so 600 is well outside. The button springs back, but
    // with the press cancelled the end of that return raises no click.
    input().PointerMove({600, 667});
    Run(0.2f);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);
    EXPECT_EQ(clicks, 0);
    // The finger never lifted. Moving back over the button is enough to start a new press, and the
    // release after it clicks as usual.
    input().PointerMove({380, 667});
    Run(0.2f);
    EXPECT_FLOAT_EQ(Scale(button), 0.85f);
    input().PointerUp({380, 667});
    Run(0.2f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(zuButton2Test, AStillFingerNearTheEdgeStillClicksAfterTheButtonShrankAwayFromIt) {
    // 3 pixels inside the right edge: outside once the button is at 0.85.
    input().PointerDown({422, 667});
    Run(0.3f);
    EXPECT_FLOAT_EQ(Scale(button), 0.85f) << "the shrink does not cancel a still finger";
    input().PointerUp({422, 667});
    Run(0.2f);
    EXPECT_EQ(clicks, 1);
}

// Lifted at every frame of the shrink, the frame right after it leaves the finger included.
TEST_F(zuButton2Test, AStillFingerLiftedAtAnyFrameOfTheShrinkClicksOnce) {
    // A single holding time could miss the very frame in which the edge passes the finger, so
    // every length from 1 to 20 frames is tried. The wait after each release lets the button come
    // to rest before the next press.
    for (int frames = 1; frames <= 20; ++frames) {
        SCOPED_TRACE(frames);
        clicks = 0;
        input().PointerDown({422, 667});
        Step(frames, kFrame);
        input().PointerUp({422, 667});
        Run(0.3f);
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(zuButton2Test, AClickMoveLimitRefusesAFarReleaseButStillPlaysTheReturn) {
    struct Case {
        float limit;
        float releaseOffset;
        int clicks;
    };
    // A positive limit is the farthest a release may be from the press and still click: with 20, a
    // move of 30 is refused and one of 15 accepted. Zero and -1 both mean no limit.
    const Case cases[] = {{20, 30, 0}, {20, 15, 1}, {-1, 30, 1}, {0, 30, 1}};
    for (const Case& c : cases) {
        clicks = 0;
        button->m_ignoreClickLength = c.limit;
        input().PointerDown({375, 667});
        Run(0.2f);
        // Even the longest move ends at 405, inside the shrunken edge at 417.5. The press is
        // therefore not cancelled by leaving the button, and the limit alone decides.
        input().PointerMove({375 + c.releaseOffset, 667});
        input().PointerUp({375 + c.releaseOffset, 667});
        Run(0.2f);
        EXPECT_EQ(clicks, c.clicks) << "limit " << c.limit << ", released " << c.releaseOffset << " away";
        EXPECT_FLOAT_EQ(Scale(button), 1.0f);
    }
}

TEST_F(zuButton2Test, ADisabledButtonIgnoresPressesAndDisableDuringAPressReturnsWithoutAClick) {
    button->Disable();
    EXPECT_FALSE(button->interactable());
    input().Tap({375, 667});
    Run(0.3f);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);

    button->Off();
    EXPECT_TRUE(button->interactable());
    input().PointerDown({375, 667});
    Run(0.2f);
    // Disabling drops the press at once but lets the button spring back. The finger is still down,
    // and its later release finds no press to turn into a click.
    button->Disable();
    EXPECT_FALSE(button->onDown());
    Run(0.2f);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);
    input().PointerUp({375, 667});
    Run(0.2f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(zuButton2Test, HoldRepeatClicksAtItsRateAndTheReleaseAddsOneUnlessQuick) {
    struct Case {
        bool quick;
        float limit;
        std::vector<int> clicksAt;  // after 0.6, 0.7, 0.9 and 1.1 s of holding
        int afterRelease;
    };
    // 0.15 s press, then 0.5 s to the first repeat, then one every 0.2 s.
    const Case cases[] = {
        {false, -1, {0, 1, 2, 3}, 4},
        {true, -1, {0, 1, 2, 3}, 3},
        {false, 20, {0, 0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        clicks = 0;
        button->m_canPressAutoDecide = true;
        button->m_quickCb = c.quick;
        button->m_ignoreClickLength = c.limit;
        input().PointerDown({375, 667});
        std::vector<int> seen;
        float held = 0;
        for (float at : {0.6f, 0.7f, 0.9f, 1.1f}) {
            // The times in the list count from the press, so only the difference is run: 0.6, 0.1,
            // 0.2 and 0.2 s.
            Run(at - held);
            held = at;
            seen.push_back(clicks);
        }
        input().PointerUp({375, 667});
        Run(0.3f);
        EXPECT_EQ(seen, c.clicksAt) << "quick " << c.quick << ", limit " << c.limit;
        EXPECT_EQ(clicks, c.afterRelease) << "quick " << c.quick << ", limit " << c.limit;
    }
}

TEST_F(zuButton2Test, HoldRepeatRunsWhileTheGameIsPaused) {
    button->m_canPressAutoDecide = true;
    engine::Time::SetTimeScale(0);
    input().PointerDown({375, 667});
    Run(0.7f);
    // The finger is still down, so this click can only be a repeat. The first one is due at 0.65 s
    // and arrived with the time scale at zero, so the hold is timed in real time.
    EXPECT_EQ(clicks, 1);
    // The scale is global and would otherwise stay at zero after this test.
    engine::Time::SetTimeScale(1);
}

TEST_F(zuButton2Test, StateSpritesShowInTheirStateOrWhenForced) {
    auto on = std::make_shared<engine::Sprite>("on", 40, 30);
    auto off = std::make_shared<engine::Sprite>("off", 40, 30);
    auto disabled = std::make_shared<engine::Sprite>("disabled", 40, 30);
    engine::Image* image = button->btnImage();
    ASSERT_EQ(image, button->GetComponent<engine::Image>());
    button->SetSpriteOFF(off);
    EXPECT_EQ(image->sprite, off);
    button->SetSpriteON(on);
    EXPECT_EQ(image->sprite, off) << "stored, not shown, while OFF";
    button->On();
    EXPECT_EQ(image->sprite, on);
    // The second argument forces the sprite onto the image at once. It changes only what is drawn:
    // the button stays ON.
    button->SetSpriteDISABLE(disabled, true);
    EXPECT_EQ(image->sprite, disabled);
    EXPECT_EQ(button->state(), zuButton2::State::ON);
    // A state change with the state's sprite unset keeps the image's sprite.
    button->m_offSprite = nullptr;
    button->Off();
    EXPECT_EQ(image->sprite, disabled);
    // Fitting resizes to the sprite's pixels.
    button->m_imageFit = true;
    button->On();
    EXPECT_EQ(button->GetComponent<engine::RectTransform>()->sizeDelta(), (Vector2{40, 30}));
}

TEST_F(zuButton2Test, AnActionReplacesLayoutListenersAndIsSkippedWhileDisabled) {
    int actions = 0;
    engine::GameObject* from = nullptr;
    // The action takes the place of the listener that counts into clicks and receives the button's
    // own object, so one handler can serve several buttons.
    button->AddClickButtonEvent([&](engine::GameObject* go) {
        ++actions;
        from = go;
    });
    input().Tap({375, 667});
    Run(0.3f);
    EXPECT_EQ(clicks, 0) << "the layout-bound listener is gone";
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(from, button->gameObject());
    button->Disable();
    // Raising the event directly goes round the interactable check, which shows that the action
    // itself looks at the DISABLE state.
    button->m_OnClick.Invoke();
    EXPECT_EQ(actions, 1);
    // Made interactable again by its owner, a DISABLE button still animates but never acts.
    button->SetInteractable(true);
    input().Tap({375, 667});
    Run(0.3f);
    EXPECT_EQ(actions, 1);
}

TEST_F(zuButton2Test, DisablingTheComponentRestoresTheRestingScaleReadAtCreation) {
    engine::GameObject* go = Element("late", canvas->gameObject(), {600, 100}, {100, 100});
    go->SetActive(false);
    // A resting scale other than 1 tells a restored scale apart from one that is simply set back
    // to 1.
    go->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    auto* late = go->AddComponent<zuButton2>();
    go->SetActive(true);  // created now: its resting scale is read here
    input().PointerDown({600, 100});
    Run(0.1f);
    EXPECT_LT(Scale(late), 1.5f);
    // No frame runs between this call and the check, so the scale is restored immediately and not
    // by an animation. The animation state is left as it was, at DOWN.
    late->SetEnabled(false);
    EXPECT_FLOAT_EQ(Scale(late), 1.5f);
    EXPECT_EQ(late->animState(), zuButton2::AnimState::DOWN);
}

TEST_F(zuButton2Test, BadgesShowAndHideOnlyWhenAssigned) {
    engine::GameObject* badge = Element("new", button->gameObject(), {90, 90}, {20, 20});
    badge->SetActive(false);
    button->EnableSubIcon();  // unassigned: nothing
    button->m_newIcon = badge->GetComponent<engine::Image>();
    button->EnableNew();
    EXPECT_TRUE(badge->activeSelf());
    button->DisableNew();
    EXPECT_FALSE(badge->activeSelf());
}

// Buttons at rest leave the update walk; a press must still wake them, plain or subclassed.
TEST_F(zuButton2Test, AButtonLongAtRestStillShrinksOnAPressAndClicksEachTap) {
    int intClicks = 0;
    auto* row = MakeButton<zuSystem::zuIntButton>("row", canvas->gameObject(), {100, 100}, intClicks);
    // The counter is held by reference, so each check reads the clicks raised since the case was
    // built and not a copy from that moment.
    struct Case {
        const char* kind;
        zuButton2* button;
        Vector2 centre;
        int& clicks;
    };
    for (const Case& c :
         {Case{"plain", button, {375, 667}, clicks}, Case{"int", row, {100, 100}, intClicks}}) {
        SCOPED_TRACE(c.kind);
        for (int round = 1; round <= 2; ++round) {
            // A full second without input gives the button time to leave the update walk before
            // the press. The second round repeats this after a click, when the button has come to
            // rest again.
            Run(1);
            input().PointerDown(c.centre);
            Run(0.15f);
            EXPECT_FLOAT_EQ(Scale(c.button), 0.85f);
            input().PointerUp(c.centre);
            Run(0.2f);
            EXPECT_FLOAT_EQ(Scale(c.button), 1.0f);
            // The counter is not cleared between rounds, so it must equal the round number: one
            // click for each press, none missing and none doubled.
            EXPECT_EQ(c.clicks, round);
        }
    }
}

TEST_F(zuButton2Test, AnIntButtonCarriesItsId) {
    int intClicks = 0;
    auto* row = MakeButton<zuSystem::zuIntButton>("row", canvas->gameObject(), {100, 100}, intClicks);
    row->SetId(7);
    // The start value differs from the id set above, so an action that never ran cannot pass.
    int seen = -1;
    row->AddClickButtonEvent(
        [&](engine::GameObject* go) { seen = go->GetComponent<zuSystem::zuIntButton>()->id(); });
    input().Tap({100, 100});
    Run(0.3f);
    EXPECT_EQ(seen, 7);
}

}  // namespace
