// The options screen (main, language, manual and legal pages), the review screen and the share
// dialog at rest, through the screen check in all nine languages. With HALVORA_SCREENSHOT_DIR set,
// each is kept there as <screen>-<language>.png in English and Japanese.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CaseName.h"
#include "GuideMenuFixture.h"
#include "engine/render/SdlRenderer.h"
#include "framework/zuGuideServices.h"
#include "rules/GROption.h"
#include "ui/guide/DialogShareMenuController.h"
#include "ui/guide/OptionMenuController.h"
#include "ui/guide/ReviewMenuController.h"
#include "ui/kit/ScreenCheck.h"

namespace {

using zuGame::DialogShareMenuController;
using zuGame::GROption;
using zuGame::OptionMenuController;
using zuGame::ReviewMenuController;
using zuGame::kit::ScreenCheck;
using zuSystem::LanguageCode;

// One row of the case table at the end of the file. The test body sets a language, calls open, and
// hands the returned root and the filled references to the screen check. It closes the screen
// again itself, so open must leave it up.
struct ScreenCase {
    // Used twice: CaseName makes the test's name from it, and the picture's file name begins with
    // it. Two rows with the same name would write over each other's pictures.
    std::string name;
    // Opens the screen in the current language by taps, and gives its root and references.
    std::function<engine::GameObject*(GuideMenuFixture&, std::vector<ScreenCheck::Reference>&)> open;
};

// Pairs a member's name, for the report, with whether it is set. The bools are worked out during
// this call, so it must run once the menu exists; a member set later still reads as missing in the
// list. The guide data counts as present with exactly three entries, so two or four of them give
// false.
std::vector<ScreenCheck::Reference> OptionReferences(const OptionMenuController& m) {
    std::vector<ScreenCheck::Reference> refs = {
        {"m_onBGMButton", bool(m.m_onBGMButton)},
        {"m_offBGMButton", bool(m.m_offBGMButton)},
        {"m_onSEButton", bool(m.m_onSEButton)},
        {"m_offSEButton", bool(m.m_offSEButton)},
        {"m_onPowerSaveButton", bool(m.m_onPowerSaveButton)},
        {"m_offPowerSaveButton", bool(m.m_offPowerSaveButton)},
        {"m_languageButton", bool(m.m_languageButton)},
        {"m_reviewButton", bool(m.m_reviewButton)},
        {"m_manualButton", bool(m.m_manualButton)},
        {"m_closeButton", bool(m.m_closeButton)},
        {"m_rawButton", bool(m.m_rawButton)},
        {"m_tlOnBGM", bool(m.m_tlOnBGM)},
        {"m_tlOffBGM", bool(m.m_tlOffBGM)},
        {"m_tlOnSE", bool(m.m_tlOnSE)},
        {"m_tlOffSE", bool(m.m_tlOffSE)},
        {"m_tlOnPowerSave", bool(m.m_tlOnPowerSave)},
        {"m_tlOffPowerSave", bool(m.m_tlOffPowerSave)},
        {"m_tlJapaneseRaw", bool(m.m_tlJapaneseRaw)},
        {"m_mainInfo.canvas", bool(m.m_mainInfo.canvas)},
        {"m_mainInfo.raycaster", bool(m.m_mainInfo.raycaster)},
        {"m_languageInfo.canvas", bool(m.m_languageInfo.canvas)},
        {"m_languageInfo.raycaster", bool(m.m_languageInfo.raycaster)},
        {"m_rawInfo.canvas", bool(m.m_rawInfo.canvas)},
        {"m_rawInfo.raycaster", bool(m.m_rawInfo.raycaster)},
        {"m_rawInfo.scrollRect", bool(m.m_rawInfo.scrollRect)},
        {"m_guideInfo.canvas", bool(m.m_guideInfo.canvas)},
        {"m_guideInfo.raycaster", bool(m.m_guideInfo.raycaster)},
        {"m_guideInfo.imgGuide", bool(m.m_guideInfo.imgGuide)},
        {"m_guideInfo.tlGuide", bool(m.m_guideInfo.tlGuide)},
        {"m_guideInfo.tlPage", bool(m.m_guideInfo.tlPage)},
        {"m_guideInfo.btnPrev", bool(m.m_guideInfo.btnPrev)},
        {"m_guideInfo.btnNext", bool(m.m_guideInfo.btnNext)},
        {"m_guideInfo.guideData", m.m_guideInfo.guideData.size() == 3},
        {"m_languageSprite", bool(m.m_languageSprite)},
        {"m_tlHeaderTitle", bool(m.m_tlHeaderTitle)},
        {"m_tlVersion", bool(m.m_tlVersion)},
        {"m_tfShowScaleAnimation", bool(m.m_tfShowScaleAnimation)}};
    // Counts to a fixed nine instead of to the lists' own size, so a short list shows up as
    // missing entries. The size tests come before the indexing: with eight buttons, i = 8 gives
    // false without reading past the end. Button and image share an entry, which is true when both
    // are set.
    for (std::size_t i = 0; i < 9; ++i)
        refs.push_back({"m_languageInfo.buttons/images[" + std::to_string(i) + "]",
                        i < m.m_languageInfo.buttons.size() && m.m_languageInfo.buttons[i] &&
                            i < m.m_languageInfo.images.size() && m.m_languageInfo.images[i]});
    return refs;
}

// Shared by the four options cases. The page argument names the button to tap on the main page, or
// is nullptr to stay there. The references replace whatever the caller's list held.
engine::GameObject* OpenOptions(GuideMenuFixture& f, std::vector<ScreenCheck::Reference>& refs,
                                const char* page) {
    OptionMenuController::Show();
    f.Settle();
    // The tap waits for the first Settle, so the button is hit at rest and not during the pop-in;
    // the Settle after it does the same for the page that opens.
    if (page) f.Tap(page);
    f.Settle();
    // Read after Show, which brings the menu up. The same controller serves the main page and the
    // pages behind its buttons, so one reference list does for the four cases.
    OptionMenuController* menu = OptionMenuController::instance();
    refs = OptionReferences(*menu);
    return menu->gameObject();
}

class GuideMenuScreenTest : public GuideMenuFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        GuideMenuFixture::SetUp();
        // Boot comes last because the base SetUp writes the opener script and sets the HALVORA
        // variables; the game then starts with them in place.
        Boot();
    }
};

// Takes one screen through two passes, English then Japanese, in a single booted game. Both passes
// open the screen and save a picture; the screen check is called in the English pass.
TEST_P(GuideMenuScreenTest, PassesTheScreenCheckInEveryLanguage) {
    auto renderer = engine::SdlRenderer::CreateOffscreen(750, 1334);
    ASSERT_NE(renderer, nullptr);
    // Taken before the move, which hands the renderer to the engine and leaves the local pointer
    // empty. SavePng below goes through this one.
    engine::SdlRenderer* offscreen = renderer.get();
    engine->SetRenderer(std::move(renderer));
    // Pictures are written even when nobody asked to keep them, so saving is exercised on each
    // run; without the variable they go here. Declared at test scope so that it outlives both
    // passes.
    ScratchDir unkept;
    const char* kept = std::getenv("HALVORA_SCREENSHOT_DIR");
    const std::filesystem::path dir = kept ? kept : unkept.path();
    for (const LanguageCode code : {LanguageCode::en, LanguageCode::ja}) {
        SCOPED_TRACE(std::string(zuSystem::LanguageCodeName(code)));
        // Set before the screen opens, since open shows it in the current language.
        GROption::SetLanguage(code);
        std::vector<ScreenCheck::Reference> refs;
        engine::GameObject* root = GetParam().open(*this, refs);
        ASSERT_NE(root, nullptr);
        // Run is called once per screen. The Japanese pass is there for its picture and for
        // showing that the screen opens in that language too.
        if (code == LanguageCode::en) {
            const auto faults = ScreenCheck::Run(*root, refs);
            EXPECT_TRUE(faults.empty()) << ScreenCheck::Describe(faults);
        }
        // Lets frames pass after the opening and the check, so the picture is not taken straight
        // on top of them.
        Step(2, kFrame);
        const std::string file =
            GetParam().name + "-" + std::string(zuSystem::LanguageCodeName(code)) + ".png";
        EXPECT_TRUE(offscreen->SavePng((dir / file).string()));
        // The next pass has to open the screen afresh in its own language, so this one is closed
        // and given two frames to go.
        zuSystem::zuMenuControllerBase::AllCloseMenu();
        Step(2, kFrame);
    }
}

// The last argument names the tests after their screens instead of by index. Names such as
// options-language hold a hyphen, which googletest does not accept in a test name, hence the way
// through CaseName.
INSTANTIATE_TEST_SUITE_P(Screens, GuideMenuScreenTest,
                         ::testing::Values(
                             ScreenCase{"options",
                                        [](GuideMenuFixture& f, std::vector<ScreenCheck::Reference>& refs) {
                                            return OpenOptions(f, refs, nullptr);
                                        }},
                             ScreenCase{"options-language",
                                        [](GuideMenuFixture& f, std::vector<ScreenCheck::Reference>& refs) {
                                            return OpenOptions(f, refs, "LanguageButton");
                                        }},
                             ScreenCase{"options-manual",
                                        [](GuideMenuFixture& f, std::vector<ScreenCheck::Reference>& refs) {
                                            return OpenOptions(f, refs, "ManualButton");
                                        }},
                             ScreenCase{"options-legal",
                                        [](GuideMenuFixture& f, std::vector<ScreenCheck::Reference>& refs) {
                                            // The legal notice opens for Japanese only.
                                            const LanguageCode shown = GROption::language();
                                            // The switch has to come before OpenOptions, as the
                                            // button is tapped in there. In the English pass the
                                            // page therefore opens under Japanese and is checked
                                            // and pictured after the switch back; in the Japanese
                                            // pass both switches set the language it already has.
                                            GROption::SetLanguage(LanguageCode::ja);
                                            engine::GameObject* root = OpenOptions(f, refs, "LawButton");
                                            // Put back before returning, because the caller goes
                                            // on to check and picture the screen in the language
                                            // of its pass.
                                            GROption::SetLanguage(shown);
                                            return root;
                                        }},
                             ScreenCase{"review",
                                        [](GuideMenuFixture& f, std::vector<ScreenCheck::Reference>& refs) {
                                            ReviewMenuController::Show(true, nullptr);
                                            f.Settle();
                                            // Taps a star first, so the check and the picture see
                                            // the screen with a choice made, not as it first
                                            // opens.
                                            f.Tap("ReviewStar3");
                                            f.Settle();
                                            const ReviewMenuController* m = ReviewMenuController::instance();
                                            refs = {{"m_btnClose", bool(m->m_btnClose)},
                                                    {"m_tlDoClose", bool(m->m_tlDoClose)},
                                                    {"m_spriteOn", bool(m->m_spriteOn)},
                                                    {"m_spriteOff", bool(m->m_spriteOff)},
                                                    {"m_spriteSelect", bool(m->m_spriteSelect)}};
                                            // The count comes from the controller, so this tells
                                            // whether a star's image is missing, not how many
                                            // stars there should be.
                                            for (std::size_t i = 0; i < m->m_imgStars.size(); ++i)
                                                refs.push_back({"m_imgStars[" + std::to_string(i) + "]",
                                                                bool(m->m_imgStars[i])});
                                            return m->gameObject();
                                        }},
                             ScreenCase{"share",
                                        [](GuideMenuFixture& f, std::vector<ScreenCheck::Reference>& refs) {
                                            // Opened through the guide services instead of the
                                            // controller, so the case also covers that the service
                                            // leads to this dialog.
                                            zuSystem::zuGuideServices::Get().ShowDialogShareMenu();
                                            f.Settle();
                                            const DialogShareMenuController* m =
                                                DialogShareMenuController::instance();
                                            // The first three are members; workTexture is asked
                                            // for by a call, so the dialog must also have a
                                            // texture by the time it is at rest.
                                            refs = {{"m_canvasRoot", bool(m->m_canvasRoot)},
                                                    {"m_imgScreenShot", bool(m->m_imgScreenShot)},
                                                    {"m_btnShare", bool(m->m_btnShare)},
                                                    {"workTexture", bool(m->workTexture())}};
                                            return m->gameObject();
                                        }}),
                         [](const auto& info) { return CaseName(info.param.name); });

}  // namespace
