/*
 * Covers three components used around buttons: a plain state button, a press event and an
 * animation event. Each test builds its own elements on the fixture's canvas, and where it sends
 * input it steps one frame before reading the result. Unlike zuButton2, the plain button acts at
 * the tap without waiting for an animation, and its action also runs when it is disabled.
 */
#include <gtest/gtest.h>

#include <memory>

#include "WidgetFixture.h"
#include "framework/zuAnimationEvent.h"
#include "framework/zuButton.h"
#include "framework/zuPressEvent.h"

namespace {
using engine::GameObject;
using zuSystem::zuButton;

class zuButtonRelativesTest : public WidgetFixture {};

TEST_F(zuButtonRelativesTest, ThePlainStateButtonIsUntappableOnlyWhenDisabledAndItsActionRunsInAnyState) {
    GameObject* go = Element("button", canvas->gameObject(), {375, 667}, {100, 100});
    auto* button = go->AddComponent<zuButton>();
    auto on = std::make_shared<engine::Sprite>("on", 10, 10);
    auto disabled = std::make_shared<engine::Sprite>("disabled", 10, 10);
    button->m_onSprite = on;
    button->m_disableSprite = disabled;
    int listened = 0, acted = 0;
    button->onClick.AddListener([&] { ++listened; });
    // The listener has to be added before this call, because adding the action is what removes it.
    button->AddClickButtonEvent([&](GameObject*) { ++acted; });
    input().Tap({375, 667});
    Step(1, kFrame);
    EXPECT_EQ(listened, 0) << "replaced by the action";
    EXPECT_EQ(acted, 1) << "the plain button clicks at the tap";

    button->Disable();
    EXPECT_EQ(go->GetComponent<engine::Image>()->sprite, disabled);
    EXPECT_FALSE(button->interactable());
    input().Tap({375, 667});
    Step(1, kFrame);
    EXPECT_EQ(acted, 1);
    // Disabling blocks taps through interactable, not through the action. A direct call still gets
    // through and raises the count to two.
    button->OnClick();
    EXPECT_EQ(acted, 2);

    button->On();
    EXPECT_EQ(go->GetComponent<engine::Image>()->sprite, on);
    EXPECT_TRUE(button->interactable());
    // OFF has no sprite: the image keeps what it shows.
    button->Off();
    EXPECT_EQ(go->GetComponent<engine::Image>()->sprite, on);
}

TEST_F(zuButtonRelativesTest, APressEventFiresAtThePressBeforeAnyRelease) {
    GameObject* go = Element("pad", canvas->gameObject(), {375, 667}, {100, 100});
    int presses = 0;
    go->AddComponent<zuSystem::zuPressEvent>()->m_onPressEvent.AddListener([&] { ++presses; });
    input().PointerDown({375, 667});
    Step(1, kFrame);
    // Read while the finger is still down, so the press alone has fired the event. The same count
    // after the release shows that lifting adds nothing.
    EXPECT_EQ(presses, 1);
    input().PointerUp({375, 667});
    Step(1, kFrame);
    EXPECT_EQ(presses, 1);
}

TEST_F(zuButtonRelativesTest, DisablingTheAnimationEventSwitchesItsObjectOffButAParentGoingOffDoesNot) {
    GameObject* parent = Element("parent", canvas->gameObject(), {375, 667}, {100, 100});
    GameObject* child = Element("child", parent, {50, 50}, {10, 10});
    auto* event = child->AddComponent<zuSystem::zuAnimationEvent>();
    // Switching the parent off also makes the child inactive in the hierarchy, but its own flag
    // must stay set, or it would not come back when the parent does.
    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    // Here the component itself is disabled while its object is active, and that is the case that
    // clears the object's own flag.
    event->SetEnabled(false);
    EXPECT_FALSE(child->activeSelf());
}

}  // namespace
