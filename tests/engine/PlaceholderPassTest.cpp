/*
 * Checks which objects the engine outlines as placeholders and when it fills its draw list at all.
 * Each test builds a small scene, runs frames with Step and reads the draw list afterwards.
 * Placeholders need a renderer, so the tests install a CountingRenderer before expecting any.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Camera.h"
#include "engine/core/DrawList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PointerHitArea.h"
#include "engine/core/Transform.h"
#include "engine/render/CountingRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

class PlaceholderPassTest : public EngineFixture {};

TEST_F(PlaceholderPassTest, ATapTargetWithNothingToShowGetsAPlaceholderAndAPlainObjectNothing) {
    engine::GameObject* target = engine::GameObject::Create("target");
    target->transform()->SetPosition({1, 2, 0});
    target->transform()->SetLocalScale({2, 1, 1});
    auto* area = target->AddComponent<engine::PointerHitArea>();
    area->size = {1.5f, 1};
    area->sortingOrder = 4;
    // None of these three has a hit area, so none may add an item to the list.
    engine::GameObject::Create("plain")->transform()->SetPosition({-3, 0, 0});
    engine::GameObject::Create("hidden")->SetActive(false);
    engine::GameObject::Create("ui")->AddComponent<engine::RectTransform>();
    Step();
    EXPECT_TRUE(engine->drawList().empty()) << "without a renderer nothing is drawn, so no placeholders";
    engine->SetRenderer(std::make_unique<CountingRenderer>());
    Step();

    const auto& items = engine->drawList().items();
    ASSERT_EQ(items.size(), 1u) << "the plain object, a manager or a parent, draws nothing";
    EXPECT_EQ(items[0].kind, engine::DrawKind::Rect);
    EXPECT_TRUE(items[0].outline);
    // The area's size times the object's scale, centred on its position: 1.5 * 2 = 3 wide and 1
    // high, so the corner lies at (1 - 1.5, 2 - 0.5) = (-0.5, 1.5).
    EXPECT_EQ(items[0].rect, (engine::Rect{-0.5f, 1.5f, 3, 1}));
    EXPECT_EQ(items[0].orderInLayer, 4);
    EXPECT_EQ(std::string(items[0].label), "target");
    EXPECT_EQ(items[0].space, engine::DrawSpace::World);
}

// Whether an object shows itself follows its components as they come and go, also through a base
// (a skeleton is a draw source).
TEST_F(PlaceholderPassTest, AnObjectLosesItsPlaceholderWhileAComponentShowsIt) {
    engine->SetRenderer(std::make_unique<CountingRenderer>());
    engine::GameObject* go = engine::GameObject::Create("thing");
    go->AddComponent<engine::PointerHitArea>()->size = {1, 1};
    // Runs a frame before counting, so the result reflects the components as they stood in that
    // frame. Matching outline and label leaves out whatever the components themselves draw.
    auto placeholders = [&] {
        Step();
        int n = 0;
        for (const auto& item : engine->drawList().items()) n += item.outline && item.label == "thing";
        return n;
    };
    EXPECT_EQ(placeholders(), 1);
    auto* skeleton = go->AddComponent<engine::SkeletonAnimation>();
    auto* camera = go->AddComponent<engine::Camera>();
    EXPECT_EQ(placeholders(), 0);
    skeleton->SetEnabled(false);
    EXPECT_EQ(placeholders(), 0) << "a disabled component still owns its object's looks";
    // Destruction waits for the end of a frame.
    engine::Destroy(skeleton);
    // The skeleton is still present during this frame and goes at its end, so only the frame run
    // by the next count is without it.
    Step();
    EXPECT_EQ(placeholders(), 0) << "the camera still shows it";
    engine::Destroy(camera);
    Step();
    // With skeleton and camera both gone, nothing shows the object and its outline returns.
    EXPECT_EQ(placeholders(), 1);
}

// A headless run that draws nothing can switch the draw list off; a renderer draws all the same.
TEST_F(PlaceholderPassTest, TheDrawListWithoutARendererCanBeSwitchedOff) {
    engine::GameObject* canvas = engine::GameObject::Create("canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* panel = engine::GameObject::Create("panel");
    panel->transform()->SetParent(canvas->transform(), false);
    panel->AddComponent<engine::RectTransform>();
    panel->AddComponent<engine::Image>();
    Step();
    // The one item comes from the image; the canvas adds none of its own.
    EXPECT_EQ(engine->drawList().items().size(), 1u) << "made for whoever reads it";
    engine->SetDrawListWithoutRenderer(false);
    Step();
    EXPECT_TRUE(engine->drawList().empty());
    // The switch stays off from here on, so the items below show that it has no say once a
    // renderer is set.
    engine->SetRenderer(std::make_unique<CountingRenderer>());
    Step();
    EXPECT_FALSE(engine->drawList().empty());
}

}  // namespace
