/*
 * Lays out small sets of buttons on the fixture's canvas and taps them by object name, to check
 * that a tap reaches the named button and that a name must match exactly one active object.
 * TapAndStep also runs the frames of the press and release, so click handlers have run when it
 * returns; Tap is used here for the names it must refuse.
 */
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "framework/zuButton2.h"
#include "ui/kit/Layout.h"
#include "ui/kit/Taps.h"

namespace {

using zuGame::kit::Layout;
using zuGame::kit::Taps;
using enum zuGame::kit::Anchor;

class TapsTest : public KitFixture {};

TEST_F(TapsTest, TapsANamedButtonsCentreThroughThePointerInput) {
    engine::Ref<zuSystem::zuButton2> left, right;
    // clang-format off
    Layout(*canvas)
        .Panel("Panel").Size(600, 300)
            .Button("Left").Size(240, 96).Anchor(Left).At(30, 0).Bind(left)
            .Button("Right").Size(240, 96).Anchor(Right).At(-30, 0).Bind(right)
        .End();
    // clang-format on
    std::vector<std::string> clicked;
    left->AddClickButtonEvent([&](engine::GameObject* go) { clicked.push_back(go->name()); });
    right->AddClickButtonEvent([&](engine::GameObject* go) { clicked.push_back(go->name()); });
    Step();
    std::string error;
    ASSERT_TRUE(Taps::TapAndStep(*engine, "Right", 0.3f, &error)) << error;
    ASSERT_TRUE(Taps::TapAndStep(*engine, "Left", 0.3f, &error)) << error;
    // Right comes first although Left was laid out first, so the name decides which button is hit.
    EXPECT_EQ(clicked, (std::vector<std::string>{"Right", "Left"}));

    right->Disable();
    ASSERT_TRUE(Taps::TapAndStep(*engine, "Right", 0.3f, &error)) << error;
    EXPECT_EQ(clicked.size(), 2u) << "a disabled button takes the tap and does nothing";
}

TEST_F(TapsTest, ANameThatIsMissingOrNotAlone) {
    Layout(*canvas).Button("Twice").At(0, 200).Button("Twice").At(0, -200);
    std::string error;
    EXPECT_FALSE(Taps::Tap(*engine, "Nobody", &error));
    EXPECT_EQ(error, "no active UI object is named 'Nobody'");
    EXPECT_FALSE(Taps::Tap(*engine, "Twice", &error));
    EXPECT_EQ(error, "2 active UI objects are named 'Twice'");
}

}  // namespace
