// The stage-change card and the warp sequence in the booted stage scene: the card's texts, the
// order of BEGIN, END and the save, the covered screen, the back key, a card replaced mid-way, and
// the warp's spawner pause, costume, animation events and particles.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "StageSceneFixture.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/zuGlyphTextPanel.h"
#include "rules/GRCaptain.h"
#include "rules/GRStage.h"
#include "rules/save/SaveDataManager.h"
#include "stage/SpotManager.h"
#include "stage/UFOManager.h"
#include "ui/kit/ScreenCheck.h"
#include "ui/menus/StageChangeMenuController.h"

namespace {

using zuGame::StageChangeMenuController;
using zuGame::StageChangeTiming;

// What the screen looked like at each callback.
struct Step_ {
    StageChangeTiming timing;
    float background;
    // The lowest alpha among the card's labels and images, so 1 means that every one of them is
    // opaque.
    float parts;
    bool shown;
    // True when the save file already differed from m_savedBefore as the callback ran.
    bool saved;
};

class StageChangeMenuTest : public StageSceneFixture {
protected:
    void SetUp() override {
        StageSceneFixture::SetUp();
        Boot();
    }
    // The tests call ShowStageChange or ShowWarp first, then reach the controller through here.
    StageChangeMenuController& Menu() {
        StageChangeMenuController* menu = StageChangeMenuController::instance();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    float BackgroundAlpha() { return Menu().GetComponent<engine::Image>()->color.a; }
    float PartsAlpha() {
        // Starts at opaque and only goes down: alphas of 1, 0.4 and 1 give 0.4, so a single faded
        // part is enough to lower the result.
        float lowest = 1;
        for (const auto& label : Menu().m_infoStageChange.tlParts)
            lowest = std::min(lowest, label->color().a);
        for (const auto& image : Menu().m_infoStageChange.imageParts)
            lowest = std::min(lowest, image->color.a);
        return lowest;
    }
    StageChangeMenuController::EventCallBack Recorder(std::vector<Step_>& steps) {
        // The lambda keeps a reference to the caller's vector, which must therefore outlive the
        // sequence. It samples the screen and the file inside the callback, before the controller
        // goes on, so each entry shows the state at that very moment.
        return [this, &steps](StageChangeTiming t) {
            steps.push_back({t, BackgroundAlpha(), PartsAlpha(), StageChangeMenuController::IsShow(),
                             Written() != m_savedBefore});
        };
    }
    // The file once the writer has written what was queued.
    std::string Written() {
        // Without this wait a save still in the queue would be missing from the bytes, and the
        // test would take it for no save at all.
        EXPECT_TRUE(zuGame::SaveDataManager::Instance()->WaitForWriter());
        return SaveBytes();
    }
    // Until the screen has uncovered; false when it did not within `limit` frames.
    bool RunToHidden(int limit = 1200) {
        // At sixty frames a second the default limit gives the sequence 20 seconds of game time.
        for (int i = 0; i < limit && StageChangeMenuController::IsShow(); ++i) Step(1, kFrame);
        return !StageChangeMenuController::IsShow();
    }
    // Part 0 is the sector line, part 1 the first name, and part 2 the second name with its
    // letters or number.
    std::string TextOf(std::size_t part) { return Menu().m_infoStageChange.tlParts[part]->text(); }
    std::vector<std::string> ArgsOf(std::size_t part) {
        return Menu().m_infoStageChange.tlParts[part]->args();
    }

    // Has to be filled before the card or warp is shown, since Recorder compares the file with it
    // at each callback.
    std::string m_savedBefore;
};

TEST_F(StageChangeMenuTest, TheSectorLineShowsTheSectorsFirstAndLastStage) {
    // Showing the card brings up the controller that Menu needs; SetupStageChange then refills the
    // same card for each case. The null callback also checks that a sequence without a listener
    // runs to its end.
    StageChangeMenuController::ShowStageChange(6, nullptr);
    struct Case {
        int stage;
        const char* first;
        const char* last;
    };
    // A sector spans five stages, so 996 ends at 996 + 4 = 1000. Numbers are padded to three
    // digits and longer ones stay whole, hence "006" beside "1000".
    for (const Case& c : {Case{6, "006", "010"}, Case{996, "996", "1000"}, Case{1001, "1001", "1005"}}) {
        SCOPED_TRACE(c.stage);
        Menu().SetupStageChange(c.stage);
        const std::vector<std::string> args = ArgsOf(0);
        EXPECT_EQ(args[0], c.first);
        EXPECT_EQ(args[1], c.last);
        EXPECT_EQ(TextOf(0), std::string("STAGE ") + c.first + " - " + c.last);
        EXPECT_EQ(Menu().m_infoStageChange.imagePlanet->sprite, zuGame::GRStage::GetStageIcon(c.stage));
    }
    EXPECT_TRUE(RunToHidden());
}

TEST_F(StageChangeMenuTest, LetteredNamesNeverRepeatALetterAndEveryPairAndFirstNameComes) {
    StageChangeMenuController::ShowStageChange(11, nullptr);
    // Stage 11 must be one with a lettered name, or part 2 would hold a number and the checks
    // below would mean nothing.
    ASSERT_FALSE(zuGame::GRStage::GetStageNameData(11).tlUsePlanet);
    // A fixed seed makes the rolls the same on every run, so the coverage counts below cannot fail
    // by chance on one run and pass on the next.
    engine::Random::InitState(17);
    std::set<std::string> pairs, firstNames;
    // There are 650 ordered pairs, so 8000 rolls give each about 12 chances to come up.
    for (int i = 0; i < 8000; ++i) {
        Menu().SetupStageChange(11);
        const std::string letters = ArgsOf(2)[0];
        ASSERT_EQ(letters.size(), 2u);
        ASSERT_NE(letters[0], letters[1]);
        pairs.insert(letters);
        firstNames.insert(Menu().m_infoStageChange.tlParts[1]->label());
    }
    // The second letter has 25 choices left after the first, and the order counts: AB and BA are
    // two pairs.
    EXPECT_EQ(pairs.size(), 26u * 25u);
    EXPECT_EQ(firstNames.size(), StageChangeMenuController::s_tlStartSystemFirstName.size());
    EXPECT_EQ(TextOf(2), "System " + ArgsOf(2)[0]);
    EXPECT_TRUE(RunToHidden());
}

TEST_F(StageChangeMenuTest, ANumberedNameWithOneNumberInItsRangeAlwaysShowsThatNumber) {
    StageChangeMenuController::ShowStageChange(6, nullptr);
    ASSERT_TRUE(zuGame::GRStage::GetStageNameData(6).tlUsePlanet);
    // Both ends of the range are included, so 7 to 7 leaves one possible number.
    Menu().m_starSystemSecondNameMinNo = Menu().m_starSystemSecondNameMaxNo = 7;
    for (int i = 0; i < 50; ++i) {
        Menu().SetupStageChange(6);
        ASSERT_EQ(ArgsOf(2)[0], "7");
    }
    EXPECT_EQ(TextOf(2), "Planet 7");
    EXPECT_TRUE(RunToHidden());
}

// BEGIN once the card is fully shown, END once, the save only after END, and the screen shown
// until its fade-out ends; the back key meanwhile neither hides it nor quits the game.
TEST_F(StageChangeMenuTest, TheCardCallsBeginThenEndOnceSavesAfterEndAndIgnoresTheBackKey) {
    // Read before the card starts, so that any later difference in the file comes from this
    // sequence.
    m_savedBefore = Written();
    std::vector<Step_> steps;
    StageChangeMenuController::ShowStageChange(6, Recorder(steps));
    EXPECT_TRUE(StageChangeMenuController::IsShow());
    EXPECT_TRUE(Menu().m_infoStageChange.canvas->enabled());
    EXPECT_FALSE(Menu().m_infoWarp.canvas->enabled());
    // Stops in the frame that delivers BEGIN, which places the back key between BEGIN and END.
    for (int i = 0; i < 600 && steps.empty(); ++i) Step(1, kFrame);
    ASSERT_EQ(steps.size(), 1u);
    BackKey();
    EXPECT_FALSE(engine->quitRequested());
    EXPECT_TRUE(StageChangeMenuController::IsShow());
    for (int i = 0; i < 600 && steps.size() < 2; ++i) Step(1, kFrame);
    ASSERT_EQ(steps.size(), 2u);
    // END's own callback still saw the old file, so the save has to happen by the end of this one
    // further frame.
    Step(1, kFrame);
    EXPECT_NE(Written(), m_savedBefore) << "saved in the frame after END";
    EXPECT_TRUE(StageChangeMenuController::IsShow()) << "still covering after END";
    // Through the fade-out the card's parts never show over a cover that lets anything through,
    // so a menu under it never mixes its texts with the card's.
    int frames = 0;
    // Each pass checks the picture before stepping, so the first one looks at the frame that
    // follows the save.
    for (; frames < 1200 && StageChangeMenuController::IsShow(); ++frames) {
        if (PartsAlpha() > 0) {
            EXPECT_EQ(BackgroundAlpha(), 1) << "frame " << frames << " of the fade-out";
        }
        Step(1, kFrame);
    }
    ASSERT_FALSE(StageChangeMenuController::IsShow());
    EXPECT_GT(frames, 10) << "the card fades out, not at once";
    EXPECT_EQ(BackgroundAlpha(), 0);
    EXPECT_EQ(PartsAlpha(), 0);

    EXPECT_EQ(steps[0].timing, StageChangeTiming::BEGIN);
    EXPECT_EQ(steps[0].background, 1);
    EXPECT_EQ(steps[0].parts, 1);
    EXPECT_EQ(steps[1].timing, StageChangeTiming::END);
    for (const Step_& s : steps) {
        EXPECT_TRUE(s.shown);
        EXPECT_FALSE(s.saved) << "nothing is saved before END has built the stage";
    }
    // Counted again once the screen is hidden, so a repeated callback during the fade-out would
    // fail here.
    EXPECT_EQ(steps.size(), 2u);
}

TEST_F(StageChangeMenuTest, ACardShownDuringACardStopsTheFirstOnesCallbacks) {
    std::vector<StageChangeTiming> first, second;
    StageChangeMenuController::ShowStageChange(6, [&](StageChangeTiming t) { first.push_back(t); });
    // Five frames are too few for the first card to reach BEGIN, so its callback has not run when
    // the second card replaces it.
    Step(5, kFrame);
    StageChangeMenuController::ShowStageChange(11, [&](StageChangeTiming t) { second.push_back(t); });
    ASSERT_TRUE(RunToHidden());
    // Checked after the second card has run to its end, which leaves the first one time for any
    // late call.
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<StageChangeTiming>{StageChangeTiming::BEGIN, StageChangeTiming::END}));
}

// The spots and UFOs pause from the start to the end, the ship warps in the costume worn, its
// animation's events sound and fire the engine, and the particles stretch out.
TEST_F(StageChangeMenuTest, TheWarpPausesTheSpawnersWarpsTheShipInItsCostumeAndCallsBeginThenEnd) {
    // Set before the warp is shown; index 2 is the costume whose skin the warp's own ship must
    // wear below.
    zuGame::GRCaptain::shipCostumeIndex(2);
    m_savedBefore = Written();
    std::vector<Step_> steps;
    StageChangeMenuController::ShowWarp(0, Recorder(steps));
    EXPECT_TRUE(Menu().m_infoWarp.canvas->enabled());
    EXPECT_FALSE(Menu().m_infoStageChange.canvas->enabled());
    zuGame::SpotManager* spots = zuGame::SpotManager::instance();
    zuGame::UFOManager* ufos = zuGame::UFOManager::instance();
    // The pause is a count: showing the warp adds one to each spawner, and hiding it has to bring
    // both back to 0.
    EXPECT_EQ(spots->cntPause(), 1);
    EXPECT_EQ(ufos->cntPause(), 1);
    const StageChangeMenuController::WarpInfo& warp = Menu().m_infoWarp;
    const float startScale = Menu().particleLenghtScale();
    bool engineFired = false, stretched = false;
    for (int i = 0; i < 1200 && steps.size() < 2; ++i) {
        Step(1, kFrame);
        // Both flags latch: the engine effect and the full stretch may last only part of the warp,
        // so being seen in one frame is enough.
        engineFired = engineFired || warp.vfxWarpSub->isPlaying();
        stretched = stretched || warp.vfxWarp->lengthScale() == 24;
    }
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(warp.skeAnimation->skin(), "skin_02");
    EXPECT_TRUE(warp.doneWarpAnimation);
    EXPECT_TRUE(engineFired);
    EXPECT_TRUE(stretched);
    EXPECT_GT(startScale, 0);
    EXPECT_EQ(steps[0].timing, StageChangeTiming::BEGIN);
    EXPECT_EQ(steps[0].background, 1);
    EXPECT_EQ(steps[1].timing, StageChangeTiming::END);
    EXPECT_FALSE(steps[1].saved);
    // Unlike the card, the warp gets no extra frame here: the save falls in the same step as END,
    // just after its callback.
    EXPECT_NE(Written(), m_savedBefore) << "saved right after END";
    // END does not release the spawners; they stay paused until the screen has uncovered.
    EXPECT_EQ(spots->cntPause(), 1);
    ASSERT_TRUE(RunToHidden());
    EXPECT_EQ(spots->cntPause(), 0);
    EXPECT_EQ(ufos->cntPause(), 0);
}

TEST_F(StageChangeMenuTest, TheCardPassesTheScreenCheckInEveryLanguage) {
    StageChangeMenuController::ShowStageChange(11, nullptr);
    // One second of frames lets the card come up before its layout is checked.
    for (int i = 0; i < 60; ++i) Step(1, kFrame);
    const auto faults = zuGame::kit::ScreenCheck::Run(*Menu().gameObject());
    EXPECT_TRUE(faults.empty()) << zuGame::kit::ScreenCheck::Describe(faults);
    EXPECT_TRUE(RunToHidden());
}

}  // namespace
