// The boot sequence run headless from the boot scene: the global root, the wait for the clock, the
// save, the loading screen, the boot count and the stage scene on top, for a new game, a returning
// player and an unreadable save.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "LogCapture.h"
#include "engine/core/Camera.h"
#include "engine/core/DrawList.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Time.h"
#include "engine/device/ScopedEnvironment.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "framework/zuGameTime.h"
#include "framework/zuGuideServices.h"
#include "framework/zuTextDatabaseManager.h"
#include "game/LoadingScreen.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/GameUtility.h"
#include "rules/services/MenuServices.h"
#include "stage/Enemy.h"
#include "stage/GameMain.h"
#include "ui/kit/Taps.h"
#include "ui/menus/DialogHelper.h"
#include "ui/menus/DialogMenuController.h"

namespace {
namespace fs = std::filesystem;
using zuGame::GameMain;

// Wraps the game's menu services: counts the system-error dialogs answered and notes the active
// scene at that moment.
class WatchedMenuServices final : public zuGame::MenuServices {
public:
    explicit WatchedMenuServices(MenuServices& game) : m_game(game) {}
    int systemErrors = 0;
    std::string sceneAtError;
    void ShowSystemErrorCode001(DialogCallBack _cb) override {
        m_game.ShowSystemErrorCode001([this, _cb](bool _ok) {
            ++systemErrors;
            sceneAtError = engine::SceneManager::GetActiveScene()->name();
            if (_cb) _cb(_ok);
        });
    }
    void StageSceneActive() override { m_game.StageSceneActive(); }

private:
    MenuServices& m_game;
};

// Records what the boot asks of the loading screen.
class RecordingGuide final : public zuSystem::zuGuideServices {
public:
    int shown = 0;
    int on = 0;
    engine::GameObject* shownScreen = nullptr;
    void ShowLoadingMenu(engine::GameObject* _loadingScreen) override {
        ++shown;
        shownScreen = _loadingScreen;
    }
    void OnLoadingMenu(engine::GameObject*) override { ++on; }
};

class GameMainTest : public GameFixture {
protected:
    void InstallDoubles() override {
        menus = std::make_unique<WatchedMenuServices>(zuGame::MenuServices::Get());
        zuGame::MenuServices::Install(menus.get());
        zuSystem::zuGuideServices::Install(&guide);
    }
    // Long enough for the clock's wait, the scene load and the loading screen's half second.
    void Boot() {
        ASSERT_TRUE(engine::SceneManager::LoadScene(zuGame::kBootSceneName));
        Step(120);
    }
    int Roots() const {
        int count = 0;
        engine->ForEachObject(true, [&](engine::GameObject* go) {
            if (go->name() == "zuGlobalReferences") ++count;
        });
        return count;
    }
    static GameMain* Main() { return engine::FindObjectOfType<GameMain>(); }
    static bool Started() { return zuGame::GameUtility::ElaspedGameTime().Ticks() > 0; }

    std::unique_ptr<WatchedMenuServices> menus;
    RecordingGuide guide;
};

TEST_F(GameMainTest, ANewGameIsSavedCountedAndPlaysInTheStageSceneWithOneGlobalRoot) {
    Boot();
    EXPECT_TRUE(fs::exists(SavePath()));
    engine::Scene* stage = engine::SceneManager::GetSceneByName(zuGame::kStageSceneName);
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->isLoaded());
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), stage);
    EXPECT_NE(engine::SceneManager::GetSceneByName(zuGame::kBootSceneName), nullptr);
    EXPECT_EQ(Roots(), 1);
    // The boot scene's stand-in camera is gone; the stage scene's camera draws, beside its menu camera.
    EXPECT_EQ(engine::FindObjectsOfType<engine::Camera>().size(), 2u);
    EXPECT_EQ(engine::Camera::main()->gameObject()->scene(), stage);
    EXPECT_EQ(zuGame::GRPlaylog::bootCount(), 1);
    EXPECT_TRUE(GameMain::bootGameMain());
    EXPECT_EQ(menus->systemErrors, 0);
    EXPECT_FALSE(engine->quitRequested());
    // A new player sees no loading icon.
    EXPECT_EQ(guide.shown, 0);
    EXPECT_EQ(guide.on, 0);
}

// The clock is tested once a frame, 60 times at most: 59 frame waits before the save is loaded.
TEST_F(GameMainTest, AClockNeverReadyDelaysTheLoadByExactly59Frames) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(zuGame::kBootSceneName));
    // Never started, the clock never reports it is set up.
    zuSystem::zuGameTime::Instance()->SetEnabled(false);
    Step(58);
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_EQ(Main()->loadingScreen(), nullptr);
    Step();
    EXPECT_TRUE(fs::exists(SavePath()));
    EXPECT_NE(Main()->loadingScreen(), nullptr);
}

TEST_F(GameMainTest, AClockReadyAtItsStartLetsTheSaveLoadInTheFirstFrame) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(zuGame::kBootSceneName));
    EXPECT_FALSE(fs::exists(SavePath()));
    Step();
    ASSERT_TRUE(zuSystem::zuGameTime::Instance()->setuped());
    EXPECT_TRUE(fs::exists(SavePath()));
}

struct LoadingCase {
    std::string name;
    std::function<void()> save;
    bool openingSeen;
};

class GameMainLoadingTest : public GameMainTest, public ::testing::WithParamInterface<LoadingCase> {};

// The loading screen lives from the save's load to one frame after play starts; a returning player
// sees its icon and play starts half a second after the stage scene is ready.
TEST_P(GameMainLoadingTest, ShowsTheIconToReturningPlayersAndGoesOneFrameAfterPlayStarts) {
    const LoadingCase& c = GetParam();
    PrepareSave(c.save);
    ASSERT_TRUE(engine::SceneManager::LoadScene(zuGame::kBootSceneName));
    GameMain* main = Main();
    std::int64_t loaded = -1;
    std::int64_t started = -1;
    std::int64_t gone = -1;
    const engine::GameObject* screen = nullptr;
    std::string screenName;
    for (int i = 0; i < 200 && gone < 0; ++i) {
        Step();
        const std::int64_t frame = engine::Time::frameCount();
        if (!screen && main->loadingScreen()) {
            screen = main->loadingScreen();
            screenName = screen->name();
        }
        if (loaded < 0 && main->loaded()) loaded = frame;
        if (started < 0 && Started()) started = frame;
        if (started >= 0 && gone < 0 && !main->loadingScreen()) gone = frame;
        // Shown in front of everything until then.
        if (gone < 0) {
            ASSERT_NE(main->loadingScreen(), nullptr) << "frame " << frame;
        }
    }
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screenName.rfind(zuGame::kLoadingScreenName, 0), 0u) << screenName;
    ASSERT_GE(loaded, 0);
    ASSERT_GE(started, 0);
    EXPECT_EQ(gone, started + 1);
    EXPECT_EQ(guide.shown, c.openingSeen ? 1 : 0);
    EXPECT_EQ(guide.on, c.openingSeen ? 1 : 0);
    if (c.openingSeen) {
        EXPECT_EQ(guide.shownScreen, screen);
        // Half a second of 60 frames a second, and the frame in which the wait is seen to end.
        EXPECT_GE(started - loaded, 30);
        EXPECT_LE(started - loaded, 32);
    } else {
        EXPECT_EQ(started - loaded, 1);
    }
    EXPECT_EQ(zuGame::GRPlaylog::bootCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Players, GameMainLoadingTest,
                         ::testing::Values(LoadingCase{"NewGame", [] {}, false},
                                           LoadingCase{"OpeningSeen",
                                                       [] { zuGame::GRPlaylog::doneIntro(true); }, true},
                                           // A joined crew member counts as the opening seen.
                                           LoadingCase{"CrewJoined",
                                                       [] {
                                                           zuGame::GRInventory::SetMineral(1e9);
                                                           ASSERT_NE(zuGame::GRCrew::BuildCrew(),
                                                                     zuGame::CrewNameDef::Unknown);
                                                       },
                                                       true}),
                         [](const ::testing::TestParamInfo<LoadingCase>& info) { return info.param.name; });

// Only the first root copy of the loaded scene goes; a second one stays.
TEST_F(GameMainTest, AStageSceneWithTwoRootCopiesLosesOnlyTheFirst) {
    engine::SceneManager::RegisterScene("TwoRoots", [](engine::Scene&) {
        const std::string name = "zuGlobalReferences";
        auto root = engine::Resources::Load<engine::ObjectTemplate>(name);
        engine::Engine::Current().Instantiate(*root, nullptr, false, &name)->SetTag("first");
        engine::Engine::Current().Instantiate(*root, nullptr, false, &name)->SetTag("second");
    });
    engine::SceneManager::RegisterScene("BootTwoRoots", [](engine::Scene&) {
        auto* main = engine::GameObject::Create("GameMain")->AddComponent<GameMain>();
        main->m_stageScenePath = "TwoRoots";
        main->loadinObject = zuGame::kLoadingScreenName;
    });
    ASSERT_TRUE(engine::SceneManager::LoadScene("BootTwoRoots"));
    Step(120);
    engine::Scene* loaded = engine::SceneManager::GetSceneByName("TwoRoots");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), loaded);
    EXPECT_EQ(Roots(), 2);
    ASSERT_EQ(loaded->rootObjects().size(), 1u);
    EXPECT_EQ(loaded->rootObjects()[0]->tag(), "second");
}

// A stage scene that cannot be loaded ends the run instead of leaving it behind the loading screen.
TEST_F(GameMainTest, AStageSceneThatCannotBeLoadedEndsTheRun) {
    engine::SceneManager::RegisterScene("BootWithoutStage", [](engine::Scene&) {
        auto* main = engine::GameObject::Create("GameMain")->AddComponent<GameMain>();
        main->m_stageScenePath = "NoSuchStage";
        main->loadinObject = zuGame::kLoadingScreenName;
    });
    LogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadScene("BootWithoutStage"));
    for (int i = 0; i < 120 && !engine->quitRequested(); ++i) Step();
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_TRUE(GameMain::stageSceneFailed());
    ASSERT_FALSE(log.messages(engine::LogLevel::Error).empty());
    EXPECT_NE(log.messages(engine::LogLevel::Error).back().find("NoSuchStage"), std::string::npos);
}

// The boot object stays for the whole run and turns the back key into closing the top menu; with
// none open the key does nothing (the window's close quits).
TEST_F(GameMainTest, TheBackKeyClosesTheOpenMenuAndWithNoneOpenLeavesTheGameRunning) {
    Boot();
    Step(5);
    zuGame::DialogHelper::ShowGuideBossLeaveDialog();
    Step(30);
    ASSERT_TRUE(zuGame::DialogMenuController::IsShow());
    for (int press = 0; press < 3; ++press) {
        engine->pointerInput().KeyDown(engine::KeyCode::Escape);
        Step(60);
        EXPECT_FALSE(zuGame::DialogMenuController::IsShow());
        EXPECT_FALSE(engine->quitRequested()) << "press " << press;
    }
    EXPECT_EQ(engine::FindObjectsOfType<GameMain>().size(), 1u);
    EXPECT_NE(zuGame::GRStage::spawnEnemy().get(), nullptr) << "play goes on";
}

// The save is read before the stage scene exists; its error dialog waits for the stage scene,
// where dialogs are shown, and its closing quits. Nothing is written over the file.
TEST_F(GameMainTest, AnUnreadableSaveShowsTheErrorOnceTheStageSceneIsActiveQuitsAndIsNeverOverwritten) {
    const std::string broken = "not a save file";
    std::ofstream(SavePath(), std::ios::binary) << broken;
    LogCapture log;

    ASSERT_TRUE(engine::SceneManager::LoadScene(zuGame::kBootSceneName));
    for (int i = 0; i < 120 && !zuGame::DialogMenuController::IsShow(); ++i) {
        EXPECT_FALSE(engine->quitRequested());
        Step();
    }
    EXPECT_TRUE(zuGame::SaveDataManager::loadFailed());
    ASSERT_TRUE(zuGame::DialogMenuController::IsShow());
    // Closed by the back key: every close of this dialog quits.
    engine->pointerInput().KeyDown(engine::KeyCode::Escape);
    Step();
    EXPECT_EQ(menus->systemErrors, 1);
    EXPECT_EQ(menus->sceneAtError, zuGame::kStageSceneName);
    EXPECT_TRUE(engine->quitRequested());
    // The stage does not play the empty rule state behind the dialog.
    for (engine::LogLevel level : {engine::LogLevel::Warning, engine::LogLevel::Error})
        for (const std::string& message : log.messages(level))
            EXPECT_EQ(message.find("stage 0"), std::string::npos) << message;
    EXPECT_FALSE(zuGame::GRStage::spawnEnemy()) << "no enemy was spawned";
    Step(60);
    engine->SetApplicationPaused(true);
    engine->Quit();
    EXPECT_EQ(menus->systemErrors, 1);
    EXPECT_EQ(SaveBytes(), broken);
}

struct ErrorLanguageCase {
    std::string name;
    std::string systemLanguage;
    zuSystem::LanguageCode shown;
};

class UnreadableSaveDialogTest : public GameMainTest,
                                 public ::testing::WithParamInterface<ErrorLanguageCase> {
protected:
    static bool Covers(const engine::Rect& outer, const engine::Rect& inner) {
        return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
               outer.y + outer.height >= inner.y + inner.height;
    }
};

// What the player sees of an unreadable save: the error dialog drawn with nothing opaque in front
// of it (the loading screen covered it once), in the system's language since the save's is not
// known, the game held still behind it; its OK button quits and the file stays as it was.
TEST_P(UnreadableSaveDialogTest, IsDrawnInFrontInTheSystemLanguageAndItsOkButtonQuits) {
    ScopedEnvironment env;
    env.Set("HALVORA_SYSTEM_LANGUAGE", GetParam().systemLanguage);
    const std::string broken = "not a save file";
    std::ofstream(SavePath(), std::ios::binary) << broken;

    ASSERT_TRUE(engine::SceneManager::LoadScene(zuGame::kBootSceneName));
    for (int i = 0; i < 120 && !zuGame::DialogMenuController::IsShow(); ++i) Step();
    ASSERT_TRUE(zuGame::DialogMenuController::IsShow());
    // A frame drawn past its pop-in.
    Step(60);
    engine->SetRenderer(engine::SdlRenderer::CreateOffscreen(750, 1334));
    Step();
    const zuSystem::zuGlyphTextPanel* label =
        zuGame::DialogMenuController::instance()->m_defaultData.tlMain.get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(zuSystem::zuTextDatabaseManager::Instance()->languageCode, GetParam().shown);
    EXPECT_EQ(label->text(), zuSystem::zuTextDatabaseManager::GetText("TL_SYSTEM_ERROR_001"));
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the dialog's pause holds";

    const std::vector<engine::DrawItem>& items = engine->drawList().items();
    const auto text = std::find_if(items.begin(), items.end(), [&](const engine::DrawItem& item) {
        return item.kind == engine::DrawKind::Text && item.text == label->glyphText();
    });
    ASSERT_NE(text, items.end()) << "the dialog's text is not drawn";
    // The item reveal's burst belongs to the item layouts, not behind this text.
    const int dialogOrder =
        zuGame::DialogMenuController::instance()->GetComponent<engine::Canvas>()->sortingOrder;
    for (const engine::DrawItem& item : items)
        EXPECT_FALSE(item.kind == engine::DrawKind::Skeleton && item.canvasOrder >= dialogOrder)
            << "the skeleton '" << item.label << "' is drawn over the dialog's window";
    for (auto later = std::next(text); later != items.end(); ++later)
        EXPECT_FALSE(later->kind != engine::DrawKind::Text && later->color.a > 0.5f &&
                     Covers(later->rect, text->rect))
            << "an item drawn after the dialog's text, on canvas order " << later->canvasOrder
            << ", hides it";

    std::string error;
    ASSERT_TRUE(zuGame::kit::Taps::TapAndStep(*engine, "DialogOkButton", 0.3f, &error)) << error;
    EXPECT_EQ(menus->systemErrors, 1);
    EXPECT_TRUE(engine->quitRequested());
    engine->Quit();
    EXPECT_EQ(SaveBytes(), broken);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, UnreadableSaveDialogTest,
    ::testing::Values(ErrorLanguageCase{"English", "en_US.UTF-8", zuSystem::LanguageCode::en},
                      ErrorLanguageCase{"Japanese", "ja_JP.UTF-8", zuSystem::LanguageCode::ja},
                      ErrorLanguageCase{"ChineseTraditional", "zh_TW", zuSystem::LanguageCode::zh_tw}),
    [](const auto& info) { return info.param.name; });

}  // namespace
