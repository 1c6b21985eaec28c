/*
 * Checks when coroutine sequences resume, what stops them, and what happens when ending one starts
 * more work. Runner's coroutines append to a list as they pass certain points, so a test compares
 * order and timing at once. StartSequence runs the body up to its first wait and returns an id, or
 * 0 if nothing is left running; Step then moves frames and time on. Later tests put work in the
 * destructors of coroutine locals, which run when a suspended sequence is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Time.h"

namespace {
using engine::GameObject;

class Runner : public engine::Behaviour {
public:
    // Scaled and Unscaled write frame counts, Child and Parent fixed numbers from 100 up, so the
    // two kinds stay distinct in these short runs.
    std::vector<std::int64_t> marks;
    engine::Sequence Scaled(float seconds) {
        marks.push_back(engine::Time::frameCount());
        co_await engine::WaitForSeconds{seconds};
        marks.push_back(engine::Time::frameCount());
    }
    engine::Sequence Unscaled(float seconds) {
        co_await engine::WaitForSecondsRealtime{seconds};
        marks.push_back(engine::Time::frameCount());
    }
    engine::Sequence Child() {
        marks.push_back(100);
        co_await engine::NextFrame{};
        marks.push_back(101);
    }
    engine::Sequence Parent() {
        co_await Child();
        marks.push_back(102);
        // The condition reads go through this, so the Runner has to outlive the wait.
        co_await engine::WaitUntil{[this] { return go; }};
        marks.push_back(103);
    }
    bool go = false;
};

class SequenceTest : public EngineFixture {
protected:
    Runner* MakeRunner() { return GameObject::Create("runner")->AddComponent<Runner>(); }
};

TEST_F(SequenceTest, RunsAtOnceToItsFirstWaitThenResumesOnScaledTime) {
    Runner* r = MakeRunner();
    const std::uint64_t id = r->StartSequence(r->Scaled(0.5f));
    EXPECT_EQ(r->marks, (std::vector<std::int64_t>{0}));
    // Four steps make 0.4 s, short of the 0.5 s wait; the fifth reaches it, hence the mark 5
    // below.
    Step(4, 0.1f);
    EXPECT_EQ(r->marks.size(), 1u);
    EXPECT_TRUE(engine->IsSequenceRunning(id));
    Step(1, 0.1f);
    EXPECT_EQ(r->marks, (std::vector<std::int64_t>{0, 5}));
    EXPECT_EQ(engine->runningSequenceCount(), 0u);
    EXPECT_FALSE(engine->IsSequenceRunning(id));
}

TEST_F(SequenceTest, AStoppedOrUnknownSequenceIsNotRunning) {
    Runner* r = MakeRunner();
    const std::uint64_t id = r->StartSequence(r->Scaled(10));
    r->StopSequence(id);
    EXPECT_FALSE(engine->IsSequenceRunning(id));
    EXPECT_FALSE(engine->IsSequenceRunning(0));
    EXPECT_FALSE(engine->IsSequenceRunning(id + 100));
}

TEST_F(SequenceTest, TimeScaleZeroFreezesScaledWaitsButNotUnscaledOnes) {
    Runner* r = MakeRunner();
    engine::Time::SetTimeScale(0);
    r->StartSequence(r->Scaled(0.2f));
    r->StartSequence(r->Unscaled(0.2f));
    Step(10, 0.1f);
    // 0 is Scaled's start and 2 the frame where Unscaled has waited its 0.2 s; Scaled gains
    // nothing in these ten frames, then needs frames 11 and 12 at normal speed, which gives the 12
    // below.
    EXPECT_EQ(r->marks, (std::vector<std::int64_t>{0, 2}));
    engine::Time::SetTimeScale(1);
    Step(2, 0.1f);
    EXPECT_EQ(r->marks, (std::vector<std::int64_t>{0, 2, 12}));
}

TEST_F(SequenceTest, NestedSequenceRunsFirstAndConditionIsPolled) {
    Runner* r = MakeRunner();
    r->StartSequence(r->Parent());
    EXPECT_EQ(r->marks, (std::vector<std::int64_t>{100}));
    Step();
    EXPECT_EQ(r->marks, (std::vector<std::int64_t>{100, 101, 102}));
    Step(3);
    EXPECT_EQ(r->marks.size(), 3u);
    // Setting the flag resumes nothing by itself; the next frame's poll does.
    r->go = true;
    Step();
    EXPECT_EQ(r->marks.back(), 103);
}

TEST_F(SequenceTest, DeactivatingOrDestroyingTheOwnerStopsItsSequences) {
    Runner* r = MakeRunner();
    r->StartSequence(r->Scaled(0.1f));
    r->gameObject()->SetActive(false);
    // Switching the object back on must not revive the sequence: its one mark is from the start.
    r->gameObject()->SetActive(true);
    Step(10, 0.1f);
    EXPECT_EQ(r->marks.size(), 1u);

    r->StartSequence(r->Scaled(0.1f));
    engine::Destroy(r->gameObject());
    EXPECT_EQ(engine->runningSequenceCount(), 0u);
    // r may be freed during these frames, so it isn't read again.
    Step(3, 0.1f);
}

engine::Sequence EndsAtOnce(int* ran) {
    ++*ran;
    co_return;
}

TEST_F(SequenceTest, DeactivationStopsWhatStillRunsAfterOthersEndedInEveryWay) {
    Runner* r = MakeRunner();
    Runner* other = MakeRunner();
    int ran = 0;
    // The body ends before any wait, so the id is 0 although it ran; the counter tells this apart
    // from a refused start.
    EXPECT_EQ(r->StartSequence(EndsAtOnce(&ran)), 0u);
    r->StartSequence(r->Scaled(0.1f));
    r->StopSequence(r->StartSequence(r->Scaled(5)));
    Step(2, 0.1f);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(engine->runningSequenceCount(), 0u) << "one ended at once, one by itself, one was stopped";
    r->StartSequence(r->Scaled(10));
    other->StartSequence(other->Scaled(10));
    r->gameObject()->SetActive(false);
    EXPECT_EQ(engine->runningSequenceCount(), 1u) << "the other owner's goes on";
    other->gameObject()->SetActive(false);
    EXPECT_EQ(engine->runningSequenceCount(), 0u);
}

TEST_F(SequenceTest, ASequenceCannotStartOnAnInactiveObject) {
    Runner* r = MakeRunner();
    r->gameObject()->SetActive(false);
    EXPECT_EQ(r->StartSequence(r->Scaled(0.1f)), 0u);
    // Scaled writes a mark before it waits, so an empty list shows the body was never entered.
    EXPECT_TRUE(r->marks.empty());
}

// A sequence whose end (its locals' destructors running) starts another, a few times over.
struct StartsAnotherWhenEnded {
    engine::Behaviour* owner;
    int left;
    int* ended;
    ~StartsAnotherWhenEnded();
};

// The local lives in the coroutine's frame, so stopping the sequence during the wait runs its
// destructor. A refused Chain never builds the local and so adds nothing to the count.
engine::Sequence Chain(engine::Behaviour* owner, int left, int* ended) {
    StartsAnotherWhenEnded local{owner, left, ended};
    co_await engine::WaitForSeconds{1000};
}

StartsAnotherWhenEnded::~StartsAnotherWhenEnded() {
    ++*ended;
    if (left > 0) engine::Engine::Current().StartSequence(*owner, Chain(owner, left - 1, ended));
}

TEST_F(SequenceTest, StoppingASequenceWhoseEndStartsAnother) {
    Runner* r = MakeRunner();
    int ended = 0;
    const std::uint64_t id = r->StartSequence(Chain(r, 40, &ended));
    r->StartSequence(r->Scaled(1000));
    // Ending the first link starts the next, with 39 left, while the stop is still under way; the
    // new one has to survive that stop.
    r->StopSequence(id);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(engine->runningSequenceCount(), 2u) << "the other and the one its end started";
    engine::DestroyImmediate(r->gameObject());
    EXPECT_EQ(ended, 2) << "the end that destroying the owner brings starts nothing on the dying owner";
    EXPECT_EQ(engine->runningSequenceCount(), 0u);
}

// A sequence started as its owner is destroyed ends as the object is freed; its end may add
// behaviours to the dying object, which must leave the frame's lists with it.
struct AddsBehavioursWhenEnded {
    GameObject* go;
    ~AddsBehavioursWhenEnded() {
        for (int i = 0; i < 8; ++i) go->AddComponent<Runner>();
    }
};

engine::Sequence AddOnEnd(GameObject* go) {
    AddsBehavioursWhenEnded local{go};
    co_await engine::WaitForSeconds{1000};
}

class StartsOnDestroy : public engine::Behaviour {
public:
    void OnDestroy() override { engine::Engine::Current().StartSequence(*this, AddOnEnd(gameObject())); }
};

TEST_F(SequenceTest, BehavioursAddedByASequenceEndingAsItsObjectIsFreedLeaveWithIt) {
    GameObject* go = GameObject::Create("dying");
    go->AddComponent<StartsOnDestroy>();
    go->AddComponent<Runner>();
    engine::DestroyImmediate(go);
    Step(2);
    EXPECT_EQ(engine->objectCount(), 0u);
}

// The engine's own start refuses an owner on its way out, as the behaviour's does: the body never
// runs, so nothing of it outlives the owner.
class StartsWhileDying : public engine::Behaviour {
public:
    std::vector<std::uint64_t>* ids = nullptr;
    std::vector<std::string>* ran = nullptr;
    // The text is taken by value because a coroutine keeps its parameters in its frame; a
    // reference could dangle once the caller returns.
    engine::Sequence Body(std::string when) {
        ran->push_back(when);
        co_await engine::WaitForSeconds{1000};
    }
    void Try(const std::string& when) {
        ids->push_back(engine::Engine::Current().StartSequence(*this, Body(when)));
    }
    void OnDisable() override { Try("OnDisable"); }
    void OnDestroy() override { Try("OnDestroy"); }
};

TEST_F(SequenceTest, TheEngineRefusesASequenceForAnOwnerBeingDestroyed) {
    std::vector<std::uint64_t> ids;
    std::vector<std::string> ran;
    auto make = [&] {
        auto* b = GameObject::Create("dying")->AddComponent<StartsWhileDying>();
        b->ids = &ids;
        b->ran = &ran;
        return b;
    };
    StartsWhileDying* pending = make();
    engine::Destroy(pending->gameObject());
    pending->Try("pending");
    engine::DestroyImmediate(make()->gameObject());
    // Only the component is destroyed here, not its object, so the refusal can't rest on the
    // object's state alone.
    auto* component = make();
    engine::DestroyImmediate(component);
    Step();
    EXPECT_EQ(ids, (std::vector<std::uint64_t>(7, 0))) << "pending, then OnDisable and OnDestroy three times";
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(engine->runningSequenceCount(), 0u);
}

// Sequences outliving every object (here of a behaviour on none) end at teardown, each one.
TEST_F(SequenceTest, TeardownEndsSequencesStartedByEndingOthers) {
    class Loose : public engine::Behaviour {};
    Loose owner;
    int ended = 0;
    engine->StartSequence(owner, Chain(&owner, 40, &ended));
    // Each ending but the last starts another sequence, so teardown has to go on until none
    // remains: left counts down from 40 to 0, which makes 41 endings. Engine::Current() has to
    // keep working meanwhile, since the destructor starts the next link through it.
    engine.reset();
    EXPECT_EQ(ended, 41);
}

}  // namespace
