// Hooks may destroy, deactivate or create anything at once; the engine must stay sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Camera.h"
#include "engine/core/EventTrigger.h"
#include "engine/core/PointerHitArea.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Time.h"

namespace {
using engine::GameObject;

std::vector<std::string> g_log;

// Runs a test-given action in one hook and logs every hook.
class Hooked : public engine::Behaviour {
public:
    // Static, so every Hooked and Second shares them; an action meant for one component has to
    // check the id.
    static inline std::function<void(Hooked&)> onAwake, onEnable, onDisable, onDestroy, onUpdate;
    std::string id = "h";
    void Awake() override { Run("Awake", onAwake); }
    void OnEnable() override { Run("OnEnable", onEnable); }
    void OnDisable() override { Run("OnDisable", onDisable); }
    void OnDestroy() override { Run("OnDestroy", onDestroy); }
    void Update() override { Run("Update", onUpdate); }

private:
    void Run(const char* hook, const std::function<void(Hooked&)>& action) {
        // Logged before the action runs, because the action may free this object. Nothing after
        // the action touches a member, and the action itself is static, so it outlives the object.
        g_log.push_back(id + "." + hook);
        if (action) action(*this);
    }
};
class Second : public Hooked {
public:
    // Set in the constructor, so it is already right when Awake runs inside AddComponent.
    Second() { id = "s"; }
};

class HookSafetyTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_log.clear();
        // The actions are static and would otherwise carry over into the next test, along with
        // whatever they captured.
        Hooked::onAwake = Hooked::onEnable = Hooked::onDisable = Hooked::onDestroy = Hooked::onUpdate = nullptr;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Hooked::onAwake = Hooked::onEnable = Hooked::onDisable = Hooked::onDestroy = Hooked::onUpdate = nullptr;
    }
};

TEST_F(HookSafetyTest, DestroyImmediateOfItsOwnObjectFromHooks) {
    Hooked::onAwake = [](Hooked& h) {
        if (h.id == "h") engine::DestroyImmediate(&h);  // its own component, while waking
    };
    GameObject* go = GameObject::Create("a");
    // Inactive while the components are added, so neither wakes until both are there.
    // SetActive(true) then wakes them in one walk, and the first leaves the object in the middle
    // of it. That one was never enabled, so it gets OnDestroy with no OnEnable or OnDisable.
    go->SetActive(false);
    go->AddComponent<Hooked>();
    go->AddComponent<Second>();
    go->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"h.Awake", "h.OnDestroy", "s.Awake", "s.OnEnable"}))
        << "the next component is not skipped";

    g_log.clear();
    Hooked::onAwake = nullptr;
    // Asks again for the destruction that is already under way. It must end without recursing, and
    // the Ref must then read as empty.
    Hooked::onDestroy = [](Hooked& h) { engine::DestroyImmediate(h.gameObject()); };
    engine::Ref<GameObject> ref(go);
    engine::DestroyImmediate(go);
    EXPECT_FALSE(ref);
}

TEST_F(HookSafetyTest, ComponentAddedToALiveObjectThatDestroysItAtOnceWhileWaking) {
    // Here the object goes while AddComponent is still running, so its result is not used. No
    // OnEnable may follow on a component that is gone.
    Hooked::onAwake = [](Hooked& h) { engine::DestroyImmediate(h.gameObject()); };
    GameObject::Create("a")->AddComponent<Hooked>();
    EXPECT_EQ(g_log, (std::vector<std::string>{"h.Awake", "h.OnDestroy"}));
}

TEST_F(HookSafetyTest, ObjectDestroyedWhileWakingGetsNoEnable) {
    // Destroy, unlike DestroyImmediate, leaves the object in place until the frame is stepped. It
    // still exists when Awake returns, yet being marked is enough to keep OnEnable from it.
    Hooked::onAwake = [](Hooked& h) { engine::Destroy(h.gameObject()); };
    GameObject::Create("a")->AddComponent<Hooked>();
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"h.Awake", "h.OnDestroy"}));
}

TEST_F(HookSafetyTest, ReactivatedDuringDeactivationStaysWhollyActive) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Hooked>();
    auto* second = go->AddComponent<Second>();
    // The first component turns the object back on while the outer SetActive(false) is still going
    // through the components. The outer walk must then give up, or it would go on to disable the
    // second component of an active object.
    Hooked::onDisable = [](Hooked& h) {
        if (h.id == "h") h.gameObject()->SetActive(true);
    };
    go->SetActive(false);
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_TRUE(second->isActiveAndEnabled());
}

// Creates an object without naming a scene, so the object shows which scene was active when Awake
// ran.
class Maker : public engine::Behaviour {
public:
    void Awake() override { made = GameObject::Create("made"); }
    GameObject* made = nullptr;
};

TEST_F(HookSafetyTest, SingleLoadMakesTheNewSceneActiveBeforeItsHooks) {
    engine::SceneManager::RegisterScene("Boot", [](engine::Scene&) { GameObject::Create("boot")->AddComponent<Maker>(); });
    engine::SceneManager::LoadScene("Boot");
    auto* maker = engine::FindObjectOfType<Maker>();
    ASSERT_NE(maker, nullptr);
    ASSERT_NE(maker->made, nullptr);
    EXPECT_EQ(maker->made->scene()->name(), "Boot");
}

// A single load frees every scene object, the caller's too; from a hook it waits for the next
// frame's scene step, so the hook can go on using its own behaviour.
TEST_F(HookSafetyTest, SingleLoadFromAHookWaitsForTheNextFrame) {
    // Static, so the registered scene function can use it without capturing a local of this test.
    static int loads;
    loads = 0;
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) { ++loads; });
    // Pairs a hook's action slot with something that makes the engine call that hook.
    struct Case {
        const char* name;
        std::function<void(Hooked&)>* hook;
        std::function<void(GameObject*)> trigger;
    };
    const Case cases[] = {
        {"Update", &Hooked::onUpdate, [this](GameObject*) { Step(); }},
        {"OnEnable", &Hooked::onEnable, [](GameObject* go) { go->SetActive(true); }},
        {"OnDestroy", &Hooked::onDestroy, [](GameObject* go) { engine::DestroyImmediate(go); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = loads;
        GameObject* go = GameObject::Create("caller");
        go->AddComponent<Hooked>();
        // Adding the component to a live object has already enabled it, so the object is switched
        // off here, before the action is set, and the trigger's SetActive(true) calls the hook.
        if (c.hook == &Hooked::onEnable) go->SetActive(false);
        *c.hook = [](Hooked& h) {
            EXPECT_EQ(engine::SceneManager::LoadScene("Next"), nullptr) << "not loaded yet";
            h.id = "after";  // the caller is still there
            // The Ref is made after the load was asked for, so it shows whether the caller is
            // still alive inside the hook.
            g_log.push_back(engine::Ref<Hooked>(&h) ? "alive" : "freed");
        };
        g_log.clear();
        c.trigger(go);
        *c.hook = nullptr;
        EXPECT_NE(std::find(g_log.begin(), g_log.end(), "alive"), g_log.end());
        // For Update the trigger was a whole frame, and even then the load has not happened: it is
        // the step below that carries it out.
        EXPECT_EQ(loads, before);
        Step();
        EXPECT_EQ(loads, before + 1) << "loaded at the next frame's scene step";
        EXPECT_EQ(GameObject::Find("caller"), nullptr);
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Next");
    }
}

TEST_F(HookSafetyTest, QuitFromAnUpdateAfterAnImmediateDestroy) {
    // Behaviours after the quitter in the update list are freed by the quit while the walk is on.
    GameObject::Create("quitter")->AddComponent<Hooked>();
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Second>();
    GameObject::Create("tail")->AddComponent<Second>();
    // At the quit the walk is still at the first behaviour, the victim's entry is already a hole
    // and the tail's turn is still to come. The id check keeps the two Second components, which
    // share this action, from quitting as well.
    Hooked::onUpdate = [victim](Hooked& h) {
        if (h.id != "h") return;
        engine::DestroyImmediate(victim);
        engine::Engine::Current().Quit();
    };
    Step();
    EXPECT_EQ(engine->objectCount(), 0u);
}

TEST_F(HookSafetyTest, APressedObjectDestroyedOnDownGetsNoUp) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    GameObject* target = GameObject::Create("target");
    target->AddComponent<engine::PointerHitArea>();
    auto* trigger = target->AddComponent<engine::EventTrigger>();
    // The tap brings both a press and a release. Destroy does not free the target at once, so the
    // release must be held back because the target is marked as destroyed, not because it is gone.
    trigger->triggers.push_back({engine::EventTriggerType::PointerDown, {[target](engine::BaseEventData&) {
                                     g_log.push_back("down");
                                     engine::Destroy(target);
                                 }}});
    trigger->triggers.push_back(
        {engine::EventTriggerType::PointerUp, {[](engine::BaseEventData&) { g_log.push_back("up"); }}});
    engine->pointerInput().Tap({375, 667});
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"down"}));
}

TEST(TimeScale, NegativeOrNonFiniteScaleIsZero) {
    engine::Time::SetTimeScale(-2);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // NaN is neither below nor above zero, so a plain test for negative values would let it
    // through.
    engine::Time::SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The scale is static and this test has no fixture, so it is put back by hand for the tests
    // that follow.
    engine::Time::SetTimeScale(1);
}

}  // namespace
