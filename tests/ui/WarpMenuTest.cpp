// The warp confirmation in the booted stage scene, reached by taps on its buttons: the preview of
// the rule's figures, a close that keeps the menu and answers no, a warp that answers yes and
// takes the menu away at the end of the frame, and the back key.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "StageSceneFixture.h"
#include "data/gValue.h"
#include "engine/core/Engine.h"
#include "framework/zuGlyphTextPanel.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "ui/kit/ScreenCheck.h"
#include "ui/menus/WarpMenuController.h"

namespace {

using zuGame::WarpMenuController;

class WarpMenuTest : public StageSceneFixture {
protected:
    void SetUp() override {
        StageSceneFixture::SetUp();
        Boot();
    }
    // Shows the menu and waits out its pop-in.
    void Show() {
        WarpMenuController::Show([this](bool ok) {
            answers.push_back(ok);
            // The menu that answered is still there while its handler runs.
            answeredWhileAlive.push_back(static_cast<bool>(shown));
        });
        shown = WarpMenuController::instance();
        Step(30, kFrame);
    }
    std::string Text(const engine::Ref<zuSystem::zuGlyphTextPanel>& label) { return label->text(); }

    std::vector<bool> answers;
    std::vector<bool> answeredWhileAlive;
    engine::Ref<WarpMenuController> shown;
};

TEST_F(WarpMenuTest, ThePreviewShowsTheStageCircuitsAndBankedItemsOfTheRule) {
    // Far enough that the starting minerals are above the one-coin floor and vary with the roll.
    zuGame::GRStage::stageNo(2000);
    zuGame::GRPlaylog::getSkillPointByWarp(3);
    zuGame::GRPlaylog::getMemoryByWarp(7);
    Show();
    ASSERT_TRUE(WarpMenuController::IsShow());
    WarpMenuController& menu = *shown;
    EXPECT_EQ(Text(menu.m_tlInitialStageNo), std::to_string(zuGame::GRStage::ComputeWarpStageNo()));
    EXPECT_EQ(Text(menu.m_tlSkillPointNum), "<size=28>x</size> 3");
    EXPECT_EQ(Text(menu.m_tlMemoryNum), "<size=28>x</size> 7");
    EXPECT_EQ(Text(menu.m_tlCircuitNum),
              "<size=28>x</size> " + zuGame::gValue::Parse(zuGame::GRStage::ComputeWarpCircuitNum(-1), "F2"));
    // The starting minerals come from a fresh life roll at each showing.
    std::set<std::string> minerals{Text(menu.m_tlInitialMineralNum)};
    for (int i = 0; i < 10; ++i) {
        Tap("CloseButton");
        Show();
        minerals.insert(Text(menu.m_tlInitialMineralNum));
    }
    EXPECT_GT(minerals.size(), 1u);
    const auto faults = zuGame::kit::ScreenCheck::Run(*menu.gameObject());
    EXPECT_TRUE(faults.empty()) << zuGame::kit::ScreenCheck::Describe(faults);
}

TEST_F(WarpMenuTest, CloseAnswersNoOnceAndKeepsTheMenuForTheNextShow) {
    Show();
    Tap("CloseButton");
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(WarpMenuController::IsShow());
    ASSERT_TRUE(shown);
    EXPECT_EQ(WarpMenuController::instance(), shown.get());
    const engine::Ref<WarpMenuController> before = shown;
    Show();
    EXPECT_EQ(shown, before);
    EXPECT_TRUE(WarpMenuController::IsShow());
}

TEST_F(WarpMenuTest, WarpAnswersYesOnceAndTheMenuGoesAtTheEndOfTheFrameForAFreshOne) {
    Show();
    const engine::Ref<WarpMenuController> first = shown;
    Tap("WarpButton");
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(answeredWhileAlive, std::vector<bool>{true});
    EXPECT_FALSE(first);
    EXPECT_EQ(WarpMenuController::instance(), nullptr);
    EXPECT_FALSE(WarpMenuController::IsShow());
    Show();
    EXPECT_TRUE(shown);
    EXPECT_NE(shown, first);
    EXPECT_TRUE(WarpMenuController::IsShow());
}

TEST_F(WarpMenuTest, TheBackKeyHidesTheMenuWithoutAnAnswerAndAStaticHideWithoutOneDoesNothing) {
    WarpMenuController::Hide();
    Show();
    BackKey();
    EXPECT_FALSE(WarpMenuController::IsShow());
    EXPECT_FALSE(engine->quitRequested());
    EXPECT_TRUE(answers.empty());
}

}  // namespace
