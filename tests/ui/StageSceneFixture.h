#pragma once
// The whole game booted headless into its stage scene from a new save past the opening (which
// hides the HUD while it plays), for the screens that live there; taps go through the engine's
// pointer input.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/PointerInput.h"
#include "game/GameContent.h"
#include "game/GameFixture.h"
#include "rules/GRPlaylog.h"
#include "ui/kit/Taps.h"

class StageSceneFixture : public GameFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void Boot() {
        PrepareSave([] { zuGame::GRPlaylog::doneIntro(true); });
        ASSERT_TRUE(engine::SceneManager::LoadScene(zuGame::kBootSceneName));
        Step(240, kFrame);
    }
    // A tap on the named button and the frames of its press and release.
    void Tap(const std::string& name) {
        std::string error;
        ASSERT_TRUE(zuGame::kit::Taps::TapAndStep(*engine, name, 0.3f, &error)) << error;
    }
    void BackKey() {
        engine->pointerInput().KeyDown(engine::KeyCode::Escape);
        Step(1, kFrame);
    }
};
