#pragma once
// The whole game as the program runs it, headless: its set-up, its frame loop in bounded stretches,
// and the moment play has started.
#include <cstdint>
#include <functional>
#include <string>

#include "CheckoutOptions.h"
#include "GameFixture.h"
#include "engine/core/Time.h"
#include "game/FrameLoop.h"
#include "game/GameRun.h"
#include "rules/GRStage.h"
#include "stage/Enemy.h"
#include "stage/GameMain.h"

class PlayFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        options.headless = true;
    }
    // What the program does before its frame loop.
    void StartGame() {
        std::string error;
        ASSERT_TRUE(zuGame::SetUpGame(*engine, options, false, error)) << error;
    }
    // The program's frame loop, for `frames` more frames at most.
    void RunFrames(std::int64_t frames) {
        zuGame::CommandLine bounded = options;
        bounded.frames = engine::Time::frameCount() + frames;
        std::string error;
        ASSERT_TRUE(zuGame::FrameLoop(*engine, bounded, nullptr, nullptr).Run(error)) << error;
    }
    // Frame by frame until `done` holds; false when it did not within `limit` frames.
    bool RunUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) RunFrames(1);
        return done();
    }
    // Play has started: the loading screen is gone and an enemy is alive on stage.
    static bool Playing() {
        const auto* main = engine::FindObjectOfType<zuGame::GameMain>();
        const zuGame::Enemy* enemy = zuGame::GRStage::spawnEnemy().get();
        return main && main->loaded() && !main->loadingScreen() && enemy && enemy->life() > 0;
    }

    zuGame::CommandLine options = CheckoutOptions();
};
