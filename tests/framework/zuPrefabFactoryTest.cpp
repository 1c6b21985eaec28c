/*
 * Exercises a pooling prefab factory from its first set-up to objects it must refuse. The fixture
 * registers templates, one of which builds the factory and its entry list, and each test then asks
 * for copies by name and gives some of them back. A copy's path is request, use, return and reuse,
 * with its name deciding which pool it belongs to. Later tests disturb that path through destroyed
 * copies, renamed copies and disable hooks that call the factory again while a return is still
 * running.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "framework/zuPrefabFactory.h"

namespace {
using engine::GameObject;
using zuSystem::zuPrefabFactory;

class zuPrefabFactoryTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The builders are empty because the tests look only at names, active state, parents and
        // identity. These templates must be registered before the factory is built, since its
        // entries load them by name.
        engine::Resources::RegisterTemplate("Bullet", [](GameObject&) {});
        engine::Resources::RegisterTemplate("Ufo", [](GameObject&) {});
        engine::Resources::RegisterTemplate("Spark", [](GameObject&) {});
        engine::Resources::RegisterTemplate("zuGlobalReferences", [](GameObject& root) {
            auto* factory = root.AddComponent<zuPrefabFactory>();
            auto load = [](const char* n) { return engine::Resources::Load<engine::ObjectTemplate>(n); };
            // Each entry holds a template, its cache flag and the number of copies to prepare.
            // Bullet starts with three copies, while Spark is cached but starts with none. The
            // empty entry and the second Bullet stand before Ufo and Spark on purpose, so a scan
            // that stopped at either would lose the later names.
            factory->prefabDataList = {{load("Bullet"), true, 3}, {nullptr, false, 0}, {load("Bullet"), false, 0},
                                       {load("Ufo"), false, 0}, {load("Spark"), true, 0}};
        });
        factory = zuPrefabFactory::Instance();
    }
    zuPrefabFactory* factory = nullptr;
};

TEST_F(zuPrefabFactoryTest, PoolHandsOutPreparedCopiesInOrderThenGrowsAndReuses) {
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->transform()->childCount(), 3) << "prepared copies wait under the factory";
    GameObject* copies[4];
    // The first three requests use up the prepared copies in child order; the fourth finds none
    // idle and makes a new one, which has no parent.
    for (auto& c : copies) c = factory->Instantiate("Bullet");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(copies[i], factory->transform()->GetChild(i)->gameObject());
    EXPECT_EQ(copies[3]->transform()->parent(), nullptr);
    for (auto* c : copies) {
        EXPECT_TRUE(c->activeSelf());
        // Pooled copies carry the bare template name, because that name leads back to the pool
        // when they are returned.
        EXPECT_EQ(c->name(), "Bullet");
    }
    GameObject* elsewhere = GameObject::Create("elsewhere");
    copies[1]->transform()->SetParent(elsewhere->transform(), false);
    copies[1]->transform()->SetLocalPosition({4, 2, 0});
    factory->Destroy(copies[1]);
    EXPECT_FALSE(copies[1]->activeSelf());
    // Only copies[1] is idle among the four, so it must be the one handed out. Its parent and
    // position are not reset, so a caller has to place a reused copy itself.
    GameObject* again = factory->Instantiate("Bullet");
    EXPECT_EQ(again, copies[1]);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform()->parent(), elsewhere->transform()) << "kept where it was given back";
    EXPECT_EQ(again->transform()->localPosition(), (engine::Vector3{4, 2, 0}));
}

TEST_F(zuPrefabFactoryTest, CacheOnRequestPlainCopiesAndUnknownNames) {
    // The Ufo entry is not cached, so the true argument is what makes this copy pooled. The next
    // request leaves it out and gets a plain "(Clone)" copy, although a pooled Ufo already exists.
    GameObject* pooled = factory->Instantiate("Ufo", true);
    EXPECT_EQ(pooled->name(), "Ufo");
    GameObject* plain = factory->Instantiate("Ufo");
    EXPECT_EQ(plain->name(), "Ufo(Clone)");
    engine::Ref<GameObject> plainRef(plain);
    factory->Destroy(plain);
    // Destruction is deferred, so the reference is checked only after a step.
    Step();
    EXPECT_FALSE(plainRef) << "a copy no pool knows is destroyed";
    factory->Destroy(pooled);
    EXPECT_FALSE(pooled->activeSelf());
    EXPECT_EQ(factory->Instantiate("Nothing"), nullptr);
    factory->Destroy(nullptr);
}

// A name no entry holds makes nothing; it is logged by name once, however often it is asked for, so a
// missing template shows in a run's log without flooding it.
TEST_F(zuPrefabFactoryTest, AnUnknownNameIsLoggedOnceByName) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(factory->Instantiate("stage_099"), nullptr);
        EXPECT_EQ(factory->Instantiate("vfx_none", true), nullptr);
    }
    // A known name between the failures adds no warning: six failed requests and one success leave
    // exactly two messages.
    EXPECT_NE(factory->Instantiate("Ufo"), nullptr);
    EXPECT_EQ(log.messages(engine::LogLevel::Warning),
              (std::vector<std::string>{"no template for 'stage_099'", "no template for 'vfx_none'"}));
    EXPECT_EQ(log.countAtLeast(engine::LogLevel::Warning), 2);
}

TEST_F(zuPrefabFactoryTest, DuplicateAndEmptyEntriesAreSkippedWithoutDroppingLaterOnes) {
    EXPECT_NE(factory->SearchData("Ufo").prefab, nullptr) << "an entry after the duplicate still counts";
    EXPECT_TRUE(factory->SearchData("Bullet").isCache) << "the first Bullet entry wins";
    EXPECT_EQ(factory->SearchData("Nope").prefab, nullptr);
}

TEST_F(zuPrefabFactoryTest, DeadPoolEntryIsMarkedUsedAndAFreshCopyAppended) {
    GameObject* a = factory->Instantiate("Spark");
    factory->Destroy(a);
    engine::DestroyImmediate(a);  // other code destroys the idle copy
    // The pool's only entry now refers to a destroyed object, so the request has to pass over it
    // and make a copy.
    GameObject* b = factory->Instantiate("Spark");
    ASSERT_NE(b, nullptr);
    factory->Destroy(b);
    EXPECT_EQ(factory->Instantiate("Spark"), b) << "the dead entry is never handed out again";
}

TEST_F(zuPrefabFactoryTest, PooledCopyGivenBackWithCacheTrueLeavesThePool) {
    GameObject* a = factory->Instantiate("Spark");
    factory->Destroy(a, true);
    EXPECT_FALSE(a->activeSelf());
    // With true the copy is switched off and dropped from the pool but not destroyed, so nothing
    // is idle and a new copy is made.
    GameObject* b = factory->Instantiate("Spark");
    EXPECT_NE(b, a);
}

TEST_F(zuPrefabFactoryTest, SecondFactoryPreparesNothing) {
    auto bullet = engine::Resources::Load<engine::ObjectTemplate>("Bullet");
    auto* second = GameObject::Create("copy")->AddComponent<zuPrefabFactory>();
    second->prefabDataList = {{bullet, true, 3}};
    EXPECT_EQ(second->transform()->childCount(), 0);
}

// Giving a copy back runs its disable hooks, which may ask the factory for more copies.
class AsksForMore : public engine::Behaviour {
public:
    void OnDisable() override {
        // These requests enlarge the pool while Destroy is still at work on the copy, so a
        // reference into the pool taken before the hook may not survive it. The copy must not
        // count as idle yet either, or the first request here would take it back.
        for (int i = 0; i < 16; ++i) zuPrefabFactory::Instance()->Instantiate("Spark");
    }
};

TEST_F(zuPrefabFactoryTest, DisableHookThatGrowsThePoolWhileACopyIsGivenBack) {
    GameObject* a = factory->Instantiate("Spark");
    a->AddComponent<AsksForMore>();
    factory->Destroy(a);
    EXPECT_FALSE(a->activeSelf());
    GameObject* again = nullptr;
    // The limit of 20 makes a lost copy fail the test instead of looping forever.
    for (int i = 0; i < 20 && again != a; ++i) again = factory->Instantiate("Spark");
    EXPECT_EQ(again, a) << "the copy given back is idle in its pool";
}

TEST_F(zuPrefabFactoryTest, TheFirstIdleEntryWinsAfterACopyLeavesThePool) {
    GameObject* c[3];
    for (auto& copy : c) copy = factory->Instantiate("Bullet");
    factory->Destroy(c[1], true);
    factory->Destroy(c[2]);
    factory->Destroy(c[0]);
    // c[2] was returned before c[0], yet c[0] comes first: the choice follows pool order, not the
    // order of return.
    EXPECT_EQ(factory->Instantiate("Bullet"), c[0]);
    EXPECT_EQ(factory->Instantiate("Bullet"), c[2]);
    GameObject* fresh = factory->Instantiate("Bullet");
    EXPECT_NE(fresh, c[1]);
    factory->Destroy(c[2]);
    EXPECT_EQ(factory->Instantiate("Bullet"), c[2]) << "entries after the removed one are still found";
    EXPECT_FALSE(c[1]->activeSelf()) << "left in the scene, inactive";
}

// Giving back a copy from its own disable hook must not make it idle twice (handed out twice).
class GivesItselfBack : public engine::Behaviour {
public:
    // Enters Destroy a second time for the same copy, before the outer call has finished.
    void OnDisable() override { zuPrefabFactory::Instance()->Destroy(gameObject()); }
};

TEST_F(zuPrefabFactoryTest, ACopyGivenBackAgainByItsOwnHookIsIdleOnce) {
    GameObject* a = factory->Instantiate("Spark");
    a->AddComponent<GivesItselfBack>();
    factory->Destroy(a);
    GameObject* first = factory->Instantiate("Spark");
    GameObject* second = factory->Instantiate("Spark");
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);
}

// Pools go by the copy's name: a renamed copy is an object of its new name, and an object named
// like a pool that the pool does not hold is left alone.
TEST_F(zuPrefabFactoryTest, NamesDecideWhatAGivenBackObjectIs) {
    GameObject* renamed = factory->Instantiate("Spark");
    renamed->SetName("Spark renamed");
    engine::Ref<GameObject> renamedRef(renamed);
    factory->Destroy(renamed);
    GameObject* stranger = GameObject::Create("Spark");
    // The name matches a pool but the object is none of its entries, so it is neither idled nor
    // destroyed.
    factory->Destroy(stranger);
    Step();
    EXPECT_FALSE(renamedRef) << "destroyed like any object no pool knows";
    EXPECT_TRUE(stranger->activeSelf()) << "untouched";
    EXPECT_NE(factory->Instantiate("Spark"), stranger);
}

TEST_F(zuPrefabFactoryTest, ObjectPendingDestructionIsRefused) {
    GameObject* a = factory->Instantiate("Bullet");
    // The object stays readable until the destruction is carried out. Idling it now would leave
    // the pool an entry that is about to die.
    engine::Destroy(a);
    factory->Destroy(a);
    EXPECT_TRUE(a->activeSelf()) << "left to its destruction, not idled into the pool";
}

}  // namespace
