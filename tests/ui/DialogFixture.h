#pragma once
// A returning player's game booted headless to the stage scene, where the shared dialog lives, with
// taps on the dialog's named buttons and on its backdrop through the real pointer input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/PointerInput.h"
#include "framework/zuTextDatabaseManager.h"
#include "game/GameContent.h"
#include "game/GameFixture.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "stage/Enemy.h"
#include "stage/GameMain.h"
#include "ui/kit/Taps.h"
#include "ui/menus/DialogMenuController.h"

class DialogFixture : public GameFixture {
protected:
    using Dialog = zuGame::DialogMenuController;
    using PasuType = Dialog::PasuType;

    void SetUp() override {
        GameFixture::SetUp();
        PrepareSave([] { zuGame::GRPlaylog::doneIntro(true); });
        ASSERT_TRUE(engine::SceneManager::LoadScene(zuGame::kBootSceneName));
        for (int i = 0; i < 600 && !Playing(); ++i) Step();
        ASSERT_TRUE(Playing());
    }
    static bool Playing() {
        const auto* main = engine::FindObjectOfType<zuGame::GameMain>();
        const zuGame::Enemy* enemy = zuGame::GRStage::spawnEnemy().get();
        return main && main->loaded() && !main->loadingScreen() && enemy &&
               enemy->gameObject()->activeInHierarchy();
    }

    // A tap on the named button, then the frames its release takes.
    void Tap(const std::string& name) {
        std::string error;
        ASSERT_TRUE(zuGame::kit::Taps::TapAndStep(*engine, name, 0.3f, &error)) << error;
    }
    void TapOk() { Tap("DialogOkButton"); }
    // The backdrop, above the dialog's window.
    void TapBackdrop() {
        engine->pointerInput().Tap({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.94f});
        Step(18);
    }
    void Back() {
        engine->pointerInput().KeyDown(engine::KeyCode::Escape);
        Step();
    }
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
    static void Language(zuSystem::LanguageCode code) {
        zuSystem::zuTextDatabaseManager::Instance()->ChangeLaunguage(code, true);
    }

    // Every answer a callback got, in order.
    struct Answers {
        std::vector<bool> got;
        Dialog::EventCallBack Callback() {
            return [this](bool result) { got.push_back(result); };
        }
    };
};
