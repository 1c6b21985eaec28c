// The boot sequence run headless from the boot scene: the global root, the save, the boot count and
// the stage scene on top, for a new game and for an unreadable save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "ScratchDir.h"
#include "engine/core/Camera.h"
#include "engine/core/PointerInput.h"
#include "engine/device/DataFolder.h"
#include "game/GameContent.h"
#include "rules/GRPlaylog.h"
#include "rules/save/SaveDataManager.h"
#include "rules/services/MenuServices.h"
#include "stage/GameMain.h"

namespace {
namespace fs = std::filesystem;

// Counts the system-error dialogs; each answers as if closed.
class CountingMenuServices final : public zuGame::MenuServices {
public:
    int systemErrors = 0;
    void ShowSystemErrorCode001(DialogCallBack _cb) override {
        ++systemErrors;
        if (_cb) _cb(true);
    }
};

class GameMainTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::DataFolder::SetOverride(scratch.path().string());
        ASSERT_TRUE(zuGame::RegisterGameContent(HALVORA_SOURCE_DIR "/assets"));
        zuGame::MenuServices::Install(&menus);
    }
    // Long enough for a clock that never becomes ready and the scene load after it.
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
    std::string SaveFile() const {
        std::ifstream in(scratch.path() / zuGame::SaveDataManager::kFileName, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    ScratchDir scratch;
    CountingMenuServices menus;
};

TEST_F(GameMainTest, ANewGameIsSavedCountedAndPlaysInTheStageSceneWithOneGlobalRoot) {
    Boot();
    EXPECT_TRUE(fs::exists(scratch.path() / zuGame::SaveDataManager::kFileName));
    engine::Scene* stage = engine::SceneManager::GetSceneByName(zuGame::kStageSceneName);
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->isLoaded());
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), stage);
    EXPECT_NE(engine::SceneManager::GetSceneByName(zuGame::kBootSceneName), nullptr);
    EXPECT_EQ(Roots(), 1);
    // The boot scene's stand-in camera is gone; the stage scene's camera draws.
    EXPECT_EQ(engine::FindObjectsOfType<engine::Camera>().size(), 1u);
    EXPECT_EQ(zuGame::GRPlaylog::bootCount(), 1);
    EXPECT_TRUE(zuGame::GameMain::bootGameMain());
    EXPECT_EQ(menus.systemErrors, 0);
    EXPECT_FALSE(engine->quitRequested());
}

// Only the first root copy of the loaded scene goes; a second one stays.
TEST_F(GameMainTest, AStageSceneWithTwoRootCopiesLosesOnlyTheFirst) {
    engine::SceneManager::RegisterScene("TwoRoots", [](engine::Scene&) {
        const std::string name = "zuGlobalReferences";
        auto root = engine::Resources::Load<engine::ObjectTemplate>(name);
        engine::Engine::Current().Instantiate(*root, nullptr, false, &name)->SetTag("first");
        engine::Engine::Current().Instantiate(*root, nullptr, false, &name)->SetTag("second");
    });
    engine::SceneManager::RegisterScene("BootTwoRoots", [](engine::Scene&) {
        engine::GameObject::Create("GameMain")->AddComponent<zuGame::GameMain>()->m_stageScenePath =
            "TwoRoots";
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

// The boot object stays for the whole run and turns the back key into a quit when no menu is open.
TEST_F(GameMainTest, TheBackKeyWithNoMenuOpenQuits) {
    Boot();
    Step(5);
    EXPECT_FALSE(engine->quitRequested());
    engine->pointerInput().KeyDown(engine::KeyCode::Escape);
    Step();
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(GameMainTest, AnUnreadableSaveShowsTheErrorOnceQuitsAndIsNeverOverwritten) {
    const std::string broken = "not a save file";
    std::ofstream(scratch.path() / zuGame::SaveDataManager::kFileName, std::ios::binary) << broken;
    LogCapture log;

    Boot();
    EXPECT_EQ(menus.systemErrors, 1);
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_TRUE(zuGame::SaveDataManager::loadFailed());
    engine->SetApplicationPaused(true);
    engine->Quit();
    EXPECT_EQ(menus.systemErrors, 1);
    EXPECT_EQ(SaveFile(), broken);
}

}  // namespace
