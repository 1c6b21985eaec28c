// The options screen through taps on its named buttons: the switches reach the sound manager and
// the frame rate, a language chosen redraws every label shown and is kept after a restart, the
// pages close innermost first, the manual turns round, the legal notice follows the language, and
// the problem report opens the form of the system's language with every value percent-encoded.
#include <gtest/gtest.h>

#include <string>

#include "GuideMenuFixture.h"
#include "engine/core/Time.h"
#include "framework/zuTextDatabaseManager.h"
#include "rules/GROption.h"
#include "rules/GameUtility.h"
#include "stage/GamePause.h"
#include "stage/SoundManager.h"
#include "ui/guide/OptionMenuController.h"
#include "ui/guide/ReviewMenuController.h"

namespace {

using zuGame::GROption;
using zuGame::OptionMenuController;
using zuSystem::LanguageCode;

// Boots the game before each test and drives the options screen by button name. The tests read the
// result from both sides: the screen's own members, and the settings, pause and sound state behind
// it.
class OptionMenuTest : public GuideMenuFixture {
protected:
    void SetUp() override {
        GuideMenuFixture::SetUp();
        Boot();
    }
    // Returns the screen after Settle(), so that a test can tap its buttons right away. It can be
    // called again after a close.
    OptionMenuController* Open() {
        OptionMenuController::Show();
        Settle();
        return OptionMenuController::instance();
    }
    // A reference that was never set counts as off, so a missing page fails an expectation instead
    // of crashing the test.
    static bool On(const engine::Ref<engine::Canvas>& canvas) { return canvas && canvas->enabled(); }
    // Every label shown in the scene reads as its key does in the current language.
    static void ExpectEveryShownLabelIn(LanguageCode code) {
        // ASSERT leaves only this helper, not the test that called it. Comparing labels against
        // the wrong language would bury the real cause under many failures.
        ASSERT_EQ(zuSystem::zuTextDatabaseManager::Instance()->languageCode, code);
        int checked = 0;
        engine::Engine::Current().ForEachObject(false, [&](engine::GameObject* go) {
            // Labels whose key is not in the text database, such as plain numbers, have no
            // translation to compare with and are passed over.
            const auto* label = go->GetComponent<zuSystem::zuGlyphTextPanel>();
            if (!label || !label->enabled() || !zuSystem::zuTextDatabaseManager::HasText(label->label()))
                return;
            ++checked;
            // The label's own arguments go into the expected text, so that a text with filled-in
            // values compares equal too.
            EXPECT_EQ(label->text(), zuSystem::zuTextDatabaseManager::GetText(label->label(), label->args()))
                << go->name() << " (" << label->label() << ")";
        });
        // Guards against a loop that passes because it compared nothing: at least 21 labels must
        // have been checked.
        EXPECT_GT(checked, 20);
    }
};

// The pause belongs to the screen's lifetime: it starts with opening and ends with closing, and it
// comes without the blur.
TEST_F(OptionMenuTest, OpeningPausesAndClosingResumes) {
    OptionMenuController* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(OptionMenuController::IsShow());
    EXPECT_TRUE(zuGame::GamePause::IsPause());
    EXPECT_FALSE(zuGame::GamePause::IsBlur());
    // The expected text is built from the same key and version number, so the test needs no change
    // when the version does.
    EXPECT_EQ(menu->m_tlVersion->text(), zuSystem::zuTextDatabaseManager::GetText(
                                             "TL_COMMON_VERSION", {zuGame::GameUtility::version()}));
    Tap("OptionCloseButton");
    EXPECT_FALSE(OptionMenuController::IsShow());
    EXPECT_FALSE(zuGame::GamePause::IsPause());
}

TEST_F(OptionMenuTest, TheSwitchesReachTheSoundManagerAndTheFrameRate) {
    using zuGame::SoundManager;
    using zuGame::SoundType;
    OptionMenuController* menu = Open();
    // Each setting is a pair of buttons, and ON marks the chosen side. After this tap the off
    // button is ON, the on button is OFF, and the caption of the side not chosen turns blue.
    Tap("BGMOffButton");
    EXPECT_FALSE(GROption::enableBGM());
    EXPECT_FALSE(menu->enableBGM());
    EXPECT_EQ(SoundManager::GetMasterVolume(SoundType::BGM), 0);
    // One switch governs two sound types: music takes the ENV volume with it, just as the SE
    // switch below takes SE_SUB.
    EXPECT_EQ(SoundManager::GetMasterVolume(SoundType::ENV), 0);
    EXPECT_EQ(menu->m_offBGMButton->state(), zuSystem::zuButton2::State::ON);
    EXPECT_EQ(menu->m_onBGMButton->state(), zuSystem::zuButton2::State::OFF);
    EXPECT_EQ(menu->m_tlOnBGM->color(), OptionMenuController::s_blue_50598CFF);
    Tap("BGMOnButton");
    EXPECT_TRUE(GROption::enableBGM());
    // Only a volume above zero is asked for, so the test does not depend on the mixing level.
    EXPECT_GT(SoundManager::GetMasterVolume(SoundType::BGM), 0);
    EXPECT_EQ(menu->m_tlOnBGM->color(), engine::Color::white());

    Tap("SEOffButton");
    EXPECT_FALSE(GROption::enableSE());
    EXPECT_EQ(SoundManager::GetMasterVolume(SoundType::SE), 0);
    EXPECT_EQ(SoundManager::GetMasterVolume(SoundType::SE_SUB), 0);
    Tap("SEOnButton");
    EXPECT_TRUE(GROption::enableSE());
    EXPECT_GT(SoundManager::GetMasterVolume(SoundType::SE), 0);

    Tap("PowerSaveOnButton");
    EXPECT_TRUE(GROption::enablePowerSave());
    // Power saving halves the target frame rate from 60 to 30, and switching it off has to bring
    // 60 back.
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
    Tap("PowerSaveOffButton");
    EXPECT_FALSE(GROption::enablePowerSave());
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    // The side already chosen changes nothing.
    Tap("PowerSaveOffButton");
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_EQ(menu->m_offPowerSaveButton->state(), zuSystem::zuButton2::State::ON);
}

TEST_F(OptionMenuTest, ALanguageChosenRedrawsEveryShownLabelAndIsKeptAfterARestart) {
    OptionMenuController* menu = Open();
    ASSERT_EQ(GROption::language(), LanguageCode::en);
    // The legal-notice button is for Japanese only, so in English it is disabled and its caption
    // is blue.
    EXPECT_EQ(menu->m_rawButton->state(), zuSystem::zuButton2::State::DISABLE);
    EXPECT_EQ(menu->m_tlJapaneseRaw->color(), OptionMenuController::s_blue_50598CFF);
    Tap("LanguageButton");
    ASSERT_TRUE(On(menu->m_languageInfo.canvas));
    EXPECT_TRUE(On(menu->m_mainInfo.canvas)) << "the language page opens over the main page";
    // The page's buttons and images are indexed by the numeric value of LanguageCode, so their
    // order must follow the enum.
    const auto& buttons = menu->m_languageInfo.buttons;
    EXPECT_EQ(buttons[static_cast<std::size_t>(LanguageCode::en)]->state(), zuSystem::zuButton2::State::ON);
    EXPECT_EQ(buttons[static_cast<std::size_t>(LanguageCode::de)]->state(), zuSystem::zuButton2::State::OFF);
    EXPECT_EQ(menu->m_languageInfo.images[static_cast<std::size_t>(LanguageCode::de)]->color,
              OptionMenuController::s_blue_50598CFF);

    Tap("LanguageDe");
    // One tap does three things: it stores the language, closes the page and redraws the screen,
    // down to the flag sprite on the main page.
    EXPECT_EQ(GROption::language(), LanguageCode::de);
    EXPECT_FALSE(On(menu->m_languageInfo.canvas));
    EXPECT_EQ(menu->m_languageSprite->sprite->name(), "language_de");
    EXPECT_EQ(menu->m_tlHeaderTitle->text(), "Optionen");
    // Run after the language page has closed, so this covers the labels that were already on
    // screen when the language changed.
    ExpectEveryShownLabelIn(LanguageCode::de);

    // Japanese opens the legal notice.
    Tap("LanguageButton");
    Tap("LanguageJa");
    EXPECT_EQ(menu->m_rawButton->state(), zuSystem::zuButton2::State::ON);
    EXPECT_EQ(menu->m_tlJapaneseRaw->color(), engine::Color::white());
    ExpectEveryShownLabelIn(LanguageCode::ja);
    // The language already chosen closes the page and changes nothing.
    Tap("LanguageButton");
    Tap("LanguageJa");
    EXPECT_FALSE(On(menu->m_languageInfo.canvas));
    EXPECT_EQ(GROption::language(), LanguageCode::ja);

    Tap("OptionCloseButton");
    // Imitates a restart: the application is paused first, as when a player leaves the game, and
    // the save is then read again before the language is compared.
    engine->SetApplicationPaused(true);
    ReadSave();
    EXPECT_EQ(GROption::language(), LanguageCode::ja);
}

// Two pages are open, so two presses are needed. The first takes away only the language page and
// must leave the game paused; the second closes the screen and resumes.
TEST_F(OptionMenuTest, TheBackKeyClosesTheInnermostPageFirst) {
    OptionMenuController* menu = Open();
    Tap("LanguageButton");
    BackKey();
    EXPECT_FALSE(On(menu->m_languageInfo.canvas));
    EXPECT_TRUE(OptionMenuController::IsShow());
    EXPECT_TRUE(zuGame::GamePause::IsPause());
    BackKey();
    EXPECT_FALSE(OptionMenuController::IsShow());
    EXPECT_FALSE(zuGame::GamePause::IsPause());
}

TEST_F(OptionMenuTest, TheManualTurnsRoundAndTheLegalNoticeOpensForJapaneseOnly) {
    OptionMenuController* menu = Open();
    // The text is looked up at each call in the language of that moment. The same helper therefore
    // gives English texts at first and Japanese ones after the switch further down.
    const auto text = [](const char* key, std::vector<std::string> args = {}) {
        return zuSystem::zuTextDatabaseManager::GetText(key, args);
    };
    Tap("ManualButton");
    ASSERT_TRUE(On(menu->m_guideInfo.canvas));
    // The manual replaces the main page, unlike the language page, which lies over it.
    EXPECT_FALSE(On(menu->m_mainInfo.canvas));
    EXPECT_EQ(menu->m_tlHeaderTitle->text(), text("TL_OPTION_MENU_MANUAL"));
    EXPECT_EQ(menu->m_guideInfo.tlPage->text(), text("TL_MENU_COMMON_PROGRESS", {"1", "3"}));
    EXPECT_EQ(menu->m_guideInfo.tlGuide->label(), "TL_OPTION_MENU_MANUAL_001");
    // There are three pages, counted from 1, and both ends wrap: back from page 1 gives 3, and
    // forward from 3 gives 1.
    Tap("ManualPrevButton");
    EXPECT_EQ(menu->m_guideInfo.tlPage->text(), text("TL_MENU_COMMON_PROGRESS", {"3", "3"}));
    EXPECT_EQ(menu->m_guideInfo.tlGuide->label(), "TL_OPTION_MENU_MANUAL_003");
    Tap("ManualNextButton");
    EXPECT_EQ(menu->m_guideInfo.page, 1);
    Tap("ManualNextButton");
    EXPECT_EQ(menu->m_guideInfo.tlGuide->label(), "TL_OPTION_MENU_MANUAL_002");
    // Each page beside the picture of its own topic: the guide's cards on taps and minerals, on
    // levelling up, and on the boss.
    const struct {
        int page;
        const char* label;
        const char* picture;
    } pages[] = {{2, "TL_OPTION_MENU_MANUAL_002", "img_tutorial_011"},
                 {3, "TL_OPTION_MENU_MANUAL_003", "img_tutorial_006"},
                 {1, "TL_OPTION_MENU_MANUAL_001", "img_tutorial_001"}};
    // The list starts at page 2 because the taps above ended there. Each round checks a page and
    // then turns, so the order 2, 3, 1 must follow the pages, and the loop ends on page 2 again.
    for (const auto& p : pages) {
        SCOPED_TRACE(p.label);
        EXPECT_EQ(menu->m_guideInfo.page, p.page);
        EXPECT_EQ(menu->m_guideInfo.tlGuide->label(), p.label);
        ASSERT_NE(menu->m_guideInfo.imgGuide->sprite, nullptr);
        EXPECT_EQ(menu->m_guideInfo.imgGuide->sprite->name(), p.picture);
        Tap("ManualNextButton");
    }
    // The close button acts on the innermost page: from the manual it leads back to the main page,
    // and on the main page it closes the whole screen.
    Tap("OptionCloseButton");
    EXPECT_FALSE(On(menu->m_guideInfo.canvas));
    EXPECT_TRUE(On(menu->m_mainInfo.canvas));
    EXPECT_EQ(menu->m_tlHeaderTitle->text(), text("TL_OPTION_MENU_HEADER_TITLE"));

    // In English the legal-notice button takes no tap.
    Tap("LawButton");
    EXPECT_FALSE(On(menu->m_rawInfo.canvas));
    // The language is set directly here, not through the language page, so the screen is closed
    // and opened again before the button is expected to work.
    GROption::SetLanguage(LanguageCode::ja);
    Tap("OptionCloseButton");
    // The returned pointer is dropped because the checks go on using menu, which relies on the
    // screen object surviving a close and being shown again.
    Open();
    Tap("LawButton");
    EXPECT_TRUE(On(menu->m_rawInfo.canvas));
    EXPECT_TRUE(menu->m_rawInfo.scrollRect->enabled());
    EXPECT_EQ(menu->m_tlHeaderTitle->text(), text("TL_OPTION_MENU_JAPANESE_LAW_MAIN_TITLE"));
    BackKey();
    EXPECT_FALSE(On(menu->m_rawInfo.canvas));
    EXPECT_TRUE(On(menu->m_mainInfo.canvas));
    EXPECT_TRUE(OptionMenuController::IsShow());
}

// The review covers the options screen instead of ending it. The main page is hidden meanwhile and
// has to come back on closing, and the pause must last through both steps.
TEST_F(OptionMenuTest, TheReviewOpensWithoutItsOwnPauseAndBringsTheMainPageBack) {
    OptionMenuController* menu = Open();
    Tap("ReviewButton");
    ASSERT_TRUE(zuGame::ReviewMenuController::IsShow());
    EXPECT_FALSE(On(menu->m_mainInfo.canvas));
    Settle();
    Tap("ReviewCloseButton");
    EXPECT_FALSE(zuGame::ReviewMenuController::IsShow());
    EXPECT_TRUE(On(menu->m_mainInfo.canvas));
    EXPECT_TRUE(zuGame::GamePause::IsPause()) << "the options screen still holds the pause";
}

// The name becomes part of the test's name, where GoogleTest allows only letters, digits and
// underscores. The expected address holds the word VERSION where the running version belongs.
struct ReportCase {
    std::string name;
    std::string systemLanguage;
    std::string expected;
};

// Inherits the booted game from OptionMenuTest, so the environment set in the test body comes
// after booting. The values must therefore be read no earlier than when the screen opens.
class OptionMenuReportTest : public OptionMenuTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(OptionMenuReportTest, TheProblemReportCarriesEveryValuePercentEncoded) {
    env.Set("HALVORA_SYSTEM_LANGUAGE", GetParam().systemLanguage);
    env.Set("HALVORA_DEVICE_OPERATING_SYSTEM", "Android 14");
    // Holds characters that would break a query: a space becomes %20, & becomes %26 and # becomes
    // %23. The last word starts and ends with a two-byte UTF-8 letter, C3 A9, which becomes
    // %C3%A9.
    env.Set("HALVORA_DEVICE_MODEL", "Pixel 8 Pro & Co #2 \xC3\xA9t\xC3\xA9");
    // The space in the address itself must also turn into %20, while its colon and slashes stay as
    // they are.
    env.Set("HALVORA_PROBLEM_REPORT_FORM_JA", "https://forms.example/ja form");
    env.Set("HALVORA_PROBLEM_REPORT_FORM", "https://forms.example/report");
    Open();
    Tap("ErrorButton");
    const std::string version = zuGame::GameUtility::version();
    std::string expected = GetParam().expected;
    // Replaces the seven letters of VERSION. Without that word in the expected text, find() gives
    // npos and replace() throws. The version goes in unencoded, so it may hold only characters
    // that encoding leaves alone.
    expected.replace(expected.find("VERSION"), 7, version);
    EXPECT_EQ(Opened(), "1\n" + expected + "\nend\n");
}

// The two forms have different field numbers, so each case spells out its whole address.
// ja_JP.UTF-8 shows that region and encoding do not hide the language, and zh_TW that another
// language gets the general form and is reported as ChineseTraditional.
INSTANTIATE_TEST_SUITE_P(
    Languages, OptionMenuReportTest,
    ::testing::Values(
        ReportCase{"Japanese", "ja_JP.UTF-8",
                   "https://forms.example/ja%20form?usp=pp_url&entry.834214815=Android%2014"
                   "&entry.835279911=Pixel%208%20Pro%20%26%20Co%20%232%20%C3%A9t%C3%A9"
                   "&entry.2065172285=VERSION&entry.863380704=Japanese"},
        ReportCase{"Other", "zh_TW",
                   "https://forms.example/report?usp=pp_url&entry.1765243498&entry.366490038=Android%2014"
                   "&entry.1282897575=Pixel%208%20Pro%20%26%20Co%20%232%20%C3%A9t%C3%A9"
                   "&entry.729629203=VERSION&entry.13295091=ChineseTraditional"}),
    [](const auto& info) { return info.param.name; });

// Only the general form's address is set here, so this case relies on a system language other than
// Japanese.
TEST_F(OptionMenuTest, AnEmptyFormAddressOpensNothing) {
    env.Set("HALVORA_PROBLEM_REPORT_FORM", "");
    Open();
    Tap("ErrorButton");
    EXPECT_TRUE(NothingOpened());
    EXPECT_TRUE(OptionMenuController::IsShow());
}

}  // namespace
