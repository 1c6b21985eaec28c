/*
 * Builds small canvases with the shared fixture, steps the engine and checks two results: the
 * rectangles the layout gives elements and the items that reach the draw list. Changes are made
 * first, then Step runs, and only then are rects or items read, because layout and submission
 * happen inside the step. Coordinates start at the lower left with y going up, and the expected
 * numbers assume a screen of 750 x 1334. Elements made by the fixture sit with their centre at the
 * given offset from the parent's lower left corner, and they carry an Image, so each normally
 * contributes one draw item.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "UiFixture.h"
#include "engine/core/DrawList.h"
#include "engine/core/PointerHitArea.h"
#include "engine/render/CountingRenderer.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RichTextLabel.h"

namespace {
using engine::DrawItem;
using engine::Rect;
using engine::Vector2;

class CanvasTest : public UiFixture {
protected:
    // Keeps the draw list's own order, so an index into the result is also a drawing position
    // among screen items. The pointers lead into the engine's list and are to be read before the
    // next Step fills it again.
    std::vector<const DrawItem*> ScreenItems() {
        std::vector<const DrawItem*> items;
        for (const DrawItem& item : engine->drawList().items())
            if (item.space == engine::DrawSpace::Screen) items.push_back(&item);
        return items;
    }
};

TEST_F(CanvasTest, LayoutPlacesRectsByAnchorsPivotPositionSizeAndScale) {
    engine::Canvas* canvas = MakeCanvas("canvas");
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, position, size;
        engine::Vector3 scale;
        Rect parentChild;  // the child's rect inside the element
        Rect expected;
    };
    // With equal anchors the size is sizeDelta itself; with spread anchors sizeDelta is added to
    // the anchored span, so 750 - 20 = 730 and 1334 - 20 = 1314. The corner case puts the pivot at
    // (745, 1329) and subtracts the whole size, giving (545, 1229).
    const Case cases[] = {
        // Centre-anchored, centre pivot.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {1, 1, 1}, {}, {325, 642, 100, 50}},
        // Stretched over the screen less a 10-pixel margin.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {1, 1, 1}, {}, {10, 10, 730, 1314}},
        // Top-right corner, pivot at its own top right, moved in by (-5, -5).
        {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {200, 100}, {1, 1, 1}, {}, {545, 1229, 200, 100}},
        // Half scale about a lower-left pivot.
        {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}, {0.5f, 0.5f, 1}, {}, {100, 100, 100, 50}},
    };
    for (const Case& c : cases) {
        engine::GameObject* go = Element("e", canvas->gameObject(), {}, {});
        auto* rt = go->GetComponent<engine::RectTransform>();
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.position);
        rt->SetSizeDelta(c.size);
        go->transform()->SetLocalScale(c.scale);
        Step();
        EXPECT_EQ(rt->rect(), c.expected) << c.expected.x << "," << c.expected.y;
        // Removed at once so that the next case starts with an empty canvas.
        engine::DestroyImmediate(go);
    }
}

TEST_F(CanvasTest, AChildOfAScaledParentIsScaledAboutTheParentsPivot) {
    engine::Canvas* canvas = MakeCanvas("canvas");
    engine::GameObject* panel = Element("panel", canvas->gameObject(), {375, 667}, {400, 400});
    panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
    // The panel's drawn corner is at (375 - 100, 667 - 100) = (275, 567), since 400 is halved
    // about its centre. The child shrinks to 50 x 50 around that corner, hence (250, 542).
    engine::GameObject* child = Element("child", panel, {0, 0}, {100, 100});  // centred on the panel's corner
    Step();
    EXPECT_EQ(panel->GetComponent<engine::RectTransform>()->rect(), (Rect{275, 567, 200, 200}));
    EXPECT_EQ(child->GetComponent<engine::RectTransform>()->rect(), (Rect{250, 542, 50, 50}));
}

TEST_F(CanvasTest, CanvasesDrawInSortOrderInFrontOfTheWorldAndSiblingsInHierarchyOrder) {
    // The front canvas is made first on purpose: creation order would put it before the back one,
    // so only the sort order can produce the expected list.
    engine::Canvas* front = MakeCanvas("front", 10);
    engine::Canvas* back = MakeCanvas("back", -3);
    Element("f", front->gameObject(), {100, 100}, {10, 10});
    engine::GameObject* b1 = Element("b1", back->gameObject(), {100, 100}, {10, 10});
    Element("b2", back->gameObject(), {100, 100}, {10, 10});
    Element("b1child", b1, {0, 0}, {10, 10});
    // Supplies the one world item, which must come before even the canvas with the negative order.
    engine::GameObject::Create("world tap target")->AddComponent<engine::PointerHitArea>()->size = {1, 1};
    engine->SetRenderer(std::make_unique<CountingRenderer>());  // world placeholders are drawn frames only
    Step();
    std::vector<int> orders;
    for (const DrawItem& item : engine->drawList().items()) orders.push_back(item.canvasOrder);
    EXPECT_EQ(orders, (std::vector<int>{engine::kWorldCanvasOrder, -3, -3, -3, 10}));
    // Within the back canvas: b1, then its child (centred on b1's corner), then b2.
    EXPECT_EQ(engine->drawList().items()[1].rect, (Rect{95, 95, 10, 10}));
    // The child's centre is b1's lower left corner (95, 95), so its own corner is 5 lower on both
    // axes. This differing rect is what proves the child comes between b1 and b2, which share a
    // rect.
    EXPECT_EQ(engine->drawList().items()[2].rect, (Rect{90, 90, 10, 10}));
    EXPECT_EQ(engine->drawList().items()[3].rect, (Rect{95, 95, 10, 10}));
}

TEST_F(CanvasTest, ADisabledCanvasDrawsNothingYetItsObjectsStayActive) {
    engine::Canvas* canvas = MakeCanvas("canvas");
    engine::GameObject* e = Element("e", canvas->gameObject(), {100, 100}, {10, 10});
    canvas->SetEnabled(false);
    Step();
    EXPECT_TRUE(ScreenItems().empty());
    // Disabling the component must not switch off the object tree beneath it; only drawing stops,
    // and enabling it again brings the item back without rebuilding anything.
    EXPECT_TRUE(e->activeInHierarchy());
    canvas->SetEnabled(true);
    Step();
    EXPECT_EQ(ScreenItems().size(), 1u);
}

TEST_F(CanvasTest, ACanvasNestedInADisabledCanvasIsNeitherDrawnNorHit) {
    engine::Canvas* outer = MakeCanvas("outer", 10);
    engine::Canvas* inner = MakeCanvas("inner", 11);
    inner->transform()->SetParent(outer->transform(), false);
    engine::GameObject* e = Element("e", inner->gameObject(), {100, 100}, {10, 10});
    // Makes the element eligible for hits, so an empty result comes from the disabled outer canvas
    // and not from an image that ignores pointers.
    e->GetComponent<engine::Image>()->raycastTarget = true;
    outer->SetEnabled(false);
    Step();
    EXPECT_TRUE(ScreenItems().empty());
    EXPECT_FALSE(inner->IsShown());
    std::vector<engine::GameObject*> hits;
    // Asks the inner canvas directly, although its own enabled flag is still set: it has to take
    // its ancestors into account itself.
    inner->Raycast({100, 100}, hits);
    EXPECT_TRUE(hits.empty());
    outer->SetEnabled(true);
    Step();
    EXPECT_EQ(ScreenItems().size(), 1u);
    EXPECT_TRUE(inner->IsShown());
}

TEST_F(CanvasTest, AWorldSpaceCanvasWithoutAMainCameraIsNotDrawn) {
    engine::Canvas* canvas = MakeCanvas("canvas");
    // Screen placement needs no camera, but a world-space canvas does, so without one the element
    // must not turn up among the screen items.
    canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
    Element("e", canvas->gameObject(), {100, 100}, {10, 10});
    Step();
    EXPECT_TRUE(ScreenItems().empty());
}

TEST_F(CanvasTest, ImagesCarryTheirFillAndMasksClipWhatIsUnderThem) {
    engine::Canvas* canvas = MakeCanvas("canvas");
    engine::GameObject* viewport = Element("viewport", canvas->gameObject(), {100, 100}, {50, 50});
    viewport->AddComponent<engine::RectMask>();
    // The offset counts from the viewport's corner (75, 75), so the gauge is centred at (100, 100)
    // and spans x from 0 to 200, well beyond the 50-pixel viewport on both sides.
    engine::GameObject* gauge = Element("gauge", viewport, {25, 25}, {200, 20});
    auto* image = gauge->GetComponent<engine::Image>();
    image->type = engine::Image::Type::Filled;
    image->fillMethod = engine::FillMethod::Horizontal;
    // Amounts above 1 are clamped when set, so the getter already reports 1 before any step.
    image->SetFillAmount(1.5f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(0.25f);
    Step();
    const auto items = ScreenItems();
    // Item 0 is the viewport's own image and item 1 the gauge. The clip is the viewport's rect,
    // while the fill travels with the item as an amount and a method.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[1]->clipped);
    EXPECT_EQ(items[1]->clip, (Rect{75, 75, 50, 50}));
    EXPECT_EQ(items[1]->fill.amount, 0.25f);
    EXPECT_EQ(items[1]->fill.method, engine::FillMethod::Horizontal);
}

TEST_F(CanvasTest, LabelsSubmitTheirTextCentredInTheirRect) {
    engine::Canvas* canvas = MakeCanvas("canvas");
    engine::GameObject* go = Element("label", canvas->gameObject(), {375, 667}, {300, 100});
    // Without the fixture's Image the label is the only thing left to submit, which the count of
    // one below relies on.
    engine::DestroyImmediate(go->GetComponent<engine::Image>());
    auto* label = go->AddComponent<engine::RichTextLabel>();
    label->SetText("Hello");
    Step();
    const auto items = ScreenItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->kind, engine::DrawKind::Text);
    EXPECT_EQ(items[0]->text, label);
    const Vector2 size = label->textSize();
    // The item's rect is the measured text, not the 300-pixel element: its width equals the text's
    // width and its middle stays on the element's centre.
    EXPECT_FLOAT_EQ(items[0]->rect.x + items[0]->rect.width / 2, 375);
    EXPECT_FLOAT_EQ(items[0]->rect.width, size.x);
}

}  // namespace
