#include <gtest/gtest.h>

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
        Counter::awakes = 0;
        engine::SceneManager::RegisterScene("Stage", [](engine::Scene&) {
            GameObject::Create("stageThing")->AddComponent<Counter>();
        });
    }
};

TEST_F(SceneTest, AdditiveLoadCompletesOnALaterFrame) {
    auto op = engine::SceneManager::LoadSceneAsync("Stage", engine::LoadSceneMode::Additive);
    EXPECT_FALSE(op->isDone());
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
    engine::Ref<GameObject> lose(GameObject::Create("lose"));
    engine::SceneManager::LoadScene("Stage");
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
    int childrenSeenAtAwake = -1;
    class Looker : public engine::Behaviour {
    public:
        int* seen = nullptr;
        void Awake() override {
            if (seen) *seen = transform()->childCount();
        }
    };
    engine::Resources::RegisterTemplate("Ship", [&](GameObject& root) {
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
    EXPECT_EQ(ship->transform()->position(), (engine::Vector3{5, 0, 0}));
    EXPECT_EQ(engine::Resources::Load<engine::ObjectTemplate>("Missing"), nullptr);
}

TEST_F(SceneTest, CameraConvertsBetweenScreenAndWorld) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    engine::Camera* main = engine::Camera::main();
    ASSERT_NE(main, nullptr);
    const engine::Vector3 centre = main->ScreenToWorldPoint({375, 667, 0});
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    const engine::Vector3 top = main->ViewportToWorldPoint({1, 1, 0});
    EXPECT_NEAR(top.y, 6.67f, 1e-4);
    EXPECT_NEAR(top.x, 3.75f, 1e-3);
    const engine::Vector3 back = main->WorldToScreenPoint(top);
    EXPECT_NEAR(back.x, 750, 1e-2);
}

}  // namespace
