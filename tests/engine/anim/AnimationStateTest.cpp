#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EngineFixture.h"
#include "engine/anim/AnimTestSkeleton.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

using animtest::Recorder;
using Heard = std::vector<std::string>;

class AnimationStateTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        data = animtest::TestSkeleton();
        state = AnimationState(data.get());
        recorder = GameObject::Create("listener")->AddComponent<Recorder>();
        recorder->Listen(state);
    }
    void Advance(const std::vector<float>& steps) {
        for (float s : steps) state.Update(s);
    }

    std::shared_ptr<const SkeletonData> data;
    AnimationState state;
    Recorder* recorder = nullptr;
};

struct StepCase {
    const char* name;
    std::vector<float> steps;
    Heard heard;
};

class AnimationStepTest : public AnimationStateTest, public ::testing::WithParamInterface<StepCase> {};

// Each event fires once, in time order, whether the steps are small, land on the event times or
// jump over several at once; the completion comes after the last event.
TEST_P(AnimationStepTest, EventsFireOnceAtTheirTime) {
    state.SetAnimation(0, "shot", false);
    Advance(GetParam().steps);
    EXPECT_EQ(recorder->heard, GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Shot, AnimationStepTest,
    ::testing::Values(
        StepCase{"BeforeTheFirst", {0.1f, 0.05f}, {}},
        StepCase{"SmallSteps", std::vector<float>(30, 0.05f), {"shot:fire", "shot:smoke", "shot:complete"}},
        StepCase{"OnTheTimes", {0.2f, 0.4f, 0.4f, 0.4f}, {"shot:fire", "shot:smoke", "shot:complete"}},
        StepCase{"OneStepOverAll", {5.0f}, {"shot:fire", "shot:smoke", "shot:complete"}},
        StepCase{"ZeroSteps", {0, 0, 0.3f, 0, 0}, {"shot:fire"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationStateTest, FinishedAnimationHoldsItsEnd) {
    state.SetAnimation(0, "shot", false);
    Advance({0.7f, 0.7f, 0.7f});
    const TrackEntry* current = state.GetCurrent(0);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->name(), "shot");
    EXPECT_TRUE(current->IsComplete());
    EXPECT_FLOAT_EQ(current->animationTime(), 1.0f);
    EXPECT_EQ(std::count(recorder->heard.begin(), recorder->heard.end(), "shot:complete"), 1);
}

TEST_F(AnimationStateTest, LoopWrapsAndCompletesEveryCycle) {
    state.SetAnimation(0, "spin", true);
    Advance({0.3f, 0.3f, 0.3f});  // 0.9
    EXPECT_EQ(recorder->heard, (Heard{"spin:tick"}));
    Advance({0.3f});  // 1.2: wrapped
    EXPECT_NEAR(state.GetCurrent(0)->animationTime(), 0.2f, 1e-5f);
    Advance({2.4f});  // 3.6: one step over two cycles keeps their order
    EXPECT_EQ(recorder->heard, (Heard{"spin:tick", "spin:complete", "spin:tick", "spin:complete", "spin:tick",
                                      "spin:complete", "spin:tick"}));
}

// Frame-sized steps over many cycles: each cycle's event and completion fire once, in order.
TEST_F(AnimationStateTest, LoopInFrameStepsFiresEveryCycle) {
    state.SetAnimation(0, "spin", true);
    Advance(std::vector<float>(60 * 10 + 20, 1.0f / 60));  // 10.33 s
    Heard expected;
    for (int i = 0; i < 10; ++i) expected.insert(expected.end(), {"spin:tick", "spin:complete"});
    EXPECT_EQ(recorder->heard, expected);
}

TEST_F(AnimationStateTest, EventAtTimeZeroFiresOnTheFirstStep) {
    state.SetAnimation(0, "blink", false);
    Advance({0.0f});
    EXPECT_EQ(recorder->heard, (Heard{"blink:open"}));
}

// A queued animation starts when the one before it completes; the rest of the step is its own.
TEST_F(AnimationStateTest, QueuedAnimationFollowsTheCurrentOne) {
    state.SetAnimation(0, "blink", false);
    state.AddAnimation(0, "shot", false);
    Advance({0.25f});
    EXPECT_EQ(state.GetCurrent(0)->name(), "blink");
    Advance({0.3f});  // blink ends at 0.3, shot runs 0.25 of this step
    EXPECT_EQ(state.GetCurrent(0)->name(), "shot");
    EXPECT_NEAR(state.GetCurrent(0)->trackTime, 0.25f, 1e-5f);
    EXPECT_EQ(recorder->heard, (Heard{"blink:open", "blink:complete", "shot:fire"}));
}

TEST_F(AnimationStateTest, QueuedAfterALoopWaitsForTheCycleEnd) {
    state.SetAnimation(0, "spin", true);
    Advance({1.4f});
    state.AddAnimation(0, "blink", false, 0.1f);
    Advance({0.65f});  // 2.05: the cycle ended at 2.0, the delay runs to 2.1
    EXPECT_EQ(state.GetCurrent(0)->name(), "spin");
    Advance({0.1f});
    EXPECT_EQ(state.GetCurrent(0)->name(), "blink");
    EXPECT_NEAR(state.GetCurrent(0)->trackTime, 0.05f, 1e-5f);
}

TEST_F(AnimationStateTest, QueuedAfterAFinishedAnimationStartsAtOnce) {
    state.SetAnimation(0, "blink", false);
    Advance({2.0f});
    state.AddAnimation(0, "shot", false);
    Advance({0.1f});
    EXPECT_EQ(state.GetCurrent(0)->name(), "shot");
    EXPECT_NEAR(state.GetCurrent(0)->trackTime, 0.1f, 1e-5f);
}

TEST_F(AnimationStateTest, SetAnimationDropsTheQueue) {
    state.SetAnimation(0, "blink", false);
    state.AddAnimation(0, "shot", false);
    state.SetAnimation(0, "spin", true);
    Advance({0.5f});
    EXPECT_EQ(state.GetCurrent(0)->name(), "spin");
}

TEST_F(AnimationStateTest, UnknownNameChangesNothing) {
    state.SetAnimation(0, "blink", false);
    EXPECT_FALSE(state.SetAnimation(0, "missing", true));
    EXPECT_FALSE(state.AddAnimation(0, "missing", true));
    EXPECT_EQ(state.GetCurrent(0)->name(), "blink");
    EXPECT_EQ(state.GetCurrent(3), nullptr);
}

TEST_F(AnimationStateTest, LoopFlagDefaultsToTheAnimationsOwn) {
    state.SetAnimation(0, "spin");
    EXPECT_TRUE(state.GetCurrent(0)->loop);
    state.SetAnimation(0, "shot");
    EXPECT_FALSE(state.GetCurrent(0)->loop);
}

// The usual pattern: the completion listener starts the idle loop; the old animation fires no more.
class Returner final : public Behaviour {
public:
    AnimationState* state = nullptr;
    int completions = 0;
    void OnComplete(const TrackEntry& entry) {
        ++completions;
        if (entry.name() == "shot") state->SetAnimation(0, "spin", true);
    }
};

TEST_F(AnimationStateTest, CompletionListenerMayReplaceTheAnimation) {
    auto* returner = GameObject::Create("returner")->AddComponent<Returner>();
    returner->state = &state;
    state.completions().Add<&Returner::OnComplete>(returner);
    state.SetAnimation(0, "shot", false);
    Advance({1.0f});
    EXPECT_EQ(state.GetCurrent(0)->name(), "spin");
    EXPECT_EQ(returner->completions, 1);
    Advance({0.5f});
    EXPECT_EQ(recorder->heard, (Heard{"shot:fire", "shot:smoke", "shot:complete", "spin:tick"}));
}

// A completion listener that changes the track list in the middle of a step.
class TrackChanger final : public Behaviour {
public:
    AnimationState* state = nullptr;
    std::function<void(AnimationState&)> change;
    void OnComplete(const TrackEntry& entry) {
        if (entry.name() == "shot") change(*state);
    }
};

// The tracks after the changed one are stepped as the list stands after the change: a track added
// behind them (the list moved in memory) in the same step, a cleared one not at all.
TEST_F(AnimationStateTest, AListenerMayAddOrClearTracksDuringAStep) {
    struct Case {
        const char* name;
        std::function<void(AnimationState&)> change;
        std::vector<float> trackTimes;  // -1 for an empty track
    };
    const std::vector<Case> cases = {
        {"adds", [](AnimationState& s) { s.SetAnimation(5, "spin", true); }, {1, 1, -1, -1, -1, 1}},
        {"clears the next", [](AnimationState& s) { s.ClearTrack(1); }, {1, -1}},
        {"clears all", [](AnimationState& s) { s.ClearTracks(); }, {}},
    };
    for (const Case& c : cases) {
        AnimationState tracks(data.get());
        auto* changer = GameObject::Create("changer")->AddComponent<TrackChanger>();
        changer->state = &tracks;
        changer->change = c.change;
        tracks.completions().Add<&TrackChanger::OnComplete>(changer);
        tracks.SetAnimation(0, "shot", false);
        tracks.SetAnimation(1, "spin", true);
        tracks.Update(1.0f);
        std::vector<float> times;
        for (int t = 0; t < tracks.trackCount(); ++t)
            times.push_back(tracks.GetCurrent(t) ? tracks.GetCurrent(t)->trackTime : -1);
        EXPECT_EQ(times, c.trackTimes) << c.name;
    }
}

TEST_F(AnimationStateTest, DestroyedListenerIsNeverCalled) {
    state.SetAnimation(0, "spin", true);
    Destroy(recorder->gameObject());
    Advance({0.6f});  // destruction pending: no further callbacks
    EXPECT_TRUE(recorder->heard.empty());
    Step();  // gone: the next call skips the freed listener and drops it
    Advance({1.0f});
    EXPECT_TRUE(state.events().empty());
    EXPECT_TRUE(state.completions().empty());
}

TEST_F(AnimationStateTest, ListenerAddedTwiceIsCalledOnceAndCanBeRemoved) {
    recorder->Listen(state);
    state.SetAnimation(0, "blink", false);
    Advance({0.0f});
    EXPECT_EQ(recorder->heard, (Heard{"blink:open"}));
    state.events().Remove<&Recorder::OnEvent>(recorder);
    state.SetAnimation(0, "blink", false);
    Advance({0.0f});
    EXPECT_EQ(recorder->heard, (Heard{"blink:open"}));
}

}  // namespace
}  // namespace engine
