#pragma once
// A fresh engine per test, with every static state and resource back at its start. A callback
// failure the frame loop caught (CallbackGuard) fails the test unless the test expects it.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#include "engine/anim/SkeletonCache.h"
#include "engine/core/CallbackGuard.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "engine/device/Settings.h"
#include "engine/fx/ParticleEffects.h"

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetStaticState();
        UseCheckoutAssets();
        engine::Resources::Clear();
        engine = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        engine.reset();
        EXPECT_EQ(engine::CallbackGuard::reportedCount(), expectedCallbackFailures)
            << "a component callback threw (see the error log)";
        engine::Resources::Clear();
        engine::ResetStaticState();
    }
    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) engine->Step(dt);
    }

    // The program is told its assets folder; tests read the checkout's.
    static void UseCheckoutAssets() {
        engine::Settings::Load(HALVORA_SOURCE_DIR "/assets");
        engine::SkeletonCache::SetFolder(HALVORA_SOURCE_DIR "/assets/skeletons");
        engine::ParticleEffects::SetFile(HALVORA_SOURCE_DIR "/assets/effects/particles.json");
    }

    std::unique_ptr<engine::Engine> engine;
    // Distinct (object, operation) failures the test provokes on purpose.
    std::size_t expectedCallbackFailures = 0;
};
