// An engine that renders only the frames asked for (a headless screenshot run) renders the frame
// loop's last step, whether its frames or its seconds bound it, and a step in which the run's end is
// asked for; the steps between are neither listed nor rendered, yet count as drawn for what only
// shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "CheckoutOptions.h"
#include "EngineFixture.h"
#include "engine/core/DrawList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/CountingRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/FrameLoop.h"

namespace {

class RenderedFramesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto made = std::make_unique<CountingRenderer>();
        renderer = made.get();
        engine->SetRenderer(std::move(made));
        engine::GameObject::Create("shown")->AddComponent<engine::SpriteRenderer>();
    }
    CountingRenderer* renderer = nullptr;
};

TEST_F(RenderedFramesTest, EveryStepRendersUntilToldOtherwiseThenOnlyTheOnesAskedFor) {
    Step(2);
    EXPECT_EQ(renderer->frames, 2);
    EXPECT_TRUE(engine->renderedLastStep());

    engine->SetRenderEveryFrame(false);
    Step(3);
    EXPECT_EQ(renderer->frames, 2);
    EXPECT_TRUE(engine->drawList().empty()) << "a step not rendered is not listed";
    EXPECT_TRUE(engine->drawsFrames()) << "what only shows is kept as in a drawn run";
    EXPECT_FALSE(engine->renderedLastStep());

    engine->RenderNextFrame();
    Step();
    EXPECT_EQ(renderer->frames, 3);
    EXPECT_EQ(engine->drawList().size(), 1u);
    EXPECT_TRUE(engine->renderedLastStep());
    Step();
    EXPECT_EQ(renderer->frames, 3) << "the request is for one frame";

    // The world as it stands, outside a step.
    const std::int64_t frame = engine::Time::frameCount();
    engine->RenderCurrentState();
    EXPECT_EQ(renderer->frames, 4);
    EXPECT_EQ(engine::Time::frameCount(), frame);
    EXPECT_TRUE(engine->renderedLastStep());

    // The step in which the end is asked for is the run's last, so it is rendered.
    Step();
    engine->RequestQuit();
    Step();
    EXPECT_EQ(renderer->frames, 5);
}

struct BoundCase {
    const char* name;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    float dt;
    std::int64_t steps;
};
void PrintTo(const BoundCase& c, std::ostream* out) {
    *out << c.name;
}

class RenderedLastStepTest : public RenderedFramesTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(RenderedLastStepTest, TheFrameLoopAsksForTheStepThatEndsTheRun) {
    const BoundCase& c = GetParam();
    engine->SetRenderEveryFrame(false);
    zuGame::CommandLine options = CheckoutOptions();
    options.headless = true;
    options.frames = c.frames;
    options.seconds = c.seconds;
    options.dt = c.dt;
    std::string error;
    ASSERT_TRUE(zuGame::FrameLoop(*engine, options, nullptr, nullptr).Run(error)) << error;
    EXPECT_EQ(engine::Time::frameCount(), c.steps);
    EXPECT_EQ(renderer->frames, 1);
    EXPECT_TRUE(engine->renderedLastStep());
}

INSTANTIATE_TEST_SUITE_P(Bounds, RenderedLastStepTest,
                         ::testing::Values(BoundCase{"Frames", 7, std::nullopt, 1.0f / 60.0f, 7},
                                           // Three steps of a tenth add up to a little over 0.3.
                                           BoundCase{"Seconds", std::nullopt, 0.3, 0.1f, 3},
                                           BoundCase{"SecondsBetweenSteps", std::nullopt, 0.25, 0.1f, 3},
                                           BoundCase{"FramesBeforeSeconds", 2, 10.0, 0.1f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
