// The captain command menu and the crew menu as a player sees them, over a game in progress: each
// passes the screen check in all nine languages, opened afresh in each. With HALVORA_SCREENSHOT_DIR
// set they are kept there as menu-command-<language>.png and menu-crew-<language>.png (the crew
// menu also scrolled to its last steps, menu-crew-steps-<language>.png, and of a new member,
// menu-crew-locked-en.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "MainTabFixture.h"
#include "ScratchDir.h"
#include "engine/render/SdlRenderer.h"
#include "framework/LanguageCode.h"
#include "rules/GRCaptain.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GROption.h"
#include "ui/kit/ScreenCheck.h"
#include "ui/menus/CaptainCommandMenuController.h"
#include "ui/menus/CrewMenuController.h"

namespace {

using zuGame::kit::ScreenCheck;
using zuSystem::LanguageCode;
using CommandMenu = zuGame::CaptainCommandMenuController;
using CrewMenu = zuGame::CrewMenuController;

// CheckInEveryLanguage goes through these in order and does not restore the language, so zh_tw is
// still set when it returns.
constexpr LanguageCode kLanguages[] = {LanguageCode::ja, LanguageCode::en,    LanguageCode::fr,
                                       LanguageCode::it, LanguageCode::es,    LanguageCode::de,
                                       LanguageCode::ko, LanguageCode::zh_cn, LanguageCode::zh_tw};

// Each test calls StartFarAlong once, opens its menu by a tap as a player would, and then shows it
// again through Show for every language. The list of references is built once from the live menu
// and reused for each later check of it.
class DetailMenuScreenTest : public MainTabFixture {
protected:
    void SetUp() override {
        MainTabFixture::SetUp();
        // Created here but handed to the engine in StartFarAlong, once the game has started.
        renderer = engine::SdlRenderer::CreateOffscreen(750, 1334);
        const char* kept = std::getenv("HALVORA_SCREENSHOT_DIR");
        // Without the environment variable the pictures go to the scratch directory, so the saving
        // code runs either way.
        dir = kept ? kept : pictures.path();
    }
    // A member far along: every step unlocked, bonds raised; the mineral-drop command learned.
    void StartFarAlong() {
        Start([] {
            zuGame::GRInventory::SetMineral(1e30);
            zuGame::GRCaptain::CaptainLevelUp(199);
            zuGame::GRCaptain::CaptainCommandLevellUp(zuGame::CaptainCommandDef::CaptainCmd_MineralDrop, 4);
            const zuGame::CrewNameDef first = zuGame::GRCrew::BuildCrew();
            // The second member's record is left as built; the crew test shows it at the end as
            // the one with locked steps.
            zuGame::GRCrew::BuildCrew();
            zuGame::CrewDataAccessor* record = zuGame::GRCrew::GetCrewData(first);
            record->level = 9500;
            // Index of the last of the fifteen steps, so all of them are open.
            record->unlockSkillIndex = 14;
            record->memory = 12;
            zuGame::GRInventory::SetMineral(1e6);
        });
        ASSERT_NE(renderer, nullptr);
        // The plain pointer is taken before the move, since `renderer` is null afterwards. The
        // engine then owns the renderer, and `offscreen` may be used just as long as the engine
        // keeps it.
        offscreen = renderer.get();
        engine->SetRenderer(std::move(renderer));
        // Only the last frame of each stretch is rendered, the one a picture is kept from.
        engine->SetRenderEveryFrame(false);
    }
    // Frames run first so that the picture holds the menu's present state; a file that cannot be
    // written fails the test.
    void Keep(const std::string& file) {
        RunFrames(2);
        EXPECT_TRUE(offscreen->SavePng((dir / file).string()));
    }
    // Shown afresh in each language, so texts set once at showing are in that language too.
    template <class Show>
    void CheckInEveryLanguage(const char* picture, engine::GameObject& root,
                              const std::vector<ScreenCheck::Reference>& references, Show show) {
        for (const LanguageCode code : kLanguages) {
            SCOPED_TRACE(std::string(zuSystem::LanguageCodeName(code)));
            // Set before show(), because texts filled in once at showing would otherwise stay in
            // the previous language.
            zuGame::GROption::SetLanguage(code);
            show();
            // Gives the showing time to play before positions and sizes are checked.
            RunSeconds(0.5f);
            const auto faults = ScreenCheck::Run(root, references);
            EXPECT_TRUE(faults.empty()) << ScreenCheck::Describe(faults);
            // All nine languages are checked, but a picture is kept for English and Japanese
            // alone.
            if (code == LanguageCode::en || code == LanguageCode::ja)
                Keep(std::string("menu-") + picture + "-" + std::string(zuSystem::LanguageCodeName(code)) +
                     ".png");
        }
    }

    std::unique_ptr<engine::SdlRenderer> renderer;
    // Not an owner: it serves Keep after the engine has taken the renderer.
    engine::SdlRenderer* offscreen = nullptr;
    ScratchDir pictures;
    std::filesystem::path dir;
};

TEST_F(DetailMenuScreenTest, TheCommandMenuPassesTheCheckInEveryLanguage) {
    StartFarAlong();
    Open("FooterCaptain");
    Tap("CaptainCommandBarItem_1");
    ASSERT_TRUE(CommandMenu::IsShow());
    const CommandMenu& m = *CommandMenu::instance();
    // Each entry pairs a field's name with whether it is set, so a failed check can say which one
    // is missing. Both the next-level and the maximum panel are listed, as the fields must be
    // bound whichever of them is on show.
    const std::vector<ScreenCheck::Reference> references = {
        {"m_commandInfo.tlCommandInfo", bool(m.m_commandInfo.tlCommandInfo)},
        {"m_commandInfo.tlEffectTimeValue", bool(m.m_commandInfo.tlEffectTimeValue)},
        {"m_commandInfo.tlCoolDownValue", bool(m.m_commandInfo.tlCoolDownValue)},
        {"m_commandInfo.tlCostValue", bool(m.m_commandInfo.tlCostValue)},
        {"m_commandNextInfo.tlCommandInfo", bool(m.m_commandNextInfo.tlCommandInfo)},
        {"m_commandNextInfo.tlEffectTimeValue", bool(m.m_commandNextInfo.tlEffectTimeValue)},
        {"m_commandNextInfo.tlCoolDownValue", bool(m.m_commandNextInfo.tlCoolDownValue)},
        {"m_commandNextInfo.tlCostValue", bool(m.m_commandNextInfo.tlCostValue)},
        {"m_tlommandName", bool(m.m_tlommandName)},
        {"m_tlLevelValue", bool(m.m_tlLevelValue)},
        {"m_commandIcon", bool(m.m_commandIcon)},
        {"m_canvasNextLevel", bool(m.m_canvasNextLevel)},
        {"m_canvasMaxLevel", bool(m.m_canvasMaxLevel)},
        {"m_tfShowScaleAnimation", bool(m.m_tfShowScaleAnimation)}};
    // The longest names and effects: the blaster's, with the next level; the mineral drop's.
    CheckInEveryLanguage("command", *m.gameObject(), references, [] {
        CommandMenu::Show(zuGame::CaptainCommandDef::CaptainCmd_BlasterSafetyRelease);
    });
    // Runs in the last language of the list, still set from the loop above.
    CommandMenu::Show(zuGame::CaptainCommandDef::CaptainCmd_MineralDrop);
    RunSeconds(0.5f);
    EXPECT_TRUE(ScreenCheck::Run(*m.gameObject(), references).empty());
    // At its maximum level: the maximum panel in place of the next level.
    zuGame::GROption::SetLanguage(LanguageCode::en);
    CommandMenu::Show(zuGame::CaptainCommandDef::CaptainCmd_FTL);
    RunSeconds(0.5f);
    const auto faults = ScreenCheck::Run(*m.gameObject(), references);
    EXPECT_TRUE(faults.empty()) << ScreenCheck::Describe(faults);
    Keep("menu-command-max-en.png");
}

TEST_F(DetailMenuScreenTest, TheCrewMenuPassesTheCheckInEveryLanguageAndItsStepsScroll) {
    StartFarAlong();
    Open("FooterCrew");
    const zuGame::CrewNameDef first = zuGame::GRCrew::joinedCrewList().front();
    auto* page = engine::FindObjectOfType<zuGame::UITabMainCrew>();
    ASSERT_NE(page, nullptr);
    Tap(zuGame::GamedataManager::GDCrew()->GetData(first)->name);
    ASSERT_TRUE(CrewMenu::IsShow());
    const CrewMenu& m = *CrewMenu::instance();
    const auto& i = m.m_crewInfo;
    // For the lists the number of entries counts as well: two colours, three attack type icons,
    // fifteen step rows. The size of m_colorSelects is tested before its elements, so && keeps a
    // short list from being indexed.
    const std::vector<ScreenCheck::Reference> references = {
        {"textCrewName", bool(i.textCrewName)},
        {"textCrewSubName", bool(i.textCrewSubName)},
        {"textCrewLevelValue", bool(i.textCrewLevelValue)},
        {"textCrewDPSValue", bool(i.textCrewDPSValue)},
        {"textBase", bool(i.textBase)},
        {"textSkill", bool(i.textSkill)},
        {"textModule", bool(i.textModule)},
        {"textHyperCore", bool(i.textHyperCore)},
        {"textMemory", bool(i.textMemory)},
        {"crewIcon", bool(i.crewIcon)},
        {"imageCrewAttackType", bool(i.imageCrewAttackType)},
        {"m_barItemPrefab", bool(m.m_barItemPrefab)},
        {"m_content", bool(m.m_content)},
        {"m_colorParent", bool(m.m_colorParent)},
        {"m_colorCursor", bool(m.m_colorCursor)},
        {"m_colorSelects", m.m_colorSelects.size() == 2 && m.m_colorSelects[0] && m.m_colorSelects[1]},
        {"m_iconAttackType", m.m_iconAttackType.size() == 3},
        {"m_barItems", m.barItems().size() == 15}};
    // Show takes the crew page along with the member, so `page` must be found before the loop
    // starts.
    CheckInEveryLanguage("crew", *m.gameObject(), references, [&] { CrewMenu::Show(first, page); });

    // The last steps, scrolled to, also fit.
    for (const LanguageCode code : {LanguageCode::en, LanguageCode::ja}) {
        zuGame::GROption::SetLanguage(code);
        // Shown anew in each language, so the drag starts from the top of the list both times.
        CrewMenu::Show(first, page);
        RunSeconds(0.5f);
        // Rows further down come into view by this drag, and the check is repeated on them because
        // the earlier runs saw the list at its top.
        Drag("StepList", 1600);
        const auto faults = ScreenCheck::Run(*m.gameObject(), references);
        EXPECT_TRUE(faults.empty()) << ScreenCheck::Describe(faults);
        Keep("menu-crew-steps-" + std::string(zuSystem::LanguageCodeName(code)) + ".png");
    }
    // A member new to the crew: every step locked.
    zuGame::GROption::SetLanguage(LanguageCode::en);
    // The second member was built without edits to its record, so its steps are drawn in their
    // locked colours and the check covers that state too.
    CrewMenu::Show(zuGame::GRCrew::joinedCrewList().at(1), page);
    RunSeconds(0.5f);
    EXPECT_TRUE(ScreenCheck::Run(*m.gameObject(), references).empty());
    Keep("menu-crew-locked-en.png");
}

}  // namespace
