/*
 * Scenes are registered as functions that build their objects, then loaded, unloaded and searched
 * by object name. The tests fix when each change takes effect: some at once, others only after a
 * frame has been stepped. Further tests cover copies made from templates, the camera's conversions
 * and the choice of the main camera. A static counter of Awake calls shows whether the registered
 * scene was really built.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/core/Camera.h"

namespace {
using engine::GameObject;

class Counter : public engine::Behaviour {
public:
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

class SceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The counter is static and would carry over from the test before.
        Counter::awakes = 0;
        engine::SceneManager::RegisterScene(
            "Stage", [](engine::Scene&) { GameObject::Create("stageThing")->AddComponent<Counter>(); });
    }
};

TEST_F(SceneTest, AdditiveLoadCompletesOnALaterFrame) {
    auto op = engine::SceneManager::LoadSceneAsync("Stage", engine::LoadSceneMode::Additive);
    EXPECT_FALSE(op->isDone());
    // Asking for the load builds nothing yet; the objects appear during the step.
    EXPECT_EQ(GameObject::Find("stageThing"), nullptr);
    Step();
    EXPECT_TRUE(op->isDone());
    ASSERT_NE(GameObject::Find("stageThing"), nullptr);
    EXPECT_EQ(GameObject::Find("stageThing")->scene()->name(), "Stage");
    EXPECT_EQ(Counter::awakes, 1);
}

TEST_F(SceneTest, PersistentObjectsSurviveASingleLoadOthersDoNot) {
    GameObject* keep = GameObject::Create("keep");
    engine::DontDestroyOnLoad(keep);
    // A Ref turns false once its object is destroyed, where a plain pointer would dangle.
    engine::Ref<GameObject> lose(GameObject::Create("lose"));
    engine::SceneManager::LoadScene("Stage");
    // A single load takes effect within the call, so no step is needed here, unlike the unload
    // below.
    EXPECT_EQ(GameObject::Find("keep"), keep);
    EXPECT_FALSE(lose);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Stage");
    auto op = engine::SceneManager::UnloadSceneAsync("Stage");
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(GameObject::Find("stageThing"), nullptr);
    EXPECT_EQ(GameObject::Find("keep"), keep);
}

TEST_F(SceneTest, TemplateCopiesAreNamedAndWakeAfterTheWholeTreeIsBuilt) {
    // Starts at a value no child count can have, so an Awake that never ran, or ran before the
    // pointer was set, is told apart from one that saw no children.
    int childrenSeenAtAwake = -1;
    class Looker : public engine::Behaviour {
    public:
        int* seen = nullptr;
        void Awake() override {
            if (seen) *seen = transform()->childCount();
        }
    };
    engine::Resources::RegisterTemplate("Ship", [&](GameObject& root) {
        // The component is added before the child exists, so counting one child proves that Awake
        // waited for the whole function to finish.
        root.AddComponent<Looker>()->seen = &childrenSeenAtAwake;
        GameObject::Create("gun")->transform()->SetParent(root.transform(), false);
    });
    auto shipTemplate = engine::Resources::Load<engine::ObjectTemplate>("Ship");
    ASSERT_TRUE(shipTemplate);
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({5, 0, 0});
    GameObject* ship = engine::Instantiate(*shipTemplate, parent->transform());
    EXPECT_EQ(ship->name(), "Ship(Clone)");
    EXPECT_EQ(childrenSeenAtAwake, 1);
    // The copy has no offset of its own and so lands on its parent's position.
    EXPECT_EQ(ship->transform()->position(), (engine::Vector3{5, 0, 0}));
    EXPECT_EQ(engine::Resources::Load<engine::ObjectTemplate>("Missing"), nullptr);
}

TEST_F(SceneTest, CameraConvertsBetweenScreenAndWorld) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    engine::Camera* main = engine::Camera::main();
    ASSERT_NE(main, nullptr);
    // The screen is 750 x 1334 pixels at 100 to the unit, so its middle is the origin and its top
    // right corner lies at (3.75, 6.67).
    const engine::Vector3 centre = main->ScreenToWorldPoint({375, 667, 0});
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    const engine::Vector3 top = main->ViewportToWorldPoint({1, 1, 0});
    EXPECT_NEAR(top.y, 6.67f, 1e-4);
    EXPECT_NEAR(top.x, 3.75f, 1e-3);
    const engine::Vector3 back = main->WorldToScreenPoint(top);
    EXPECT_NEAR(back.x, 750, 1e-2);
}

// The parent is set last, so the camera is already working when it moves in the hierarchy.
GameObject* MakeCamera(const char* name, engine::Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    go->SetTag("MainCamera");
    go->AddComponent<engine::Camera>();
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

// The first enabled camera on an active object tagged "MainCamera", in object order, after every
// change that can make another one that.
TEST_F(SceneTest, MainCameraFollowsEveryChangeOfTheCameras) {
    using engine::Camera;
    // Asks for the main camera afresh each time, so a result remembered from before a change would
    // show.
    auto mainName = [] {
        Camera* camera = Camera::main();
        return camera ? camera->gameObject()->name() : std::string("none");
    };
    EXPECT_EQ(mainName(), "none");
    GameObject* rig = GameObject::Create("rig");
    // Created before a and b, yet expected after them: persistent objects come last whatever their
    // age.
    GameObject* persistent = MakeCamera("persistent");
    engine::DontDestroyOnLoad(persistent);
    EXPECT_EQ(mainName(), "persistent");
    GameObject* a = MakeCamera("a", rig->transform());
    GameObject* b = MakeCamera("b");
    EXPECT_EQ(mainName(), "a") << "scene objects before the persistent ones, in order";

    a->GetComponent<Camera>()->SetEnabled(false);
    EXPECT_EQ(mainName(), "b");
    a->GetComponent<Camera>()->SetEnabled(true);
    EXPECT_EQ(mainName(), "a");

    a->SetTag("Untagged");
    EXPECT_EQ(mainName(), "b");
    a->SetTag("MainCamera");
    rig->SetActive(false);
    EXPECT_EQ(mainName(), "b") << "an inactive parent hides it";
    rig->SetActive(true);
    EXPECT_EQ(mainName(), "a");

    b->transform()->SetParent(rig->transform(), false);
    // Under the rig b would stand behind a; as first sibling it comes before it.
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(mainName(), "b") << "moved before a";

    // Destruction is completed in a later step, but the camera must stop counting right away, or
    // callers would get one about to vanish.
    engine::Destroy(b->GetComponent<Camera>());
    EXPECT_EQ(mainName(), "a") << "a camera being destroyed is none at once";
    Step();
    engine::DestroyImmediate(a);
    EXPECT_EQ(mainName(), "persistent");
    // Destroying the whole object hides its camera just as promptly, again without a step.
    engine::Destroy(persistent);
    EXPECT_EQ(mainName(), "none");
}

// Loads asked for by the quit hooks (queued, as from any hook) and by the destruction hooks that
// follow never build their scene, however many frames come after.
TEST_F(SceneTest, ALoadAskedForDuringQuitNeverRuns) {
    class LoadsOnQuit : public engine::Behaviour {
    public:
        void OnApplicationQuit() override { engine::SceneManager::LoadScene("Stage"); }
        void OnDestroy() override {
            engine::SceneManager::LoadScene("Stage");
            engine::SceneManager::LoadSceneAsync("Stage", engine::LoadSceneMode::Additive);
        }
    };
    GameObject::Create("quitter")->AddComponent<LoadsOnQuit>();
    engine->Quit();
    // Two frames give a queued or asynchronous load the time it would need to complete.
    Step(2);
    // The counter catches a scene that was built and torn down again, which the search by name
    // would miss.
    EXPECT_EQ(Counter::awakes, 0);
    EXPECT_EQ(GameObject::Find("stageThing"), nullptr);
}

}  // namespace
