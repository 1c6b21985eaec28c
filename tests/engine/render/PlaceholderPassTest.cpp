#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/PointerHitArea.h"
#include "engine/core/Transform.h"
#include "engine/render/CountingRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace {

class PlaceholderPassTest : public EngineFixture {};

TEST_F(PlaceholderPassTest, ActiveWorldObjectsWithNothingToShowGetAPlaceholder) {
    engine::GameObject* target = engine::GameObject::Create("target");
    target->transform()->SetPosition({1, 2, 0});
    target->transform()->SetLocalScale({2, 1, 1});
    auto* area = target->AddComponent<engine::PointerHitArea>();
    area->size = {1.5f, 1};
    area->sortingOrder = 4;
    engine::GameObject::Create("plain")->transform()->SetPosition({-3, 0, 0});
    engine::GameObject::Create("hidden")->SetActive(false);
    engine::GameObject::Create("ui")->AddComponent<engine::RectTransform>();
    Step();
    EXPECT_TRUE(engine->drawList().empty()) << "without a renderer nothing is drawn, so no placeholders";
    engine->SetRenderer(std::make_unique<CountingRenderer>());
    Step();

    const auto& items = engine->drawList().items();
    // The inactive object and the one with a RectTransform add nothing. The test stops here on
    // another count, as the lines below index both items.
    ASSERT_EQ(items.size(), 2u);
    // Sorted: the plain marker (order 0) before the target (order 4).
    EXPECT_EQ(items[0].kind, engine::DrawKind::Marker);
    EXPECT_EQ(items[0].rect, (engine::Rect{-3, 0, 0, 0}));
    EXPECT_EQ(items[1].kind, engine::DrawKind::Rect);
    EXPECT_TRUE(items[1].outline);
    // Size 1.5 x 1 times scale 2 x 1 gives 3 x 1, centred on (1, 2): x = 1 - 1.5 = -0.5 and y = 2
    // - 0.5 = 1.5.
    EXPECT_EQ(items[1].rect, (engine::Rect{-0.5f, 1.5f, 3, 1}));
    EXPECT_EQ(std::string(items[1].label), "target");
    EXPECT_EQ(items[1].space, engine::DrawSpace::World);
}

}  // namespace
