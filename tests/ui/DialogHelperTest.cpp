// The dialog catalogue in the stage scene: every entry opens its layout with its pause mode and
// video mark and shows a real text in each of the nine languages; item icons move the picture and
// the next entry puts it back; an offer's callback may open the empty-video dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CaseName.h"
#include "DialogFixture.h"
#include "framework/LanguageCode.h"
#include "stage/GamePause.h"
#include "ui/menus/DialogHelper.h"

namespace {

using zuGame::DialogHelper;
using zuGame::GamePause;

// The three looks the test tells apart. Text uses the default canvas; Image and Guide share the
// image canvas and differ in the close picture, which a Guide does not show.
enum class Shown { Text, Image, Guide };

// One dialog of the catalogue with the state it must open in. The name becomes part of the test's
// name, so it must be unique in the list.
struct EntryCase {
    std::string name;
    // Opens the dialog with the test's callback. Entries whose dialog takes no callback ignore it,
    // so no answer arrives from them.
    std::function<void(DialogHelper::EventCallBack)> open;
    Shown layout;
    zuGame::MenuServices::PasuType pause;
    bool videoMark;
};

using P = zuGame::MenuServices::PasuType;

// The helpers look straight into the one shared dialog and do not check that it exists, so they
// may be called only once the fixture has booted the stage scene.
class DialogHelperTest : public DialogFixture {
protected:
    // The main text of the layout on show.
    static std::string MainText() {
        // Each layout has a main label of its own. The enabled canvas decides which is read, since
        // the other label belongs to the layout that is not on show; a Guide is read from the
        // image layout.
        Dialog* dialog = Dialog::instance();
        const bool text = dialog->m_defaultData.canvas->enabled();
        return (text ? dialog->m_defaultData.tlMain : dialog->m_imageData.tlMain)->text();
    }
    // Reads the mark's own switch, which does not depend on whether its parents are active.
    static bool VideoMark() { return Dialog::instance()->m_btnOk->m_subIcon->gameObject()->activeSelf(); }
    static engine::Vector2 PicturePosition() {
        return Dialog::instance()
            ->m_imageData.imgMain->gameObject()
            ->GetComponent<engine::RectTransform>()
            ->anchoredPosition();
    }
};

// Each catalogue entry becomes a test of its own, with a freshly booted game.
class DialogEntryTest : public DialogHelperTest, public ::testing::WithParamInterface<EntryCase> {};

// The languages are looped inside the test, so the game boots once for each entry and not once for
// each language. In return, each round must leave the dialog closed and the game unpaused for the
// next one.
TEST_P(DialogEntryTest, OpensItsLayoutWithItsPauseAndShowsARealTextInEveryLanguage) {
    const EntryCase& c = GetParam();
    // Counts from 0 up to max_num, which is itself left out, so a language added before max_num is
    // covered without a change here.
    for (int code = 0; code < static_cast<int>(zuSystem::LanguageCode::max_num); ++code) {
        const auto language = static_cast<zuSystem::LanguageCode>(code);
        SCOPED_TRACE(zuSystem::LanguageCodeName(language));
        // Set before the entry opens, so that the texts it looks up are in this language.
        Language(language);
        // A new recorder for each round. Its callback holds the recorder's address, so the dialog
        // has to be closed before the round ends, which the OK tap below does.
        Answers answers;
        c.open(answers.Callback());
        Step();
        ASSERT_TRUE(Dialog::IsShow());
        Dialog* dialog = Dialog::instance();
        EXPECT_EQ(dialog->m_defaultData.canvas->enabled(), c.layout == Shown::Text);
        EXPECT_EQ(dialog->m_imageData.canvas->enabled(), c.layout != Shown::Text);
        EXPECT_EQ(dialog->m_imgClose->gameObject()->activeSelf(), c.layout != Shown::Guide);
        EXPECT_EQ(Dialog::pauseType(), c.pause);
        EXPECT_EQ(VideoMark(), c.videoMark);
        const std::string text = MainText();
        EXPECT_FALSE(text.empty());
        // A leftover "TL_" means that a key is on show in place of its text, and a leftover "{0}"
        // that the text was not given its argument.
        EXPECT_EQ(text.find("TL_"), std::string::npos) << text;
        EXPECT_EQ(text.find("{0}"), std::string::npos) << text;
        if (c.layout != Shown::Text) {
            EXPECT_NE(dialog->m_imageData.imgMain->sprite, nullptr);
        }
        Seconds(1);
        TapOk();
        EXPECT_FALSE(Dialog::IsShow());
        // The entries that ignore the callback give no answer, so none is accepted as well as one;
        // a second answer from the same dialog is the error caught here.
        EXPECT_LE(answers.got.size(), 1u);
        // Holds for all pause modes alike: whatever the entry asked for, closing it must leave the
        // game running.
        EXPECT_FALSE(GamePause::IsPause());
    }
}

// Pastes call in as the body of a lambda where cb is the callback, so it may hold several
// statements, as in "(void)cb; DialogHelper::ShowGuideUFODialog()". Commas are fine inside the
// call's parentheses, but one outside them would start a new macro argument. The lambda captures
// nothing, so the call can use cb and constants but no local variables. Layout and pause are
// written as bare names and qualified here.
#define ENTRY(name, layout, pause, video, call)                                             \
    EntryCase {                                                                             \
#name, [](DialogHelper::EventCallBack cb) { call; }, Shown::layout, P::pause, video \
    }

// A new dialog needs one ENTRY line to get all the checks above. A dialog without a callback casts
// cb to void, which keeps the unused parameter from raising a warning.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, DialogEntryTest,
    ::testing::Values(
        ENTRY(EmptyVideo, Text, Pause, false, DialogHelper::ShowEmptyVideoDialog(cb)),
        ENTRY(FeverReward, Text, QuickPause, false, DialogHelper::ShowFeverRewardDialog(cb, "15")),
        ENTRY(PerkReward, Image, QuickPause, false,
              DialogHelper::ShowPerkRewardDialog(cb, "Energy +50%", "img_capsule_001")),
        ENTRY(CoreReward, Text, QuickPause, false, DialogHelper::ShowCoreRewardDialog(cb, "30")),
        ENTRY(ModuleReward, Text, QuickPause, false, DialogHelper::ShowModuleRewardDialog(cb, "10")),
        ENTRY(UFOBatteryReward, Image, Pause, true, DialogHelper::ShowUFOBatteryRewardDialog(cb)),
        ENTRY(UFOMineralBoostReward, Image, Pause, true,
              DialogHelper::ShowUFOMineralBoostRewardDialog(cb, 12345.678)),
        ENTRY(UFOEnergyReward, Image, Pause, true, DialogHelper::ShowUFOEnergyRewardDialog(cb)),
        ENTRY(ComebackReward, Image, Pause, true, DialogHelper::ShowComebackRewardDialog(cb, "1.23K")),
        ENTRY(NetworkError, Text, Pause, false, (void)cb; DialogHelper::ShowNetworkErrorDialog("Minerals")),
        ENTRY(PressReview, Image, Pause, false, DialogHelper::ShowPressReviewDialog(cb)),
        ENTRY(BadReview, Text, None, false, DialogHelper::ShowBadReviewDialog(cb)),
        ENTRY(BatteryGenerator, Image, None, false, (void)cb; DialogHelper::ShowBatteryGeneratorDialog()),
        ENTRY(CommandCheckWarp, Text, Pause, false, DialogHelper::ShowCommandCheckWarpDialog(cb, "120")),
        ENTRY(ShopCanNotPurchase, Text, None, false, DialogHelper::ShowShopCanNotPurchaseDialog(cb)),
        ENTRY(SystemErrorCode001, Text, Pause, false, DialogHelper::ShowSystemErrorCode001(cb)),
        ENTRY(GuideEnemyDropMineral, Guide, Pause, false, (void)cb;
              DialogHelper::ShowGuideEnemyDropMineralDialog()),
        ENTRY(GuideUFO, Guide, Pause, false, (void)cb; DialogHelper::ShowGuideUFODialog()),
        ENTRY(LearnCaptainSkill, Guide, Pause, false, (void)cb; DialogHelper::ShowLearnCaptainSkillDialog()),
        ENTRY(GuideEwuipModule, Guide, Pause, false, (void)cb; DialogHelper::ShowGuideEwuipModuleDialog()),
        ENTRY(GuideMemoryLevelup, Guide, Pause, false, (void)cb;
              DialogHelper::ShowGuideMemoryLevelupDialog()),
        ENTRY(GuideBossLeave, Guide, Pause, false, (void)cb; DialogHelper::ShowGuideBossLeaveDialog()),
        ENTRY(GuideCrewMove, Guide, Pause, false, (void)cb; DialogHelper::ShoGuideCrewMoveDialog()),
        ENTRY(GuideBuildeHyperCore, Guide, Pause, false, (void)cb;
              DialogHelper::ShowGuideBuildeHyperCoreDialog()),
        ENTRY(GuideSpot, Guide, Pause, false, (void)cb; DialogHelper::ShowGuideSpotDialog()),
        ENTRY(GuideCaptainLevelUp, Guide, Pause, false, (void)cb;
              DialogHelper::ShowGuideCaptainLevelUpDialog()),
        ENTRY(GuideCrewUnlock, Guide, Pause, false, (void)cb; DialogHelper::ShoGuideCrewUnlockDialog()),
        ENTRY(GuideCaptainCommand, Guide, Pause, false, (void)cb;
              DialogHelper::ShowGuideCaptainCommandDialog()),
        ENTRY(GuideAchievement, Guide, Pause, false, (void)cb; DialogHelper::ShowGuideAchievementDialog()),
        ENTRY(GuideBattery, Guide, Pause, false, (void)cb; DialogHelper::ShowGuideBatteryDialog()),
        ENTRY(LearnCaptainSkillStartStorm, Guide, Pause, false, (void)cb;
              DialogHelper::ShowLearnCaptainSkillStartStormDialog()),
        ENTRY(GuideBatteryGeneratorGet, Guide, Pause, false,
              DialogHelper::ShowGuideBatteryGeneratorGetDialog(cb)),
        ENTRY(GuideAutoMineralGet, Guide, Pause, false,
              DialogHelper::ShowGuideAutoMineralGetDialog(cb, 4567.5))),
    [](const auto& info) { return CaseName(info.param.name); });

#undef ENTRY

// The entries are opened one over the other without hiding the dialog between them, so the
// picture's place has to be set by the opening itself and not by a close.
TEST_F(DialogHelperTest, AnItemIconMovesThePictureAndTheNextImageEntryPutsItBack) {
    DialogHelper::ShowUFOEnergyRewardDialog(nullptr);
    Step();
    // The place is read from an entry without an item icon and not written as a number, so the
    // test still holds if the layout is moved.
    const engine::Vector2 templatePlace = PicturePosition();
    DialogHelper::ShowPerkRewardDialog(nullptr, "x", "img_capsule_002");
    Step();
    EXPECT_EQ(PicturePosition(), DialogHelper::m_imageItemIconPos.xy());
    // Were the icon's place the same as the template's, the last check would pass even with
    // nothing put back.
    EXPECT_NE(PicturePosition(), templatePlace);
    DialogHelper::ShowUFOEnergyRewardDialog(nullptr);
    Step();
    EXPECT_EQ(PicturePosition(), templatePlace);
}

// A currency's name inside a sentence is written as the language writes it there: in lower case in
// English, French, Spanish and Italian, a noun's capital in German.
TEST_F(DialogHelperTest, ACurrencyNamedInASentenceTakesTheSentencesCase) {
    // The word expected in each of the three UFO offers. The search is case-sensitive, so
    // "Batteries" in an English sentence does not count as "batteries".
    struct Case {
        zuSystem::LanguageCode language;
        const char* batteries;
        const char* minerals;
        const char* energy;
    };
    for (const Case& c : {Case{zuSystem::LanguageCode::en, "batteries", "minerals", "energy"},
                          Case{zuSystem::LanguageCode::fr, "batteries", "minéraux", "énergie"},
                          Case{zuSystem::LanguageCode::es, "baterías", "minerales", "energía"},
                          Case{zuSystem::LanguageCode::it, "batterie", "minerali", "energia"},
                          Case{zuSystem::LanguageCode::de, "Batterien", "Mineralien", "Energie"}}) {
        SCOPED_TRACE(zuSystem::LanguageCodeName(c.language));
        Language(c.language);
        // Reads the text at the moment of the call, so it has to come after the Step that follows
        // each opening; called earlier, it could see the text of the offer before.
        const auto says = [](const char* word) {
            const std::string text = MainText();
            EXPECT_NE(text.find(word), std::string::npos) << text;
        };
        DialogHelper::ShowUFOBatteryRewardDialog(nullptr);
        Step();
        says(c.batteries);
        DialogHelper::ShowUFOMineralBoostRewardDialog(nullptr, 100);
        Step();
        says(c.minerals);
        DialogHelper::ShowUFOEnergyRewardDialog(nullptr);
        Step();
        says(c.energy);
        Dialog::Hide(false);
        Seconds(1);
    }
}

// A count is said as the dialog shows it: the comeback card's one mineral in the singular, its 1000
// ("1K") in the plural; French says no seconds in the singular as well, English in the plural.
TEST_F(DialogHelperTest, ACountIsSaidInTheFormOfItsShownNumber) {
    using zuSystem::LanguageCode;
    // Carries the opening as a function, so that dialogs with different arguments can share one
    // loop.
    struct Case {
        LanguageCode language;
        std::function<void()> open;
        const char* shown;
    };
    // The minerals go in as a number and the dialog shortens them itself, so 1000 is shown as
    // "1K". The lambda copies the value because it runs after comeback has returned.
    const auto comeback = [](double minerals) {
        return [minerals] { DialogHelper::ShowGuideAutoMineralGetDialog(nullptr, minerals); };
    };
    // The seconds go in as the string to be shown, in contrast to the minerals.
    const auto fever = [](const char* seconds) {
        return [seconds] { DialogHelper::ShowModuleRewardDialog(nullptr, seconds); };
    };
    // "1K" begins with a 1 yet needs the plural, so the form has to follow the whole shown count.
    // In German the verb changes along with the noun, "wurde 1 Mineral" but "wurden 2 Mineralien",
    // which is why whole sentences are compared.
    for (const Case& c :
         {Case{LanguageCode::en, comeback(1), "While you were away,\nyour crew mined 1 mineral!"},
          Case{LanguageCode::en, comeback(1000), "While you were away,\nyour crew mined 1K minerals!"},
          Case{LanguageCode::fr, comeback(1), "Pendant votre absence,\n1 minéral extrait !"},
          Case{LanguageCode::de, comeback(2), "Während du weg warst,\nwurden 2 Mineralien abgebaut!"},
          Case{LanguageCode::en, fever("1"), "Watch a video to start\nTap Fever for 1 second?"},
          Case{LanguageCode::en, fever("0"), "Watch a video to start\nTap Fever for 0 seconds?"},
          Case{LanguageCode::fr, fever("0"),
               "Regarder une vidéo pour lancer\nla fièvre du tap pendant 0 seconde ?"}}) {
        SCOPED_TRACE(c.shown);
        Language(c.language);
        c.open();
        Step();
        EXPECT_EQ(MainText(), c.shown);
        Dialog::Hide(false);
        Seconds(1);
    }
}

// A UFO offer declined opens the empty-video notice from its callback: shown paused, without the
// video mark, with its own answer.
TEST_F(DialogHelperTest, AnOffersCallbackCanOpenTheEmptyVideoDialog) {
    // The two dialogs record into separate lists, so an answer that reached the wrong callback
    // would show. Both lists are captured by address and outlive the dialogs.
    Answers empty;
    std::vector<bool> offer;
    // The callback opens the notice whatever the result, while the offer is still being answered.
    // Both use the same shared dialog, so finishing the offer must not hide the notice or lose its
    // callback.
    DialogHelper::ShowUFOBatteryRewardDialog([&](bool result) {
        offer.push_back(result);
        DialogHelper::ShowEmptyVideoDialog(empty.Callback());
    });
    Step();
    EXPECT_TRUE(VideoMark());
    Seconds(1);
    // OK answers the offer with true, and the notice is already open when the tap returns.
    TapOk();
    EXPECT_EQ(offer, std::vector<bool>{true});
    ASSERT_TRUE(Dialog::IsShow());
    // The mark sits on the OK button that both dialogs share, so the notice has to switch off what
    // the offer switched on.
    EXPECT_FALSE(VideoMark());
    EXPECT_EQ(Dialog::pauseType(), P::Pause);
    // The pause must hold across the change from one dialog to the other.
    EXPECT_TRUE(GamePause::IsPause());
    Seconds(1);
    // A tap on the backdrop answers false, which tells this answer apart from the offer's true.
    TapBackdrop();
    EXPECT_EQ(empty.got, std::vector<bool>{false});
    // Closing the notice must not call the offer's callback again, which would open another
    // notice.
    EXPECT_EQ(offer.size(), 1u);
    // Two openings must not leave a pause behind once the second dialog is closed.
    EXPECT_FALSE(GamePause::IsPause());
}

}  // namespace
