// The debug overlay of debug builds, played through the real input path: its boot button, its
// levels, the wallet, module, language and save data commands, its flags and values, its toggle,
// sliders and keyboard navigation, the clock panel and the profiler overlay it shows, the daily
// presents' times, and where it lies among the game's menus. With HALVORA_SCREENSHOT_DIR set, the
// menu and the profiler are kept there as debug-<screen>-<language>.png.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "data/CaptainModuleCategoryDef.h"
#include "data/CaptainModuleNameDef.h"
#include "debug/zuDebugGameTime.h"
#include "debug/zuDebugMenu.h"
#include "debug/zuDebugProfiler.h"
#include "debug/zuDebugSlider.h"
#include "engine/core/Time.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/zuGameTime.h"
#include "framework/zuMenuControllerBase.h"
#include "framework/zuTextDatabaseManager.h"
#include "game/MainTabFixture.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRDailyBonus.h"
#include "rules/GRInventory.h"
#include "ui/kit/ScreenCheck.h"
#include "ui/menus/DialogHelper.h"
#include "ui/menus/DialogMenuController.h"

namespace {
using zuDebug::zuDebugMenu;
using zuGame::GRInventory;
using zuSystem::LanguageCode;

// Each test starts the whole game through the base fixture and puts the overlay on it. Most steps
// are taps and keys found by object name, while expectations are read from the game's own state
// (wallet, language, clock) and from the overlay's members, so a button that is drawn but not
// wired up fails here.
class DebugMenuTest : public MainTabFixture {
protected:
    void TearDown() override {
        renderer = nullptr;
        MainTabFixture::TearDown();
    }
    // The overlay is installed on a game that already runs, so Start has to come first. The two
    // frames let the new objects settle before a test taps them. The overlay is still closed on
    // return.
    zuDebugMenu* StartWithMenu() {
        Start();
        zuDebugMenu* menu = zuDebug::InstallDebugMenu();
        RunFrames(2);
        return menu;
    }
    // A press is handled by the frame that follows it, so each call is one whole step and two
    // calls in a row move the selection twice.
    void Key(engine::KeyCode key) {
        engine->pointerInput().KeyDown(key);
        RunFrames(1);
    }
    // Null both without an event system and with nothing selected; callers that go on to use the
    // result have to check it.
    static engine::Selectable* Selected() {
        auto* events = engine::EventSystem::current();
        return events ? events->currentSelected() : nullptr;
    }
    // Gives the name a test looks for, whatever the kind of control: for a slider the selected
    // object is "Track" and its parent's name, such as "DebugShopRank", is returned. Empty means
    // nothing is selected.
    static std::string SelectedName() {
        engine::Selectable* selected = Selected();
        if (!selected) return "";
        // A slider's control sits on its track, inside the named control.
        engine::GameObject* go = selected->gameObject();
        return go->name() == "Track" ? go->transform()->parent()->gameObject()->name() : go->name();
    }
    // Read from the text database, not from the overlay, so it shows that a language command
    // reached the game.
    static LanguageCode Language() { return zuSystem::zuTextDatabaseManager::Instance()->languageCode; }

    std::unique_ptr<engine::SdlRenderer> renderer;
};

TEST_F(DebugMenuTest, OpensFromItsBootButtonAndItsWalletButtonsChangeTheWallet) {
    zuDebugMenu* menu = StartWithMenu();
    ASSERT_NE(menu, nullptr);
    // Fresh: closed, nothing chosen.
    EXPECT_FALSE(menu->isOpen());
    // -1 stands for no rank chosen, because 0 is a rank the slider can give.
    EXPECT_EQ(menu->shopRank(), -1);
    EXPECT_FALSE(menu->showProfiler());

    Tap(zuDebugMenu::kBootButton);
    // An assertion that ends the test: the taps after it look for controls that can only be
    // reached in the open menu.
    ASSERT_TRUE(menu->isOpen());
    EXPECT_FALSE(Find(zuDebugMenu::kBootButton)->activeSelf());
    Tap("DebugWallet");
    // The level counts the open layers: 0 closed, 1 the main level, 2 a level opened from it.
    EXPECT_EQ(menu->m_menuLevel, 2);
    // A covered level is only switched off. Find still returns its objects, so the test reads
    // activeSelf instead of expecting null.
    EXPECT_FALSE(Find("DebugModules")->activeSelf());

    // The game may start with minerals, so the first steps are measured against this amount:
    // adding 1000 and taking 10 gives minerals + 990. Reset and Max set the amount outright and
    // need no baseline.
    const double minerals = GRInventory::mineral();
    Tap("DebugMineralAdd1000");
    EXPECT_DOUBLE_EQ(GRInventory::mineral(), minerals + 1000);
    Tap("DebugMineralSub10");
    EXPECT_DOUBLE_EQ(GRInventory::mineral(), minerals + 990);
    Tap("DebugMineralReset");
    EXPECT_DOUBLE_EQ(GRInventory::mineral(), 0);
    Tap("DebugMineralMax");
    // The largest finite float, written as the double it widens to. The wallet holds a double, so
    // this is far below its own limit.
    EXPECT_DOUBLE_EQ(GRInventory::mineral(), 3.4028234663852886e38);
    Tap("DebugBatteryAdd100");
    EXPECT_GE(GRInventory::battery(), 100);

    // Back to the main level: the wallet's controls are gone, the main level's are back.
    Tap(zuDebugMenu::kBackButton);
    EXPECT_EQ(menu->m_menuLevel, 1);
    // Leaving a level destroys its controls, so here Find gives null, unlike the main level's
    // controls, which were only hidden and are switched on again.
    EXPECT_EQ(Find("DebugMineralAdd1000"), nullptr);
    EXPECT_TRUE(Find("DebugModules")->activeSelf());
    // And from there the overlay closes.
    Tap(zuDebugMenu::kBackButton);
    EXPECT_FALSE(menu->isOpen());
    EXPECT_EQ(menu->m_menuLevel, 0);
    EXPECT_TRUE(Find(zuDebugMenu::kBootButton)->activeSelf());
    // Open again: the main level as it was.
    Tap(zuDebugMenu::kBootButton);
    // Closing and opening again must lead back to level 1, not stack a second main level on the
    // first.
    EXPECT_EQ(menu->m_menuLevel, 1);
    EXPECT_TRUE(Find("DebugWallet")->activeSelf());
}

TEST_F(DebugMenuTest, MaxOfTheWholeAmountsSetsSkillPointsAndAddsMemories) {
    zuDebugMenu* menu = StartWithMenu();
    const int memories = GRInventory::memory();
    // Two rounds tell adding from setting, which one round on an empty wallet could not. Memories
    // grow by 9999 a call, 2 x 9999 = 19998 over the start, while skill points are set to 9999
    // both times.
    for (int i = 0; i < 2; ++i) {
        menu->InventoryAddMax(zuDebugMenu::Memory);
        menu->InventoryAddMax(zuDebugMenu::SkillPoint);
    }
    EXPECT_EQ(GRInventory::memory(), memories + 19998);
    EXPECT_EQ(GRInventory::skillPoint(), 9999);
}

TEST_F(DebugMenuTest, KeysMoveTheSelectionAndReturnSwitchesTheLanguage) {
    zuDebugMenu* menu = StartWithMenu();
    Tap(zuDebugMenu::kBootButton);
    // The first control takes the keyboard; Down and Up follow the links.
    EXPECT_EQ(SelectedName(), "DebugWallet");
    Key(engine::KeyCode::DownArrow);
    EXPECT_EQ(SelectedName(), "DebugModules");
    Key(engine::KeyCode::UpArrow);
    EXPECT_EQ(SelectedName(), "DebugWallet");
    // Up from the first control stays there.
    Key(engine::KeyCode::UpArrow);
    EXPECT_EQ(SelectedName(), "DebugWallet");
    // Two steps from DebugWallet: the first lands on DebugModules, the second on DebugLanguage.
    Key(engine::KeyCode::DownArrow);
    Key(engine::KeyCode::DownArrow);
    EXPECT_EQ(SelectedName(), "DebugLanguage");
    EXPECT_TRUE(Find("DebugLanguage")->transform()->Find("Highlight")->gameObject()->activeSelf());
    Key(engine::KeyCode::Return);
    EXPECT_EQ(menu->m_menuLevel, 2);
    // Opening a level moves the selection to its first control, so the keyboard never stays on a
    // control that has just been hidden.
    EXPECT_EQ(SelectedName(), "DebugLanguageJa");
    Key(engine::KeyCode::Return);
    EXPECT_EQ(Language(), LanguageCode::ja);
    // The level stays open after a choice, with the selection where it was: two steps down from
    // Japanese reach French.
    Key(engine::KeyCode::DownArrow);
    Key(engine::KeyCode::DownArrow);
    Key(engine::KeyCode::Return);
    EXPECT_EQ(Language(), LanguageCode::fr);
    // And by a tap.
    Tap("DebugLanguageEn");
    EXPECT_EQ(Language(), LanguageCode::en);
}

TEST_F(DebugMenuTest, TheProfilerToggleShowsOneOverlayAndTheSlidersStoreTheirValues) {
    zuDebugMenu* menu = StartWithMenu();
    Tap(zuDebugMenu::kBootButton);
    Tap("DebugProfilerToggle");
    EXPECT_TRUE(menu->showProfiler());
    ASSERT_TRUE(menu->m_profiler);
    // Kept to compare identity later: hiding must leave this object alive, and showing again must
    // bring back the same one.
    engine::GameObject* overlay = menu->m_profiler.get();
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(Find("DebugProfilerToggle")->GetComponent<engine::Toggle>()->isOn());
    Tap("DebugProfilerToggle");
    EXPECT_FALSE(menu->showProfiler());
    EXPECT_FALSE(overlay->activeSelf());
    // The command is called directly and twice, because a tap would flip the toggle back. The
    // second call finds the overlay already shown and must not build another.
    menu->OnShowProfiler(true);
    menu->OnShowProfiler(true);
    EXPECT_EQ(menu->m_profiler.get(), overlay);
    EXPECT_TRUE(overlay->activeSelf());

    // The shop rank slider: right steps a whole number from -1.
    while (SelectedName() != "DebugShopRank" && !SelectedName().empty()) Key(engine::KeyCode::DownArrow);
    ASSERT_EQ(SelectedName(), "DebugShopRank");
    // Two steps of one from the fresh -1: first 0, then 1.
    Key(engine::KeyCode::RightArrow);
    Key(engine::KeyCode::RightArrow);
    EXPECT_EQ(menu->shopRank(), 1);
    // The enemy scale slider: a finger at its right end gives its top value.
    engine::GameObject* track = Find("DebugEnemyScale")->transform()->Find("Track")->gameObject();
    const engine::Rect r = track->GetComponent<engine::RectTransform>()->screenRect();
    // One unit inside the right edge, so that the point still lies on the track. Even so, the
    // slider has to give exactly its top value, not one slightly below it.
    engine->pointerInput().Tap({r.x + r.width - 1, r.y + r.height / 2});
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(menu->enemyScale(), 2.0f);
    EXPECT_EQ(Find("DebugEnemyScale")
                  ->transform()
                  ->Find("ValueText")
                  ->gameObject()
                  ->GetComponent<zuSystem::zuGlyphTextPanel>()
                  ->text(),
              "2.00");
}

TEST_F(DebugMenuTest, SlidersReportTheirStepsAsTheirValues) {
    zuDebugMenu* menu = StartWithMenu();
    Tap(zuDebugMenu::kBootButton);
    // -1 lies outside both sliders' ranges, so a callback that is never called cannot pass for a
    // reported value.
    float reported = -1;
    zuDebug::zuDebugSlider* floats = menu->AddSlider(
        "F", 0, 2, 0.5f, [&](float v) { reported = v; }, "FloatSlider");
    zuDebug::zuDebugSlider* whole = menu->AddIntSlider(
        "I", 1, 10, 1, [&](float v) { reported = v; }, "IntSlider");
    RunFrames(2);
    // A float slider runs on whole positions from 0 to 20 and not on the value itself. In the
    // range 0 to 2 a position is worth 0.1, so 0.5 sits at 5 and position 20 reports 2.0.
    EXPECT_FLOAT_EQ(floats->slider()->value(), 5);
    EXPECT_EQ(floats->m_valueText->text(), "0.50");
    floats->slider()->SetValue(20);
    EXPECT_FLOAT_EQ(reported, 2.0f);
    EXPECT_EQ(floats->m_valueText->text(), "2.00");
    // A whole number slider needs no such conversion: position 7 is the value 7, and its text has
    // no decimals.
    whole->slider()->SetValue(7);
    EXPECT_FLOAT_EQ(reported, 7.0f);
    EXPECT_EQ(whole->m_valueText->text(), "7");
}

TEST_F(DebugMenuTest, PoppingTheMainLevelDestroysNothing) {
    zuDebugMenu* menu = StartWithMenu();
    Tap(zuDebugMenu::kBootButton);
    ASSERT_EQ(menu->m_menuLevel, 1);
    // Called directly, without the back button, to see the pop alone. A level above the main one
    // would lose its controls here, but the main level's must survive, since opening again only
    // shows them.
    menu->PopMenu();
    EXPECT_EQ(menu->m_menuLevel, 0);
    EXPECT_NE(Find("DebugWallet"), nullptr);
    // A pop with nothing open leaves the level at 0 and does not take it below.
    menu->PopMenu();
    EXPECT_EQ(menu->m_menuLevel, 0);
    // With no level open, an added object belongs to none.
    menu->AddMenuObject(Find("DebugWallet"));
    // One entry is left after both pops, and the object added at level 0 has not brought in a
    // second.
    EXPECT_EQ(menu->m_contentsList.size(), 1u);
}

TEST_F(DebugMenuTest, TheSaveButtonWritesTheWalletToTheSaveFile) {
    StartWithMenu();
    Tap(zuDebugMenu::kBootButton);
    Tap("DebugWallet");
    // Starting from zero makes the expected amount 1000 + 100 = 1100, whatever the game began
    // with.
    Tap("DebugMineralReset");
    Tap("DebugMineralAdd1000");
    Tap("DebugMineralAdd100");
    // The save data button belongs to the main level, which is hidden while the wallet is open.
    Tap(zuDebugMenu::kBackButton);
    Tap("DebugSaveData");
    Tap("DebugSave");
    // Loads the state back from the file, so the amount checked below is the one written and not
    // the one still in memory.
    ReadSave();
    EXPECT_DOUBLE_EQ(GRInventory::mineral(), 1100);
}

TEST_F(DebugMenuTest, TheProfilerShowsFiniteFiguresAlsoWhileTheGameIsPaused) {
    zuDebugMenu* menu = StartWithMenu();
    menu->OnShowProfiler(true);
    // The figures are measured over frames, so some have to pass before they can be checked.
    RunFrames(3);
    auto* profiler = menu->m_profiler->GetComponent<zuGame::zuDebugProfiler>();
    ASSERT_NE(profiler, nullptr);
    // Run once with the game going and once with it paused, as the same bounds must hold in both.
    auto check = [&] {
        EXPECT_TRUE(std::isfinite(profiler->m_fps));
        EXPECT_GT(profiler->m_fps, 0);
        // The heap's figures are the allocator's: a sanitizer's own allocator reports none.
        EXPECT_GE(profiler->m_AllocMem, 0);
        // A peak can never lie below the current figure, so it has to be raised in the same update
        // that reads a new high. The same holds for the resident memory.
        EXPECT_GE(profiler->m_peakAlloc, profiler->m_AllocMem);
        EXPECT_GT(profiler->m_resident, 0);
        EXPECT_GE(profiler->m_peakResident, profiler->m_resident);
        for (const auto* label : {profiler->fpsText.get(), profiler->memoryText.get(),
                                  profiler->residentText.get(), profiler->heapText.get()}) {
            // Inside the lambda a failed assertion only leaves the lambda. It is needed because
            // the next lines read through the pointer.
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text().find("inf"), std::string::npos) << label->text();
            EXPECT_EQ(label->text().find("nan"), std::string::npos) << label->text();
        }
    };
    check();
    EXPECT_EQ(profiler->fpsText->text(), " FPS : 30.0");
    // With the scale at 0 the scaled frame time is 0 as well, and a rate divided from it would be
    // infinite. The figure must therefore come from time that runs on during a pause.
    engine::Time::SetTimeScale(0);
    RunFrames(2);
    check();
    // The time scale is shared by the whole process, so it is put back before anything else relies
    // on running time.
    engine::Time::SetTimeScale(1);
    // Megabytes of 1024 x 1024 bytes: 104857600 / 1048576 = 100, written without decimals.
    EXPECT_EQ(zuGame::zuDebugProfiler::Megabytes(104857600), "100");
}

TEST_F(DebugMenuTest, MenuAndProfilerPassTheScreenCheck) {
    auto made = engine::SdlRenderer::CreateOffscreen(750, 1334);
    ASSERT_NE(made, nullptr);
    // Taken before the move below, which hands the renderer to the engine and leaves `made` empty.
    // The engine keeps it alive while the pictures are taken.
    engine::SdlRenderer* offscreen = made.get();
    zuDebugMenu* menu = StartWithMenu();
    engine->SetRenderer(std::move(made));
    RunSeconds(0.3f);
    const std::filesystem::path dir = PictureFolder(scratch.path());
    KeepPictures(*offscreen, dir, "debug-closed", 1);
    Tap(zuDebugMenu::kBootButton);
    Tap("DebugProfilerToggle");
    RunSeconds(0.3f);
    // Checked with the menu open and the profiler switched on, when the most is on the screen.
    const auto faults = zuGame::kit::ScreenCheck::Run(*menu->gameObject());
    EXPECT_TRUE(faults.empty()) << zuGame::kit::ScreenCheck::Describe(faults);
    KeepPictures(*offscreen, dir, "debug-menu", 1);
    Tap("DebugWallet");
    RunSeconds(0.3f);
    KeepPictures(*offscreen, dir, "debug-wallet", 1);
    // Two levels are open, so it takes two steps back to close the menu. The profiler stays and is
    // then pictured alone.
    Tap(zuDebugMenu::kBackButton);
    Tap(zuDebugMenu::kBackButton);
    RunSeconds(0.3f);
    KeepPictures(*offscreen, dir, "debug-profiler", 1);
}

// A flag of the overlay: its command (or property) and its read accessor.
struct FlagCase {
    // Used only in failure messages, where the loops would otherwise not tell which flag failed.
    const char* name;
    // Holds a member function or a lambda. Lambdas are used where reading and writing share one
    // name, as with autoPlay, because the address of an overloaded name is ambiguous here.
    std::function<void(zuDebugMenu&, bool)> set;
    std::function<bool(const zuDebugMenu&)> get;
};

TEST_F(DebugMenuTest, AFreshOverlayHasNothingChosenAndEachCommandStoresItsFlag) {
    zuDebugMenu* menu = StartWithMenu();
    const std::vector<FlagCase> flags = {
        {"autoPlay", [](zuDebugMenu& m, bool v) { m.autoPlay(v); },
         [](const zuDebugMenu& m) { return m.autoPlay(); }},
        {"ignoreUnlockCaptainSkillLevel", &zuDebugMenu::OnIgnoreUnlockCaptainSkillLevel,
         &zuDebugMenu::ignoreUnlockCaptainSkillLevel},
        {"ignoreCaptainLevelMineral", &zuDebugMenu::OnIgnoreCaptainLevelMineral,
         &zuDebugMenu::ignoreCaptainLevelMineral},
        {"ignoreCrewLevelMineral", &zuDebugMenu::OnIgnoreCrewLevelMineral,
         &zuDebugMenu::ignoreCrewLevelMineral},
        {"ignoreBuildHyperCoreCircuit", &zuDebugMenu::OnIgnoreBuildHyperCoreCircuit,
         &zuDebugMenu::ignoreBuildHyperCoreCircuit},
        {"ignoreEnergy", &zuDebugMenu::OnIgnoreEnergy, &zuDebugMenu::ignoreEnergy},
        {"ignoreDamage", &zuDebugMenu::OnIgnoreDamage, &zuDebugMenu::ignoreDamage},
        {"ignoreSpot", &zuDebugMenu::OnIgnoreSpot, &zuDebugMenu::ignoreSpot},
        {"ignoreUFO", &zuDebugMenu::OnIgnoreUFO, &zuDebugMenu::ignoreUFO},
        {"debugKill", &zuDebugMenu::OnDebugKill, &zuDebugMenu::debugKill},
        {"forceCritical", &zuDebugMenu::OnForceCritical, &zuDebugMenu::forceCritical},
        {"forceCrewComboFever", &zuDebugMenu::OnCrewComboFever, &zuDebugMenu::forceCrewComboFever},
        {"forceMineorite", &zuDebugMenu::OnForceMineorite, &zuDebugMenu::forceMineorite},
        {"forceNetworkError", &zuDebugMenu::OnForceNetworkError, &zuDebugMenu::forceNetworkError},
        {"forceSkipVideo", [](zuDebugMenu& m, bool v) { m.forceSkipVideo(v); },
         [](const zuDebugMenu& m) { return m.forceSkipVideo(); }},
        {"showProfiler", &zuDebugMenu::OnShowProfiler, &zuDebugMenu::showProfiler},
        {"showGameTime", &zuDebugMenu::OnShowGameTime, [](const zuDebugMenu& m) { return m.showGameTime(); }},
        {"highSpeedLoginBonus", &zuDebugMenu::OnHighSpeedLoginBonus, &zuDebugMenu::highSpeedLoginBonus},
        {"highSpeedUFO", &zuDebugMenu::OnHighSpeedUFO, &zuDebugMenu::highSpeedUFO},
        {"crewComboAttackMissile", &zuDebugMenu::OnCrewComboAttackMissile,
         &zuDebugMenu::crewComboAttackMissile},
        {"crewComboAttackFunnel", &zuDebugMenu::OnCrewComboAttackFunnel, &zuDebugMenu::crewComboAttackFunnel},
        {"crewComboAttackBeam", &zuDebugMenu::OnCrewComboAttackBeam, &zuDebugMenu::crewComboAttackBeam},
        {"enableModuleBulletTrail", &zuDebugMenu::OnModuleBulletTrail, &zuDebugMenu::enableModuleBulletTrail},
        {"enableModuleBullet3Way", &zuDebugMenu::OnModuleBullet3Way, &zuDebugMenu::enableModuleBullet3Way},
    };
    for (const FlagCase& flag : flags) EXPECT_FALSE(flag.get(*menu)) << flag.name;
    EXPECT_FALSE(menu->drawTeamAttackFunnelDebug()) << "set by nothing";
    EXPECT_EQ(menu->shopRank(), -1);
    EXPECT_EQ(menu->ufoRewardType(), zuGame::UFOManager::RewardType::Unknown);
    // 0 means no choice: a stage then sends its own number of enemies.
    EXPECT_EQ(menu->enemyNum(), 0);
    EXPECT_EQ(menu->enemyNo(), 0);
    EXPECT_EQ(menu->crewComboLevel(), 0);
    EXPECT_EQ(menu->enemyScale(), 0);
    // Each command sets its own flag and no other.
    for (const FlagCase& flag : flags) {
        flag.set(*menu, true);
        for (const FlagCase& other : flags)
            EXPECT_EQ(other.get(*menu), &other == &flag) << flag.name << " set, " << other.name << " read";
        // Without this the flag would still be on in the next round and fail there as an
        // unexpected one.
        flag.set(*menu, false);
        EXPECT_FALSE(flag.get(*menu)) << flag.name;
    }
}

TEST_F(DebugMenuTest, ASliderCommandStoresTheWholePartForAnIntValueAndTheScaleAsItIs) {
    zuDebugMenu* menu = StartWithMenu();
    // The fraction is cut off towards zero, not rounded and not floored: 7.9 gives 7 and -2.5
    // gives -2.
    menu->EnemyNumChanged(7.9f);
    EXPECT_EQ(menu->enemyNum(), 7);
    menu->EnemyNoChanged(-2.5f);
    EXPECT_EQ(menu->enemyNo(), -2);
    menu->CrewComboLevel(3.0f);
    EXPECT_EQ(menu->crewComboLevel(), 3);
    // -0.5 becomes 0, which is a chosen rank, and not the -1 of no choice.
    menu->ShopRankChanged(-0.5f);
    EXPECT_EQ(menu->shopRank(), 0);
    // 1.99 is cut to 1, the number of MotherShipAttack; rounding would have given the next type.
    menu->UFORewardTypeChanged(1.99f);
    EXPECT_EQ(menu->ufoRewardType(), zuGame::UFOManager::RewardType::MotherShipAttack);
    menu->EnemyScaleChanged(1.25f);
    EXPECT_FLOAT_EQ(menu->enemyScale(), 1.25f);
    // Values no int holds are brought to its range first.
    EXPECT_EQ(zuDebugMenu::WholePart(std::numeric_limits<float>::quiet_NaN()), 0);
    // The largest float below 2 to the power 31, that is 2147483648 - 128. The largest int itself
    // has no float of its own and would round up to a value an int cannot hold, and that
    // conversion is undefined. The lower bound is a power of two and exact.
    EXPECT_EQ(zuDebugMenu::WholePart(1e20f), 2147483520);
    EXPECT_EQ(zuDebugMenu::WholePart(-1e20f), std::numeric_limits<int>::min());
}

TEST_F(DebugMenuTest, TheClockPanelShowsTheGameClockAndItsHideButtonTurnsTheFlagOff) {
    zuDebugMenu* menu = StartWithMenu();
    // The panel exists from the start and is merely hidden, so switching the flag only shows or
    // hides it.
    ASSERT_TRUE(menu->debugGameTimeMenu);
    EXPECT_FALSE(menu->debugGameTimeMenu->activeSelf());
    Tap(zuDebugMenu::kBootButton);
    Tap("DebugPlay");
    Tap("DebugGameTimeToggle");
    EXPECT_TRUE(menu->showGameTime());
    EXPECT_TRUE(menu->debugGameTimeMenu->activeSelf());
    // Back to the game: the panel stays, with the clock's texts.
    Tap(zuDebugMenu::kBackButton);
    Tap(zuDebugMenu::kBackButton);
    ASSERT_FALSE(menu->isOpen());
    // More than a second passes, so the panel has to follow the running clock and cannot pass with
    // the text of its first frame.
    RunSeconds(1.2f);
    auto* panel = menu->debugGameTimeMenu->GetComponent<zuDebug::zuDebugGameTime>();
    ASSERT_NE(panel, nullptr);
    // Guards the comparison below, in which two empty texts would be equal.
    EXPECT_FALSE(zuSystem::zuGameTime::GameTimeText().empty());
    EXPECT_EQ(panel->m_textGameTime->text(), zuSystem::zuGameTime::GameTimeText());
    EXPECT_EQ(panel->m_textGameBootTime->text(), zuSystem::zuGameTime::GameBootTimeText());
    EXPECT_EQ(panel->m_toggleUseNetwork->isOn(), zuSystem::zuGameTime::IsNetworkTime());
    // The toggle shows the clock's state and takes no tap.
    Tap("NetworkBox");
    EXPECT_EQ(panel->m_toggleUseNetwork->isOn(), zuSystem::zuGameTime::IsNetworkTime());
    Tap(zuDebugMenu::kGameTimeHideButton);
    EXPECT_FALSE(menu->showGameTime());
    EXPECT_FALSE(menu->debugGameTimeMenu->activeSelf());
    // The property's write shows it again.
    menu->showGameTime(true);
    EXPECT_TRUE(menu->debugGameTimeMenu->activeSelf());
}

TEST_F(DebugMenuTest, TheLoginBonusSwitchMovesBothPresentTimesToTheNextMidnightOfTheGameClock) {
    zuDebugMenu* menu = StartWithMenu();
    using zuGame::GRDailyBonus;
    // Five days ahead is later than any next midnight, so a time that was not moved cannot be
    // mistaken for one that was.
    const engine::DateTime far = zuSystem::zuGameTime::GameTime() + engine::TimeSpan::FromHours(24 * 5);
    GRDailyBonus::recieveLoginBonusTime(far);
    GRDailyBonus::recieveBatteryBonusTime(far);
    Tap(zuDebugMenu::kBootButton);
    Tap("DebugPlay");
    Tap("DebugLoginBonus");
    EXPECT_TRUE(menu->highSpeedLoginBonus());
    const engine::DateTime midnight = GRDailyBonus::MidnightAfter(zuSystem::zuGameTime::GameTime());
    EXPECT_EQ(GRDailyBonus::recieveLoginBonusTime(), midnight);
    EXPECT_EQ(GRDailyBonus::recieveBatteryBonusTime(), midnight);
    // None of the three parts can be negative, so a sum of 0 means each of them is 0.
    EXPECT_EQ(midnight.Hour() + midnight.Minute() + midnight.Second(), 0);
    EXPECT_LE(midnight - zuSystem::zuGameTime::GameTime(), engine::TimeSpan::FromHours(24));
    // Turned off, it leaves the times alone.
    GRDailyBonus::recieveLoginBonusTime(far);
    Tap("DebugLoginBonus");
    EXPECT_FALSE(menu->highSpeedLoginBonus());
    EXPECT_EQ(GRDailyBonus::recieveLoginBonusTime(), far);
}

TEST_F(DebugMenuTest, TheNamedModulesComeInTheTablesOrderAndEachButtonAddsItsModule) {
    zuDebugMenu* menu = StartWithMenu();
    using zuGame::CaptainModuleCategoryDef;
    using zuGame::CaptainModuleNameDef;
    const auto& named = zuDebugMenu::NamedModules();
    // The sum of the categories counted below: 14 + 12 + 15 + 15 + 15 = 71.
    ASSERT_EQ(named.size(), 71u);
    EXPECT_EQ(named.front().name, CaptainModuleNameDef::Blaster_001);
    // Indices start at 0, so the 14 blasters fill 0 to 13 and the first bullet stands at 14.
    EXPECT_EQ(named[13].name, CaptainModuleNameDef::Blaster_014);
    EXPECT_EQ(named[14].name, CaptainModuleNameDef::Bullet_001);
    EXPECT_EQ(named.back().name, CaptainModuleNameDef::Pouch_015);
    // Strictly rising numbers prove the order and also that no module is listed twice.
    for (std::size_t i = 1; i < named.size(); ++i)
        EXPECT_LT(static_cast<int>(named[i - 1].name), static_cast<int>(named[i].name)) << i;
    std::map<CaptainModuleCategoryDef, int> perCategory;
    for (const auto& module : named) {
        ++perCategory[module.category];
        for (const auto none : {CaptainModuleNameDef::Blaster_000, CaptainModuleNameDef::Bullet_000,
                                CaptainModuleNameDef::Head_000, CaptainModuleNameDef::Body_000,
                                CaptainModuleNameDef::Pouch_000})
            EXPECT_NE(module.name, none);
    }
    // Comparing whole maps also fails on a category that is not expected, which checking single
    // counts would miss.
    EXPECT_EQ(perCategory, (std::map<CaptainModuleCategoryDef, int>{{CaptainModuleCategoryDef::Blaster, 14},
                                                                    {CaptainModuleCategoryDef::Bullet, 12},
                                                                    {CaptainModuleCategoryDef::Head, 15},
                                                                    {CaptainModuleCategoryDef::Body, 15},
                                                                    {CaptainModuleCategoryDef::Pouch, 15}}));

    Tap(zuDebugMenu::kBootButton);
    Tap("DebugModules");
    Tap("DebugNamedHead");
    // Main level, modules, one category: the third layer.
    EXPECT_EQ(menu->m_menuLevel, 3);
    EXPECT_EQ(Find("DebugAddBlaster_001"), nullptr) << "only the chosen category";
    // The count before the tap is also the index of the new module, since it is added at the end
    // of its category. The assertion on the count has to pass before that index is read.
    const int heads = zuGame::GRCaptainModule::GetModuleNum(CaptainModuleCategoryDef::Head);
    Tap("DebugAddHead_007");
    ASSERT_EQ(zuGame::GRCaptainModule::GetModuleNum(CaptainModuleCategoryDef::Head), heads + 1);
    const auto added = zuGame::GRCaptainModule::GetModuleData(CaptainModuleCategoryDef::Head, heads);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->typeName, CaptainModuleNameDef::Head_007);
    // One level back: the named buttons are gone, the category buttons are back.
    Tap(zuDebugMenu::kBackButton);
    EXPECT_EQ(menu->m_menuLevel, 2);
    EXPECT_EQ(Find("DebugAddHead_007"), nullptr);
    EXPECT_TRUE(Find("DebugNamedHead")->activeSelf());

    // A name outside the table is refused.
    LogCapture log;
    const int all = zuGame::GRCaptainModule::GetAllModuleNum();
    // Called directly, as the table has no such name and so no button for it. The refusal adds
    // nothing to any category and logs exactly one error.
    menu->OnAddNamedModule(CaptainModuleNameDef::Blaster_000);
    EXPECT_EQ(zuGame::GRCaptainModule::GetAllModuleNum(), all);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

TEST_F(DebugMenuTest, FindObjectSeesActiveObjectsOnlyAndRebuildingTheNavigationChangesNothing) {
    zuDebugMenu* menu = StartWithMenu();
    EXPECT_NE(zuDebugMenu::FindObject<zuSystem::zuButton2>(zuDebugMenu::kBootButton), nullptr);
    // The same search succeeds once the menu is open, so the null comes from the object being
    // inactive and not from a wrong name.
    EXPECT_EQ(zuDebugMenu::FindObject<engine::RectTransform>("MenuMain"), nullptr) << "hidden while closed";
    EXPECT_EQ(zuDebugMenu::FindObject<engine::RectTransform>("NoSuchObject"), nullptr);
    EXPECT_EQ(zuDebugMenu::FindObject<engine::Toggle>(zuDebugMenu::kBootButton), nullptr)
        << "the object has no such component";
    Tap(zuDebugMenu::kBootButton);
    EXPECT_NE(zuDebugMenu::FindObject<engine::RectTransform>("MenuMain"), nullptr);

    engine::Selectable* first = Selected();
    ASSERT_NE(first, nullptr);
    // The link is kept along with the selection, because a rebuild sets the links anew and has to
    // arrive at the same neighbours without moving the keyboard.
    const engine::Selectable* down = first->navigation.selectOnDown.get();
    EXPECT_EQ(menu->RebuildNavigation(),
              static_cast<int>(menu->m_content->GetComponentsInChildren<engine::Selectable>().size()));
    // Shows that the equality above did not hold merely because both sides were 0.
    EXPECT_GT(menu->RebuildNavigation(), 0);
    EXPECT_EQ(Selected(), first);
    EXPECT_EQ(first->navigation.selectOnDown.get(), down);
}

TEST_F(DebugMenuTest, AFloatSliderWithMeetingBoundsShowsItsMinimumAndAnUnknownLanguageIsRefused) {
    zuDebugMenu* menu = StartWithMenu();
    Tap(zuDebugMenu::kBootButton);
    float reported = -1;
    // Minimum and maximum are equal, so the range has no width and a position cannot be worked out
    // by dividing by it. The slider stands at 0, and whatever position it is given reports 1.5.
    zuDebug::zuDebugSlider* single = menu->AddSlider(
        "S", 1.5f, 1.5f, 1.5f, [&](float v) { reported = v; }, "SingleSlider");
    RunFrames(2);
    EXPECT_EQ(single->slider()->value(), 0);
    EXPECT_EQ(single->m_valueText->text(), "1.50");
    single->slider()->SetValue(20);
    EXPECT_EQ(reported, 1.5f);
    EXPECT_EQ(single->m_valueText->text(), "1.50");

    const LanguageCode before = Language();
    LogCapture log;
    // One code past the last language, one far outside and the unknown one. Each is refused with
    // its own error, which makes three, and the language stays.
    for (const auto code : {LanguageCode::max_num, static_cast<LanguageCode>(42), LanguageCode::unknown})
        menu->OnChangeLanguage(code);
    EXPECT_EQ(Language(), before);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 3);
}

// The overlay's closed canvas lies over the menus and under the shared dialog: the dialog takes a
// tap on the boot button's place.
TEST_F(DebugMenuTest, TheBootButtonStaysBelowTheDialog) {
    zuDebugMenu* menu = StartWithMenu();
    zuGame::DialogHelper::ShowGuideBossLeaveDialog();
    // The dialog needs time to open before it can take the tap.
    RunSeconds(1);
    ASSERT_TRUE(zuGame::DialogMenuController::IsShow());
    Tap(zuDebugMenu::kBootButton);
    // Both results matter: the tap neither reaches the button underneath nor closes the dialog
    // above it.
    EXPECT_FALSE(menu->isOpen());
    EXPECT_TRUE(zuGame::DialogMenuController::IsShow());
}

// The back key while the overlay is open closes the overlay one level a press and leaves the game's
// menu behind it; once the overlay is closed the key is the game's again.
TEST_F(DebugMenuTest, TheBackKeyClosesTheOpenOverlayALevelAPressBeforeTheGamesMenus) {
    zuDebugMenu* menu = StartWithMenu();
    // A menu of the game is opened first, so that the back key has two possible takers.
    Tap("OptionButton");
    RunSeconds(0.5f);
    ASSERT_EQ(zuSystem::zuMenuControllerBase::drawMenuCount(), 1);
    Tap(zuDebugMenu::kBootButton);
    Tap("DebugWallet");
    ASSERT_EQ(menu->m_menuLevel, 2);
    Key(engine::KeyCode::Escape);
    EXPECT_TRUE(menu->isOpen());
    EXPECT_EQ(menu->m_menuLevel, 1);
    EXPECT_EQ(Find("DebugMineralAdd10"), nullptr);
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(menu->isOpen());
    EXPECT_TRUE(Find(zuDebugMenu::kBootButton)->activeSelf());
    // Waits as long as a menu takes to close, so that options wrongly closed by the same press
    // would show in the count.
    RunSeconds(0.5f);
    EXPECT_EQ(zuSystem::zuMenuControllerBase::drawMenuCount(), 1) << "the options stay open";
    Key(engine::KeyCode::Escape);
    RunSeconds(0.5f);
    EXPECT_EQ(zuSystem::zuMenuControllerBase::drawMenuCount(), 0);
    EXPECT_FALSE(menu->isOpen());
    // With neither the overlay nor a menu open, one more press must not ask the game to quit.
    Key(engine::KeyCode::Escape);
    RunSeconds(0.5f);
    EXPECT_FALSE(engine->quitRequested());
}

}  // namespace
