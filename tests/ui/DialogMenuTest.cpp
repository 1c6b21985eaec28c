// The shared dialog in the stage scene, closed by taps on its OK button, its backdrop, its close mark
// and an item dialog's window, and by the back key: one answer per dialog, the pause it asked for,
// no queue, and the item reveal's close.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CaseName.h"
#include "DialogFixture.h"
#include "engine/core/Camera.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuMenuControllerBase.h"
#include "stage/GamePause.h"
#include "stage/SoundManager.h"
#include "ui/menus/DialogHelper.h"

namespace {

using Dialog = zuGame::DialogMenuController;
using PasuType = Dialog::PasuType;
using zuGame::DialogHelper;
using zuGame::GamePause;
using zuSystem::zuMenuControllerBase;

enum class Close { Ok, Backdrop, Back };

struct CloseCase {
    std::string name;
    std::function<void(Dialog::EventCallBack, PasuType)> show;
    PasuType pause;
    Close close;
    bool result;
};

class DialogMenuTest : public DialogFixture {
protected:
    void CloseBy(Close how) {
        switch (how) {
            case Close::Ok:
                TapOk();
                break;
            case Close::Backdrop:
                TapBackdrop();
                break;
            case Close::Back:
                Back();
                break;
        }
    }
};

class DialogCloseTest : public DialogMenuTest, public ::testing::WithParamInterface<CloseCase> {};

// Every layout, closed each way once its input is live: one answer, the right one, and the pause
// of its mode only while it is open.
TEST_P(DialogCloseTest, AnswersOnceWithItsResultAndPausesAsItsModeSays) {
    const CloseCase& c = GetParam();
    Answers answers;
    c.show(answers.Callback(), c.pause);
    Step();
    ASSERT_TRUE(Dialog::IsShow());
    EXPECT_EQ(Dialog::pauseType(), c.pause);
    EXPECT_EQ(GamePause::IsPause(), c.pause != PasuType::None);
    // Past the input delay and the whole reveal.
    Seconds(2);
    EXPECT_TRUE(answers.got.empty());
    CloseBy(c.close);
    Seconds(0.5f);
    EXPECT_EQ(answers.got, std::vector<bool>{c.result});
    EXPECT_FALSE(Dialog::IsShow());
    EXPECT_FALSE(GamePause::IsPause());
    EXPECT_EQ(zuMenuControllerBase::drawMenuCount(), 0);
    Seconds(1);
    EXPECT_EQ(answers.got.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DialogCloseTest,
    ::testing::Values(
        CloseCase{"TextOk", [](auto cb, auto p) { Dialog::ShowDefaultDialog(cb, p, false); }, PasuType::Pause,
                  Close::Ok, true},
        CloseCase{"TextBackdrop", [](auto cb, auto p) { Dialog::ShowDefaultDialog(cb, p, false); },
                  PasuType::QuickPause, Close::Backdrop, false},
        CloseCase{"ImageBackKey", [](auto cb, auto p) { Dialog::ShowImageDialog(cb, p, true); },
                  PasuType::None, Close::Back, false},
        CloseCase{"GuideImageOk", [](auto cb, auto p) { Dialog::ShowGuideImageDialog(cb, p, false); },
                  PasuType::Pause, Close::Ok, true},
        CloseCase{"GuideTextBackKey", [](auto cb, auto p) { Dialog::ShowGuideDialog(cb, p, false); },
                  PasuType::Pause, Close::Back, false},
        CloseCase{"ItemGetOk", [](auto cb, auto p) { Dialog::ShowGetMemoryDialog(cb, p, "3"); },
                  PasuType::Pause, Close::Ok, true},
        CloseCase{"PresentBackdrop", [](auto cb, auto p) { Dialog::ShowPresentBatteryDialog(cb, p, "20"); },
                  PasuType::QuickPause, Close::Backdrop, false},
        CloseCase{"ItemGetBackKey", [](auto cb, auto p) { Dialog::ShowGetSkillPointDialog(cb, p, "1"); },
                  PasuType::None, Close::Back, false}),
    [](const auto& info) { return CaseName(info.param.name); });

// The close mark of each layout that shows it, and an item dialog's own window ("Tap to
// continue"), against the backdrop: tapped just before the backdrop takes taps, and once it does.
struct MarkCase {
    std::string name;
    std::function<void(Dialog::EventCallBack)> show;
    std::string target;
    // Just before the backdrop is live: the text delay, or the reveal's text event and fade-in.
    float early;
};

class DialogMarkTest : public DialogMenuTest, public ::testing::WithParamInterface<MarkCase> {
protected:
    struct Outcome {
        bool shownAfterEarlyTap;
        int earlyCloseSounds;
        std::vector<bool> got;
        int closeSounds;
        bool shown;
        bool paused;
    };
    // Steps that long, counting the close sound's plays frame by frame (a short clip ends fast).
    int CloseSoundsDuring(float seconds) {
        int plays = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            Step();
            const auto* sounds = engine::FindObjectOfType<zuGame::SoundManager>();
            const zuGame::SoundPlayer* close =
                sounds ? sounds->_GetSoundPlayer(zuGame::SoundDataID::CloseDialogMenuSE) : nullptr;
            plays += close ? close->refPlaying() : 0;
            zuGame::SoundManager::ForceStop(zuGame::SoundDataID::CloseDialogMenuSE);
        }
        return plays;
    }
    // `tap` queues a tap for the next frame.
    Outcome Run(const std::function<void()>& tap) {
        const MarkCase& c = GetParam();
        Answers answers;
        c.show(answers.Callback());
        Seconds(c.early);
        EXPECT_FALSE(Dialog::instance()->m_btnBg->interactable());
        tap();
        Outcome out{};
        out.earlyCloseSounds = CloseSoundsDuring(0.3f);
        out.shownAfterEarlyTap = Dialog::IsShow() && answers.got.empty();
        Seconds(0.7f);
        EXPECT_TRUE(Dialog::instance()->m_btnBg->interactable());
        tap();
        out.closeSounds = CloseSoundsDuring(0.6f);
        out.got = answers.got;
        out.shown = Dialog::IsShow();
        out.paused = GamePause::IsPause();
        return out;
    }
};

TEST_P(DialogMarkTest, ClosesAsTheBackdropDoesAndOnlyOnceTheBackdropTakesTaps) {
    const Outcome backdrop = Run([this] {
        engine->pointerInput().Tap({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.94f});
    });
    const Outcome mark = Run([this] {
        std::string error;
        ASSERT_TRUE(zuGame::kit::Taps::Tap(*engine, GetParam().target, &error)) << error;
    });
    for (const Outcome& o : {backdrop, mark}) {
        EXPECT_TRUE(o.shownAfterEarlyTap);
        EXPECT_EQ(o.earlyCloseSounds, 0);
        EXPECT_EQ(o.got, std::vector<bool>{false});
        EXPECT_EQ(o.closeSounds, 1);
        EXPECT_FALSE(o.shown);
        EXPECT_FALSE(o.paused);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DialogMarkTest,
    ::testing::Values(
        MarkCase{"TextMark", [](auto cb) { DialogHelper::ShowFeverRewardDialog(cb, "15"); }, "CloseMark",
                 0.5f},
        MarkCase{"ImageMark", [](auto cb) { DialogHelper::ShowPressReviewDialog(cb); }, "CloseMark", 0.5f},
        MarkCase{"ItemGetMark", [](auto cb) { Dialog::ShowGetSkillPointDialog(cb, PasuType::None, "3"); },
                 "CloseMark", 1.05f},
        MarkCase{"PresentMark", [](auto cb) { Dialog::ShowPresentBatteryDialog(cb, PasuType::Pause, "20"); },
                 "CloseMark", 1.05f},
        MarkCase{"ItemGetWindow", [](auto cb) { Dialog::ShowGetMineralDialog(cb, PasuType::Pause, "1,000"); },
                 "DialogWindow", 1.05f},
        MarkCase{"PresentWindow",
                 [](auto cb) {
                     Dialog::ShowPresentModuleDialog(zuGame::CaptainModuleNameDef::Blaster_000, 2, cb,
                                                     PasuType::QuickPause);
                 },
                 "DialogWindow", 1.05f}),
    [](const auto& info) { return CaseName(info.param.name); });

// A text dialog is read, not tapped through: its window takes no tap, and its OK answers alone.
TEST_F(DialogMenuTest, ATextDialogsWindowTakesNoTapAndItsOkAnswersAlone) {
    Answers answers;
    Dialog::ShowImageDialog(answers.Callback(), PasuType::Pause, false);
    Seconds(1);
    Tap("DialogWindow");
    EXPECT_TRUE(Dialog::IsShow());
    EXPECT_TRUE(answers.got.empty());
    TapOk();
    Seconds(0.5f);
    EXPECT_EQ(answers.got, std::vector<bool>{true});
}

TEST_F(DialogMenuTest, TheBackdropOfATextDialogWaitsItsDelayAndAGuideCardNeverClosesByIt) {
    Answers text;
    Dialog::ShowDefaultDialog(text.Callback(), PasuType::Pause, false);
    Seconds(0.2f);
    TapBackdrop();
    EXPECT_TRUE(Dialog::IsShow()) << "a tap within the first 0.6 s does nothing";
    Seconds(0.5f);
    TapBackdrop();
    EXPECT_EQ(text.got, std::vector<bool>{false});

    Answers guide;
    Dialog::ShowGuideImageDialog(guide.Callback(), PasuType::Pause, false);
    Seconds(3);
    TapBackdrop();
    EXPECT_TRUE(Dialog::IsShow());
    EXPECT_TRUE(guide.got.empty());
    TapOk();
    EXPECT_EQ(guide.got, std::vector<bool>{true});
}

// The item dialog takes no tap until its texts have faded in; the back key still closes it, and
// the answer comes once its "reset" has played.
TEST_F(DialogMenuTest, AnItemDialogIgnoresTapsUntilItsTextHasFadedInAndAnswersAfterItsReset) {
    Answers answers;
    Dialog::ShowGetMineralDialog(answers.Callback(), PasuType::Pause, "1,000");
    Seconds(0.4f);
    TapOk();
    TapBackdrop();
    EXPECT_TRUE(Dialog::IsShow());
    EXPECT_TRUE(answers.got.empty());
    Back();
    EXPECT_TRUE(Dialog::IsShow());
    EXPECT_TRUE(Dialog::instance()->closing());
    EXPECT_TRUE(answers.got.empty());
    // A second back key while "reset" plays adds nothing.
    Back();
    Seconds(0.5f);
    EXPECT_EQ(answers.got, std::vector<bool>{false});
    EXPECT_FALSE(Dialog::IsShow());
    EXPECT_FALSE(GamePause::IsPause());
}

// The reveal's burst and sparks stand behind the item's picture, where the player looks.
TEST_F(DialogMenuTest, TheItemRevealStandsOverTheItemsPicture) {
    Dialog::ShowGetMineralDialog(nullptr, PasuType::Pause, "1,000");
    Seconds(1);
    const Dialog::GetData& get = Dialog::instance()->m_getData;
    const engine::Rect picture = get.imgMain->GetComponent<engine::RectTransform>()->screenRect();
    for (const engine::Transform* t : {get.skeAnimation->transform(), get.particle->transform()}) {
        const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(t->position());
        EXPECT_NEAR(at.x, picture.x + picture.width / 2, 1.0f);
        EXPECT_NEAR(at.y, picture.y + picture.height / 2, 1.0f);
    }
}

// No queue: the new dialog takes the place of the shown one, which never answers.
TEST_F(DialogMenuTest, ADialogShownOverAnotherReplacesItWithOneStackEntry) {
    Answers first, second;
    Dialog::ShowGetModuleDialog(zuGame::CaptainModuleNameDef::Unknown, 1, first.Callback(), PasuType::Pause);
    Seconds(0.3f);
    Dialog::ShowDefaultDialog(second.Callback(), PasuType::None, false);
    Step();
    EXPECT_EQ(zuMenuControllerBase::drawMenuCount(), 1);
    EXPECT_EQ(Dialog::instance()->dialogType(), Dialog::DialogType::Default);
    Seconds(1);
    TapOk();
    Seconds(1);
    EXPECT_TRUE(first.got.empty());
    EXPECT_EQ(second.got, std::vector<bool>{true});
    // The replaced dialog's pause ends with the dialog that replaced it.
    EXPECT_FALSE(GamePause::IsPause());
    EXPECT_EQ(zuMenuControllerBase::drawMenuCount(), 0);
}

// The reveal of a replaced item dialog ends with it: its events do not make a guide card's
// backdrop live.
TEST_F(DialogMenuTest, AGuideCardShownOverAnItemRevealNeverClosesByTheBackdrop) {
    Answers guide;
    Dialog::ShowGetMemoryDialog(nullptr, PasuType::Pause, "1");
    Seconds(0.3f);
    Dialog::ShowGuideImageDialog(guide.Callback(), PasuType::Pause, false);
    Seconds(2);
    TapBackdrop();
    EXPECT_TRUE(Dialog::IsShow());
    EXPECT_TRUE(guide.got.empty());
}

TEST_F(DialogMenuTest, ACallbackThatShowsTheDialogAgainGetsAFreshDialogWithItsOwnAnswerAndPause) {
    Answers second;
    std::vector<bool> first;
    Dialog::ShowDefaultDialog(
        [&](bool result) {
            first.push_back(result);
            Dialog::ShowDefaultDialog(second.Callback(), PasuType::QuickPause, false);
        },
        PasuType::None, false);
    Seconds(1);
    EXPECT_FALSE(GamePause::IsPause());
    TapOk();
    EXPECT_EQ(first, std::vector<bool>{true});
    EXPECT_TRUE(Dialog::IsShow());
    EXPECT_TRUE(GamePause::IsPause());
    EXPECT_EQ(zuMenuControllerBase::drawMenuCount(), 1);
    Seconds(1);
    Back();
    EXPECT_EQ(second.got, std::vector<bool>{false});
    EXPECT_EQ(first.size(), 1u);
    EXPECT_FALSE(Dialog::IsShow());
    EXPECT_FALSE(GamePause::IsPause());
}

// The ending closes every menu: an item dialog goes at once, mid-reveal, and answers once.
TEST_F(DialogMenuTest, ClosingAllMenusClosesAnItemDialogAtOnce) {
    Answers answers;
    Dialog::ShowGetBatteryDialog(answers.Callback(), PasuType::Pause, "5");
    Seconds(0.3f);
    zuMenuControllerBase::AllCloseMenu();
    EXPECT_FALSE(Dialog::IsShow());
    EXPECT_EQ(answers.got, std::vector<bool>{false});
    EXPECT_EQ(zuMenuControllerBase::drawMenuCount(), 0);
    EXPECT_FALSE(GamePause::IsPause());
    Seconds(1);
    EXPECT_EQ(answers.got.size(), 1u);
}

// Chained item dialogs stay up between them; the keep-open flag serves one close.
TEST_F(DialogMenuTest, ChainedItemDialogsStayShownUntilTheLastCloses) {
    Answers first, last;
    Dialog::ShowGetBatteryDialog(first.Callback(), PasuType::Pause, "5");
    Dialog::SetDontCloseFlag(true);
    Seconds(2);
    TapOk();
    Seconds(0.5f);
    EXPECT_EQ(first.got, std::vector<bool>{true});
    EXPECT_TRUE(Dialog::IsShow());
    EXPECT_TRUE(GamePause::IsPause());
    EXPECT_EQ(zuMenuControllerBase::drawMenuCount(), 0);

    Dialog::ShowGetMineralDialog(last.Callback(), PasuType::Pause, "100");
    EXPECT_EQ(zuMenuControllerBase::drawMenuCount(), 1);
    Seconds(2);
    TapOk();
    Seconds(0.5f);
    EXPECT_EQ(last.got, std::vector<bool>{true});
    EXPECT_FALSE(Dialog::IsShow());
    EXPECT_FALSE(GamePause::IsPause());
}

// A chained item dialog's close mark and window end it as its backdrop does: it answers false and
// the dialog stays up for the next one.
TEST_F(DialogMenuTest, TheMarkAndWindowOfAChainedItemDialogEndItAndKeepTheDialogForTheNext) {
    for (const char* target : {"CloseMark", "DialogWindow"}) {
        SCOPED_TRACE(target);
        Answers chained;
        Dialog::ShowGetBatteryDialog(chained.Callback(), PasuType::Pause, "5");
        Dialog::SetDontCloseFlag(true);
        Seconds(2);
        Tap(target);
        Seconds(0.5f);
        EXPECT_EQ(chained.got, std::vector<bool>{false});
        EXPECT_TRUE(Dialog::IsShow());
        EXPECT_TRUE(GamePause::IsPause());
    }
    Answers last;
    Dialog::ShowGetMineralDialog(last.Callback(), PasuType::Pause, "100");
    Seconds(2);
    Tap("CloseMark");
    Seconds(0.5f);
    EXPECT_EQ(last.got, std::vector<bool>{false});
    EXPECT_FALSE(Dialog::IsShow());
    EXPECT_FALSE(GamePause::IsPause());
}

TEST_F(DialogMenuTest, HideClosesWithItsResultAndDoesNothingWithoutADialog) {
    Dialog::Hide(true);
    Dialog::SetDontCloseFlag(true);
    EXPECT_FALSE(Dialog::IsShow());
    EXPECT_EQ(Dialog::instance(), nullptr);

    Answers answers;
    Dialog::ShowGuideDialog(answers.Callback(), PasuType::Pause, false);
    Step();
    Dialog::Hide(true);
    EXPECT_EQ(answers.got, std::vector<bool>{true});
    Dialog::Hide(false);
    EXPECT_EQ(answers.got.size(), 1u);
    EXPECT_FALSE(GamePause::IsPause());
}

}  // namespace
