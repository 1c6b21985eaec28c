// Movers that leave the camera's view: the edge test, the subclass's say, and what happens before
// the view is measured.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Camera.h"
#include "framework/zuAutoDestroyBehaviour.h"
#include "framework/zuPrefabFactory.h"

namespace {
using engine::GameObject;
using zuSystem::zuAutoDestroyBehaviour;
using zuSystem::zuPrefabFactory;

// A mover whose answer to the edge test is set from outside and which counts how often it was
// asked.
class Mover final : public zuAutoDestroyBehaviour {
public:
    bool keep = false;
    int offered = 0;

protected:
    // Returning true means the subclass deals with the object itself, so it stays active.
    // Returning false lets the base class give it back to the pool.
    bool OnAutoDestroy() override {
        ++offered;
        return keep;
    }
};

class zuAutoDestroyBehaviourTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::RegisterTemplate("Mover", [](GameObject& root) { root.AddComponent<Mover>(); });
        // The factory comes from this template, and its list loads "Mover" by name, so both
        // templates have to be registered before Instance is called below.
        engine::Resources::RegisterTemplate("zuGlobalReferences", [](GameObject& root) {
            root.AddComponent<zuPrefabFactory>()->prefabDataList = {
                {engine::Resources::Load<engine::ObjectTemplate>("Mover"), true, 0}};
        });
        factory = zuPrefabFactory::Instance();
        // A fatal failure in SetUp makes googletest skip the test body, so no test goes on with a
        // null factory.
        ASSERT_NE(factory, nullptr);
    }
    // Kept out of SetUp because one test needs movers to start while there is no camera.
    static void AddCamera() {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>();
    }
    // A pooled mover, started.
    Mover* Spawn() {
        Mover* mover = factory->Instantiate("Mover")->GetComponent<Mover>();
        // The frame lets the new mover start, and a start is when the view gets measured if a
        // camera is there.
        Step();
        return mover;
    }
    zuPrefabFactory* factory = nullptr;
};

TEST_F(zuAutoDestroyBehaviourTest, TheViewIsMeasuredOnceAndItsEdgesCountAsOut) {
    // The camera must exist before the first mover starts, or that start would leave the view
    // unmeasured.
    AddCamera();
    Mover* mover = Spawn();
    ASSERT_TRUE(zuAutoDestroyBehaviour::initialized());
    const auto rect = zuAutoDestroyBehaviour::worldRect();
    // The reference portrait screen at the default half height of 6.67 units.
    EXPECT_FLOAT_EQ(rect.xMin, -6.67f * 750.0f / 1334.0f);
    EXPECT_FLOAT_EQ(rect.yMin, -6.67f);
    EXPECT_FLOAT_EQ(rect.yMax, 6.67f);

    struct Case {
        const char* name;
        engine::Vector3 at;
        bool out;
    };
    // Positions exactly on an edge count as out, and 0.01 inside counts as in. The bottom case
    // also sits at z = 5 to show that depth does not keep a mover in view.
    const Case cases[] = {{"inside", {0, 0, 0}, false},
                          {"left edge", {rect.xMin, 0, 0}, true},
                          {"right edge", {rect.xMax, 0, 0}, true},
                          {"bottom edge", {0, rect.yMin, 5}, true},
                          {"above", {0, rect.yMax + 1, 0}, true},
                          {"just inside", {rect.xMin + 0.01f, 0, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mover->transform()->SetPosition(c.at);
        Step();
        EXPECT_EQ(mover->offered, c.out ? 1 : 0);
        // Returned to the pool in that frame: idle, and handed out again first.
        EXPECT_EQ(mover->gameObject()->activeSelf(), !c.out);
        if (!c.out) continue;
        // The mover is brought back to the centre before it is handed out again, otherwise the
        // next frame would return it once more. The pool gives back the same object, so its
        // counter has to be cleared by hand for the next case.
        mover->transform()->SetPosition({0, 0, 0});
        EXPECT_EQ(factory->Instantiate("Mover"), mover->gameObject());
        mover->offered = 0;
        Step();
    }
}

TEST_F(zuAutoDestroyBehaviourTest, ASubclassThatTakesCareIsNotReturnedAndADisabledOneIsNotTested) {
    AddCamera();
    Mover* mover = Spawn();
    mover->keep = true;
    // 100 units is far beyond the half width of 3.75. Because the mover is kept, it remains out of
    // view and is offered again in each of the three frames.
    mover->transform()->SetPosition({100, 0, 0});
    Step(3);
    EXPECT_EQ(mover->offered, 3);
    EXPECT_TRUE(mover->gameObject()->activeSelf());

    mover->SetEnabled(false);
    EXPECT_FALSE(mover->isEnable());
    Step(3);
    EXPECT_EQ(mover->offered, 3);
}

TEST_F(zuAutoDestroyBehaviourTest, NothingIsTestedUntilACameraWasThereAtAStart) {
    // This start finds no camera, so the shared view stays unmeasured and even a mover at 100, 100
    // is left alone.
    Mover* early = Spawn();
    early->transform()->SetPosition({100, 100, 0});
    Step(2);
    EXPECT_FALSE(zuAutoDestroyBehaviour::initialized());
    EXPECT_EQ(early->offered, 0);
    EXPECT_TRUE(early->gameObject()->activeSelf());

    // The next mover to start measures the view; from then every mover is tested.
    AddCamera();
    // The measured view is shared, so the start of this second mover also brings the first under
    // the test.
    Spawn();
    EXPECT_TRUE(zuAutoDestroyBehaviour::initialized());
    Step();
    // The count stops at one because the mover goes idle in the pool as soon as it has been
    // offered and not kept.
    EXPECT_EQ(early->offered, 1);
    EXPECT_FALSE(early->gameObject()->activeSelf());
}

}  // namespace
