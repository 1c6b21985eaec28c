/*
 * Checks the static game object helpers, a trigger wrapper, a shared wait object and the
 * components that fit a layout to the screen. Each test builds a small object tree in the
 * fixture's engine, calls the code under test and compares the tree afterwards. Where a component
 * needs its fields on activation, the object is kept inactive until they are set, and the screen
 * tests depend on that order. Sequences move on only when a test steps the engine with a chosen
 * frame time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/core/Camera.h"
#include "engine/core/EventTrigger.h"
#include "engine/core/Time.h"
#include "framework/zuCoroutineHelper.h"
#include "framework/zuDynamicTransformByAspect.h"
#include "framework/zuGameObjectHelper.h"
#include "framework/zuSafeAreaScreen.h"
#include "framework/zuTrigger.h"

namespace {
using engine::GameObject;
using H = zuSystem::zuGameObjectHelper;

// Counts OnEnable calls, which shows whether an activation really happened or was skipped because
// nothing had to change.
class EnableCounter : public engine::Behaviour {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

class HelperTest : public EngineFixture {
protected:
    // New children go to the end of the parent's list; the order-sensitive expectations below rely
    // on that.
    GameObject* Child(GameObject* parent, const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
};

TEST_F(HelperTest, SafeSetActiveTouchesOnlyRealChanges) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = Child(parent, "child");
    auto* counter = child->AddComponent<EnableCounter>();
    // The counter was enabled once when it was added to the active child. Setting true again must
    // not enable it a second time, so the count stays 1.
    H::SafeSetActive(child, true);
    EXPECT_EQ(counter->enables, 1);
    parent->SetActive(false);
    // The component overload acts on the component's game object. With the parent off, the child
    // is already inactive in the hierarchy, so comparing against that state instead of the child's
    // own flag would skip a change that is needed.
    H::SafeSetActive(counter, false);
    EXPECT_FALSE(child->activeSelf()) << "own flag cleared although the parent already hides it";
    // A missing reference (an unset editor field, a destroyed object read through its handle).
    H::SafeSetActive(static_cast<GameObject*>(nullptr), true);
    // The casts choose the overload; a bare nullptr would fit both.
    H::SafeSetActive(static_cast<engine::Component*>(nullptr), false);
}

TEST_F(HelperTest, SearchesFollowTheSubtreeRules) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = Child(root, "a");
    GameObject* grand = Child(a, "grand");
    grand->SetTag("Enemy");
    GameObject* b = Child(root, "b");
    b->SetActive(false);
    // The search includes the object it starts from.
    EXPECT_EQ(H::FindDeep(root, "root", false), root);
    EXPECT_EQ(H::FindDeep(root, "grand", false), grand);
    // An inactive object is passed over unless the last argument admits it.
    EXPECT_EQ(H::FindDeep(root, "b", false), nullptr);
    EXPECT_EQ(H::FindDeep(root, "b", true), b);
    EXPECT_EQ(H::FindWithTag(root, "Enemy"), nullptr) << "grandchildren are not searched";
    // Depth first: grand follows its parent a and comes before b, the sibling of a.
    EXPECT_EQ(H::GetChildren(root, false), (std::vector<GameObject*>{a, grand}));
    EXPECT_EQ(H::GetChildren(root, true), (std::vector<GameObject*>{a, grand, b}));
    EXPECT_TRUE(H::GetChildren(b, false).empty());
    EXPECT_EQ(H::GetRoot(root), root);
    EXPECT_EQ(H::GetRoot(grand), root);
    grand->AddComponent<EnableCounter>();
    // Root carries no counter, so the single hit is grand, two levels down: unlike the tag search,
    // this one goes past the direct children.
    EXPECT_EQ(H::GetComponentsInChildrenWithoutSelf<EnableCounter>(root, false).size(), 1u);
}

TEST_F(HelperTest, ChangeChildsParentMovesAllInOrderAndDestroyChildsEmpties) {
    GameObject* from = GameObject::Create("from");
    GameObject* to = GameObject::Create("to");
    // A child already in place shows that the moved ones are appended after it and keep their own
    // order.
    Child(to, "existing");
    GameObject* c1 = Child(from, "1");
    GameObject* c2 = Child(from, "2");
    GameObject* c3 = Child(from, "3");
    H::ChangeChildsParent(from, to);
    EXPECT_EQ(H::GetChildCount(from), 0);
    EXPECT_EQ(H::GetChildrenWithoutGrandchildren(to),
              (std::vector<GameObject*>{to->transform()->GetChild(0)->gameObject(), c1, c2, c3}));
    H::ChangeChildsParent(to, c1);  // into its own subtree: refused, and no endless loop
    // No step follows, so the children must be off the parent as soon as the call returns.
    H::DestroyChilds(to);
    EXPECT_FALSE(H::HasChild(to));
}

TEST_F(HelperTest, LayersAndJson) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = Child(root, "child");
    H::SetLayer(root, "UI");
    EXPECT_EQ(root->layer(), 5);
    // The plain setter changes the named object only; the recursive one below also reaches the
    // child.
    EXPECT_EQ(child->layer(), 0);
    H::SetLayerRecursively(root, "Water");
    EXPECT_EQ(child->layer(), 4);
    // An unknown layer name leaves the layer as it was, here the 4 set by the recursive call.
    H::SetLayer(root, "NoSuchLayer");
    EXPECT_EQ(root->layer(), 4);
    // Root has no such component, which gives an empty optional and not an empty JSON text.
    EXPECT_FALSE(H::ToJson<EnableCounter>(root).has_value());
    EXPECT_NE(H::ToJson<engine::Transform>(root)->find("localScale"), std::string::npos);
}

TEST_F(HelperTest, TriggerEntriesAddAndRemoveByKind) {
    GameObject* go = GameObject::Create("button");
    auto* trigger = go->AddComponent<zuSystem::zuTrigger>();
    int calls = 0;
    trigger->AddTrigger(engine::EventTriggerType::PointerClick, [&](engine::BaseEventData&) { ++calls; });
    // A second handler of the same kind is added beside the first, so one click raises the count
    // to 2.
    trigger->AddTrigger(engine::EventTriggerType::PointerClick, [&](engine::BaseEventData&) { ++calls; });
    auto* events = go->GetComponent<engine::EventTrigger>();
    ASSERT_NE(events, nullptr);
    engine::PointerEventData data;
    events->OnPointerClick(data);
    EXPECT_EQ(calls, 2);
    // Removal by kind drops both click entries but keeps the EventTrigger component, which is
    // still read on the next line.
    trigger->RemoveAllTrigger(engine::EventTriggerType::PointerClick);
    EXPECT_TRUE(events->triggers.empty());

    GameObject* bare = GameObject::Create("bare");
    bare->AddComponent<zuSystem::zuTrigger>()->RemoveAllTrigger(engine::EventTriggerType::PointerDown);
    EXPECT_NE(bare->GetComponent<engine::EventTrigger>(), nullptr) << "an empty trigger component is added";
}

class SharedWaiter : public engine::Behaviour {
public:
    std::vector<std::int64_t> resumed;
    engine::Sequence Wait() {
        // The wait object is static and shared by all sequences that yield it, so it must not hold
        // the start time of any one of them.
        co_await zuSystem::zuCoroutineHelper::s_waitForSeconds_05;
        resumed.push_back(engine::Time::frameCount());
    }
};

TEST_F(HelperTest, SharedWaitIsMeasuredFromEachSequencesOwnYield) {
    auto* w = GameObject::Create("w")->AddComponent<SharedWaiter>();
    w->StartSequence(w->Wait());
    Step(1, 0.1f);
    w->StartSequence(w->Wait());
    Step(10, 0.1f);
    // With 0.1 s frames the first wait begins at time 0 and ends in frame 5; the second begins
    // after frame 1 and ends in frame 6. A start time kept in the shared object would move one of
    // the two.
    EXPECT_EQ(w->resumed, (std::vector<std::int64_t>{5, 6}));
}

class SafeAreaTest : public EngineFixture {
protected:
    void MakeCamera() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
    }
    engine::RectTransform* MakePanel() {
        GameObject* go = GameObject::Create("panel");
        // Inactive until m_panel is set, because the component works on the panel when it is
        // activated.
        go->SetActive(false);
        auto* rect = go->AddComponent<engine::RectTransform>();
        go->AddComponent<zuSystem::zuSafeAreaScreen>()->m_panel = rect;
        go->SetActive(true);
        return rect;
    }
};

TEST_F(SafeAreaTest, NotchedScreenAnchorsAndSecondInstanceReusesTheMeasure) {
    engine->SetScreenSize(1125, 2436);
    MakeCamera();
    engine::RectTransform* panel = MakePanel();
    // The insets are 102 pixels at the bottom and 132 at the top: 102 / 2436 = 0.041872 and 1 -
    // 132 / 2436 = 0.945813.
    EXPECT_NEAR(panel->anchorMin().y, 0.041872f, 1e-5);
    EXPECT_NEAR(panel->anchorMax().y, 0.945813f, 1e-5);
    EXPECT_FLOAT_EQ(panel->anchorMax().x, 1);
    engine->SetScreenSize(1080, 1920);
    engine::RectTransform* second = MakePanel();
    // The 102 pixels measured on the first screen are kept, but they are divided by the current
    // height of 1920.
    EXPECT_NEAR(second->anchorMin().y, 102.0f / 1920, 1e-5) << "measured once per process";
    engine::Vector3 result{0, 0, 7};
    zuSystem::zuSafeAreaScreen::ViewportToWorldPoint({0.5f, 0.5f, 0}, result);
    // The z passed in must survive the conversion.
    EXPECT_FLOAT_EQ(result.z, 7);
}

TEST_F(SafeAreaTest, PlainScreenIsWhollySafeAndAspectScales) {
    engine->SetScreenSize(1080, 1920);
    MakeCamera();
    engine::RectTransform* panel = MakePanel();
    EXPECT_EQ(panel->anchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(panel->anchorMax(), (engine::Vector2{1, 1}));
    engine::Vector3 centre;
    zuSystem::zuSafeAreaScreen::ViewportToWorldPoint({0.5f, 0.5f, 0}, centre);
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);

    GameObject* placed = GameObject::Create("placed");
    GameObject* scaled = GameObject::Create("scaled");
    scaled->SetActive(false);
    auto* fit = scaled->AddComponent<zuSystem::zuDynamicTransformByAspect>();
    // Viewport point (1, 1) is the top right corner, so the object's y must equal the upper world
    // bound.
    fit->m_translateDatas = {{placed, {1, 1, 0}}};
    scaled->SetActive(true);
    EXPECT_NEAR(scaled->transform()->localScale().x, 1.0005f, 1e-3);
    EXPECT_NEAR(placed->transform()->position().y, zuSystem::zuSafeAreaScreen::m_worldMax.y, 1e-4);
}

TEST_F(SafeAreaTest, NotchedScreenAspectFactor) {
    engine->SetScreenSize(1125, 2436);
    GameObject* scaled = GameObject::Create("scaled");
    scaled->AddComponent<zuSystem::zuDynamicTransformByAspect>();
    // The factor follows width over height: 1125 / 2436 = 0.4618 against 1080 / 1920 = 0.5625 is a
    // ratio of 0.821, the same as 0.8214 to the 1.0005 of the plain screen.
    EXPECT_NEAR(scaled->transform()->localScale().x, 0.8214f, 1e-3);
}

}  // namespace
