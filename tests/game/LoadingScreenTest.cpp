// The loading screen through the boot with the game's own guide services: its icon is hidden when
// the screen is made and shown to a returning player while the stage scene loads, never to a new
// one. With HALVORA_SCREENSHOT_DIR set, the screen with its icon is kept there as loading.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "GameFixture.h"
#include "engine/core/Time.h"
#include "engine/render/SdlRenderer.h"
#include "game/LoadingScreen.h"
#include "rules/GRPlaylog.h"
#include "stage/GameMain.h"
#include "ui/guide/LoadingMenuController.h"

namespace {

using zuGame::GameMain;

class LoadingScreenTest : public GameFixture, public ::testing::WithParamInterface<bool> {
protected:
    static engine::GameObject* Icon(const engine::GameObject& screen) {
        const auto* controller = screen.GetComponent<zuGame::LoadingMenuController>();
        return controller && controller->m_icon ? controller->m_icon->gameObject() : nullptr;
    }
};

TEST_P(LoadingScreenTest, TheIconIsHiddenAtCreationAndShownOnlyToAReturningPlayer) {
    const bool openingSeen = GetParam();
    PrepareSave([openingSeen] { zuGame::GRPlaylog::doneIntro(openingSeen); });
    std::unique_ptr<engine::SdlRenderer> made;
    engine::SdlRenderer* offscreen = nullptr;
    if (openingSeen) {
        made = engine::SdlRenderer::CreateOffscreen(750, 1334);
        ASSERT_NE(made, nullptr);
        offscreen = made.get();
        engine->SetRenderer(std::move(made));
    }
    ASSERT_TRUE(engine::SceneManager::LoadScene(zuGame::kBootSceneName));
    auto* main = engine::FindObjectOfType<GameMain>();
    ASSERT_NE(main, nullptr);
    // Made hidden: the controller's creation step has run when the screen first exists.
    for (int i = 0; i < 120 && !main->loadingScreen(); ++i) Step();
    const engine::GameObject* screen = main->loadingScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(Icon(*screen), nullptr);
    engine::GameObject* fresh =
        engine::Instantiate(*engine::Resources::Load<engine::ObjectTemplate>(zuGame::kLoadingScreenName));
    EXPECT_FALSE(Icon(*fresh)->activeSelf());
    engine::Destroy(fresh);

    bool shown = false;
    bool kept = false;
    for (int i = 0; i < 200 && main->loadingScreen(); ++i) {
        if (Icon(*main->loadingScreen())->activeSelf()) {
            shown = true;
            if (offscreen && !kept) {
                Step();
                const char* dir = std::getenv("HALVORA_SCREENSHOT_DIR");
                const std::filesystem::path folder = dir ? dir : scratch.path();
                EXPECT_TRUE(offscreen->SavePng((folder / "loading.png").string()));
                kept = true;
            }
        }
        Step();
    }
    EXPECT_EQ(main->loadingScreen(), nullptr) << "gone once the game started";
    EXPECT_EQ(shown, openingSeen);
}

INSTANTIATE_TEST_SUITE_P(Players, LoadingScreenTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "OpeningSeen" : "NewGame";
                         });

}  // namespace
