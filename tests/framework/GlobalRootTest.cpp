/*
 * Checks how global and scene singletons are found, cached and found again as scenes load and
 * objects are destroyed. SetUp registers a template for the global root and a scene that brings
 * its own copy of it under the same name. The tests then ask for instances before or after loading
 * that scene and compare the result with the objects that exist.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "framework/zuGDBase.h"
#include "framework/zuGlobalBehaviour.h"
#include "framework/zuSingletonBehaviour.h"

namespace {
using engine::GameObject;

// Counts completed set-ups. The flag is static, so a second copy of the root finds it set and
// returns early from Awake.
class GlobalA : public zuSystem::zuGlobalBehaviour<GlobalA> {
public:
    static inline int setups = 0;
    static inline bool initialized = false;
    void Awake() override {
        if (initialized) return;
        ++setups;
        initialized = true;
    }
};
// Placed on a child of the root, so finding it shows that the search goes below the root object.
class GlobalB : public zuSystem::zuGlobalBehaviour<GlobalB> {};
// Never added to the template, so asking for it must give null.
class NotOnRoot : public zuSystem::zuGlobalBehaviour<NotOnRoot> {};
class SceneThing : public zuSystem::zuSingletonBehaviour<SceneThing> {};

class GlobalRootTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Static members outlive a test; a flag left set would make the next test's first root
        // inert.
        GlobalA::setups = 0;
        GlobalA::initialized = false;
        engine::Resources::RegisterTemplate("zuGlobalReferences", [](GameObject& root) {
            root.AddComponent<GlobalA>();
            GameObject* child = GameObject::Create("child");
            child->transform()->SetParent(root.transform(), false);
            child->AddComponent<GlobalB>();
        });
        engine::SceneManager::RegisterScene("Stage", [](engine::Scene&) {
            auto rootTemplate = engine::Resources::Load<engine::ObjectTemplate>("zuGlobalReferences");
            const std::string name = "zuGlobalReferences";
            engine::Engine::Current().Instantiate(*rootTemplate, nullptr, false, &name);
            GameObject::Create("stageThing")->AddComponent<SceneThing>();
        });
    }
    int RootCount() {
        int count = 0;
        // Counts by name, so the kept root and a scene's copy both add 1.
        engine->ForEachObject(true, [&](GameObject* go) { count += go->name() == "zuGlobalReferences"; });
        return count;
    }
};

TEST_F(GlobalRootTest, FirstAccessMakesOneRootThatSurvivesASceneLoad) {
    GlobalA* a = GlobalA::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name(), "zuGlobalReferences");
    GlobalB* b = GlobalB::Instance();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->transform()->root(), a->transform());
    EXPECT_EQ(RootCount(), 1);

    engine::SceneManager::LoadScene("Stage");  // brings its own copy of the root
    EXPECT_EQ(GlobalA::Instance(), a) << "caches keep pointing at the first root";
    EXPECT_EQ(GlobalA::setups, 1) << "the copy's set-up guard keeps it inert";
    EXPECT_EQ(RootCount(), 2);
}

TEST_F(GlobalRootTest, AFirstAskWhileASceneCopyStandsBesideTheKeptRootTakesTheKeptRoot) {
    auto rootTemplate = engine::Resources::Load<engine::ObjectTemplate>("zuGlobalReferences");
    const std::string name = "zuGlobalReferences";
    // Made directly and not through Instance, so nothing is cached yet when the scene's copy
    // arrives. This root is set up first, which leaves the copy inert.
    GameObject* kept = engine::Engine::Current().Instantiate(*rootTemplate, nullptr, false, &name);
    engine::DontDestroyOnLoad(kept);
    engine::SceneManager::LoadScene("Stage");  // its copy comes first in the scene walk
    ASSERT_EQ(RootCount(), 2);
    GlobalA* a = GlobalA::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject(), kept) << "not the inert copy, whose set-up never ran";
}

TEST_F(GlobalRootTest, DestroyedCacheSearchesAgainAndMissingTypeOrTemplateGivesNone) {
    engine::Ref<GlobalA> first(GlobalA::Instance());
    engine::DestroyImmediate(first->gameObject());
    GlobalA* second = GlobalA::Instance();
    ASSERT_NE(second, nullptr);
    // A reference to a destroyed object tests false, which shows that the second instance is a new
    // one.
    EXPECT_FALSE(first);
    EXPECT_NE(engine::Ref<GlobalA>(second), first);
    EXPECT_EQ(NotOnRoot::Instance(), nullptr);
    // The failed search for the missing type must not leave another root behind.
    EXPECT_EQ(RootCount(), 1);

    engine::DestroyImmediate(second->gameObject());
    // With both the root and its template gone there is nothing to find or build from.
    engine::Resources::Remove("zuGlobalReferences");
    EXPECT_EQ(GlobalA::Instance(), nullptr);
}

TEST_F(GlobalRootTest, SceneSingletonIsFoundAgainAfterItsSceneIsReplaced) {
    EXPECT_EQ(SceneThing::Instance(), nullptr);
    engine::SceneManager::LoadScene("Stage");
    SceneThing* first = SceneThing::Instance();
    ASSERT_NE(first, nullptr);
    engine::Ref<SceneThing> firstRef(first);
    // Loading the scene again destroys the first object, so a cached pointer to it may not be
    // returned.
    engine::SceneManager::LoadScene("Stage");
    SceneThing* second = SceneThing::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(firstRef);
}

TEST(zuGDBase, LoadWithoutAnImportFails) {
    zuSystem::zuGDBase asset;
    EXPECT_THROW(asset.Load("x.json"), zuSystem::zuNotImplementedError);
}

}  // namespace
