// A callback that throws is caught where the engine called it, logged once per object and
// operation, and the engine goes on with the next component.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "engine/anim/WeakListeners.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
using engine::GameObject;
using engine::LogLevel;

// Counts its hooks (in a tally that outlives it) and throws from the one named in `failIn`.
class Hooks : public engine::Behaviour {
public:
    std::string failIn;
    // Null means the hooks are not counted.
    std::map<std::string, int>* calls = nullptr;

    void Awake() override { Hook("Awake"); }
    void OnEnable() override { Hook("OnEnable"); }
    void Start() override { Hook("Start"); }
    void Update() override { Hook("Update"); }
    void LateUpdate() override { Hook("LateUpdate"); }
    void OnDisable() override { Hook("OnDisable"); }
    void OnDestroy() override { Hook("OnDestroy"); }
    void OnApplicationPause(bool) override { Hook("OnApplicationPause"); }
    void OnApplicationQuit() override { Hook("OnApplicationQuit"); }

private:
    void Hook(const std::string& hook) {
        // Counted before the throw, so a failing hook still shows that it was called.
        if (calls) ++(*calls)[hook];
        if (hook == failIn) throw std::runtime_error("broken " + hook);
    }
};

// The capture is a member, so it is in place before SetUp runs and lasts past TearDown. Each test
// here sets expectedCallbackFailures to the number of errors it found in the log.
class CallbackFailureTest : public EngineFixture {
protected:
    LogCapture logs;
};

// The parameter is the name of the hook that throws.
class HookFailureTest : public CallbackFailureTest, public ::testing::WithParamInterface<const char*> {};

// Every hook of the failing behaviour runs as often as the clean one's after it on the same object,
// through the walks of activation, the frame, pause, deactivation, quit and destruction.
TEST_P(HookFailureTest, TheNextComponentStillGetsItsHookAndTheFailureIsLoggedOnce) {
    const std::string hook = GetParam();
    std::map<std::string, int> failing, clean;
    // The failing component is added first, so its hook comes before the clean one's and a walk
    // cut short by the throw would show in the clean tally. The fields are set in the builder
    // because Awake is one of the hooks under test: on a live object AddComponent wakes the
    // component before it returns, too late to set them.
    engine::Resources::RegisterTemplate("pair", [&](GameObject& root) {
        auto* first = root.AddComponent<Hooks>();
        first->failIn = hook;
        first->calls = &failing;
        root.AddComponent<Hooks>()->calls = &clean;
    });
    GameObject* go = engine::Instantiate(*engine::Resources::Load<engine::ObjectTemplate>("pair"));
    Step(3);
    engine->SetApplicationPaused(true);
    engine->SetApplicationPaused(false);
    go->SetActive(false);
    go->SetActive(true);
    Step();
    // Quitting inside the test brings on the last hooks, OnApplicationQuit, OnDisable and
    // OnDestroy, before the tallies are compared.
    engine->Quit();

    // Update and LateUpdate come to 4 from Step(3) and the single Step after the object is active
    // again. OnEnable counts the instantiation and the second SetActive(true), OnDisable the
    // SetActive(false) and the quit, and OnApplicationPause both the pause and the resume. Awake
    // and Start do not come again on reactivation.
    const std::map<std::string, int> expected{
        {"Awake", 1},     {"OnEnable", 2},           {"Start", 1},
        {"Update", 4},    {"LateUpdate", 4},         {"OnDisable", 2},
        {"OnDestroy", 1}, {"OnApplicationPause", 2}, {"OnApplicationQuit", 1}};
    EXPECT_EQ(clean, expected);
    EXPECT_EQ(failing, expected);
    const auto errors = logs.messages(LogLevel::Error);
    // With Update as the parameter the hook throws four times, yet one line is logged, since
    // object and operation are the same each time.
    ASSERT_EQ(errors.size(), 1u) << "logged once, though it failed " << expected.at(hook) << " time(s)";
    EXPECT_NE(errors[0].find(hook + " of "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'pair(Clone)'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("broken " + hook), std::string::npos) << errors[0];
    expectedCallbackFailures = 1;
}

INSTANTIATE_TEST_SUITE_P(EveryHook, HookFailureTest,
                         ::testing::Values("Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable",
                                           "OnDestroy", "OnApplicationPause", "OnApplicationQuit"));

// Two objects over two steps make four failures but two lines, one for each object, in the order
// the objects were created. Logging once must not silence a second object that fails in the same
// operation.
TEST_F(CallbackFailureTest, TwoObjectsFailingInOneStepAreEachLogged) {
    for (const char* name : {"first", "second"})
        GameObject::Create(name)->AddComponent<Hooks>()->failIn = "Update";
    Step(2);
    const auto errors = logs.messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("'first'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("'second'"), std::string::npos) << errors[1];
    expectedCallbackFailures = 2;
}

class Sequences : public engine::Behaviour {
public:
    std::vector<std::string> marks;
    // With atOnce the throw comes before the first wait, so inside the StartSequence call; without
    // it the coroutine waits a frame first and throws from the engine's step.
    engine::Sequence Fails(bool atOnce) {
        marks.push_back("child begins");
        if (!atOnce) co_await engine::NextFrame{};
        throw std::runtime_error("sequence broke");
    }
    // The child's exception surfaces at the co_await, so the second mark is added only if the
    // parent wrongly goes on.
    engine::Sequence Parent(bool atOnce) {
        co_await Fails(atOnce);
        marks.push_back("parent after child");
    }
    engine::Sequence Ticks() {
        for (;;) {
            marks.push_back("tick");
            co_await engine::NextFrame{};
        }
    }
};

// A nest whose child throws ends there, whether at its start or on a later frame; other sequences run on.
TEST_F(CallbackFailureTest, AFailingSequenceEndsAndTheOthersRunOn) {
    auto* atStart = GameObject::Create("at start")->AddComponent<Sequences>();
    auto* later = GameObject::Create("later")->AddComponent<Sequences>();
    auto* ticking = GameObject::Create("ticking")->AddComponent<Sequences>();
    ticking->StartSequence(ticking->Ticks());
    // A sequence runs up to its first wait inside StartSequence. This one throws there, so it is
    // over before the call returns, and the id is 0 instead of that of a running sequence.
    EXPECT_EQ(atStart->StartSequence(atStart->Parent(true)), 0u);
    const std::uint64_t id = later->StartSequence(later->Parent(false));
    EXPECT_TRUE(engine->IsSequenceRunning(id));
    Step(3);
    EXPECT_FALSE(engine->IsSequenceRunning(id));
    EXPECT_EQ(atStart->marks, (std::vector<std::string>{"child begins"}));
    EXPECT_EQ(later->marks, (std::vector<std::string>{"child begins"}));
    // One tick came at the start, before any frame, and one in each of the three steps.
    EXPECT_EQ(ticking->marks.size(), 4u);
    EXPECT_EQ(engine->runningSequenceCount(), 1u);
    const auto errors = logs.messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    // The failure at the start was logged during StartSequence, the other in the first step, which
    // fixes their order. Both carry the same operation text, though the first was not raised in a
    // frame.
    EXPECT_NE(errors[0].find("step sequence of"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'at start'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("'later'"), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find("sequence broke"), std::string::npos) << errors[1];
    expectedCallbackFailures = 2;
}

// A button whose handler throws, tapped through the real pointer input, twice.
TEST_F(CallbackFailureTest, AThrowingButtonHandlerIsLoggedOnceAndOtherButtonsWork) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasRaycaster>();
    // Anchored at the corner {0, 0}, a button's position is given in the same numbers as the taps
    // below. Squares of 100 around (100, 100) and (400, 400) lie far apart, so each tap can reach
    // only one of them.
    auto button = [&](const std::string& name, engine::Vector2 centre) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(canvas->transform(), false);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchors({0, 0});
        rt->SetAnchoredPosition(centre);
        rt->SetSizeDelta({100, 100});
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    };
    int clicks = 0;
    // A logic_error, where the other tests throw runtime_error: the catch must not depend on one
    // branch of the standard exceptions.
    button("broken", {100, 100})->onClick.AddListener([] { throw std::logic_error("handler broke"); });
    button("working", {400, 400})->onClick.AddListener([&] { ++clicks; });
    std::map<std::string, int> after;
    // This object has no part in the clicks; its LateUpdate count shows that each frame ran on
    // past the pointer input that threw.
    GameObject::Create("after")->AddComponent<Hooks>()->calls = &after;
    for (int i = 0; i < 2; ++i) {
        engine->pointerInput().Tap({100, 100});
        engine->pointerInput().Tap({400, 400});
        Step();
    }
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(after["LateUpdate"], 2) << "the frames went on";
    // The log is read after the quit, so an error raised while shutting down would be counted as
    // well.
    engine->Quit();
    const auto errors = logs.messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("OnPointerClick of engine::Button on 'broken'"), std::string::npos) << errors[0];
    expectedCallbackFailures = 1;
}

class ThrowsOnEnter final : public engine::Behaviour, public engine::ITriggerHandler {
public:
    int enters = 0;
    bool fails = false;
    void OnTriggerEnter(engine::Collider2D&) override {
        // Counted before the throw, so the test can tell a handler that failed from one that was
        // not called.
        ++enters;
        if (fails) throw std::runtime_error("trigger broke");
    }
};

// Neither object is moved after it is created, so the two boxes overlap and the first step reports
// a contact. Object a has two handlers with the failing one first: the throw must cost neither the
// second handler on a nor the one on b its call.
TEST_F(CallbackFailureTest, AThrowingTriggerHandlerLeavesTheNextHandlerItsContact) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* failing = a->AddComponent<ThrowsOnEnter>();
    failing->fails = true;
    auto* next = a->AddComponent<ThrowsOnEnter>();
    GameObject* b = GameObject::Create("b");
    b->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* other = b->AddComponent<ThrowsOnEnter>();
    Step();
    EXPECT_EQ(failing->enters, 1);
    EXPECT_EQ(next->enters, 1);
    EXPECT_EQ(other->enters, 1);
    const auto errors = logs.messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("OnTriggerEnter of"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'a'"), std::string::npos) << errors[0];
    expectedCallbackFailures = 1;
}

class Listener : public engine::Behaviour {
public:
    int heard = 0;
    bool fails = false;
    void Hear(int) {
        // As above, the call is counted even when it goes on to throw.
        ++heard;
        if (fails) throw std::runtime_error("listener broke");
    }
};

// No frame is stepped here: the exception has to be caught inside Invoke, or it would leave the
// test body. The failing listener is added first, so the next one's count depends on the walk
// going on. Two calls give two failures and one line, and the failing listener stays subscribed
// after its first throw.
TEST_F(CallbackFailureTest, AThrowingAnimationListenerLeavesTheNextOneItsCall) {
    auto* failing = GameObject::Create("failing")->AddComponent<Listener>();
    failing->fails = true;
    auto* next = GameObject::Create("next")->AddComponent<Listener>();
    engine::WeakListeners<int> listeners;
    listeners.Add<&Listener::Hear>(failing);
    listeners.Add<&Listener::Hear>(next);
    listeners.Invoke(1);
    listeners.Invoke(2);
    EXPECT_EQ(failing->heard, 2);
    EXPECT_EQ(next->heard, 2);
    ASSERT_EQ(logs.count(LogLevel::Error), 1);
    EXPECT_NE(logs.messages(LogLevel::Error)[0].find("'failing'"), std::string::npos);
    expectedCallbackFailures = 1;
}

// Both phases share a slot and run in the order they were added, so the broken one throws ahead of
// the later one in each of the three frames. The line names the phase, since there is no object to
// name.
TEST_F(CallbackFailureTest, AThrowingFramePhaseIsLoggedOnceAndTheNextPhaseRuns) {
    int later = 0;
    engine->phases().Add(engine::FrameSlot::Layout, "broken phase", [] { throw std::runtime_error("no"); });
    engine->phases().Add(engine::FrameSlot::Layout, "later phase", [&] { ++later; });
    Step(3);
    EXPECT_EQ(later, 3);
    ASSERT_EQ(logs.count(LogLevel::Error), 1);
    EXPECT_NE(logs.messages(LogLevel::Error)[0].find("frame phase broken phase"), std::string::npos);
    expectedCallbackFailures = 1;
}

}  // namespace
