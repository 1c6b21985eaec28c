// Which canvases, and which parts of them, a change lays out again. A rect set by hand (the marker)
// stays until a pass reaches it, so it shows whether one did.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Camera.h"
#include "engine/ui/LinearLayoutGroup.h"

namespace {
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

constexpr Rect kMarker{1, 2, 3, 4};

class CanvasLayoutTest : public UiFixture {
protected:
    static RectTransform* RectOf(engine::GameObject* go) { return go->GetComponent<RectTransform>(); }
    static void Mark(engine::GameObject* go) { RectOf(go)->SetLaidOut(kMarker, kMarker); }
    // Nests a canvas over the whole of its parent's.
    static void Nest(engine::Canvas* canvas, engine::Canvas* parent) {
        canvas->transform()->SetParent(parent->transform(), false);
        RectOf(canvas->gameObject())->SetAnchors({0, 0}, {1, 1});
        RectOf(canvas->gameObject())->SetSizeDelta({});
    }
    // The main camera, and a world canvas of 200 x 100 under it.
    struct WorldScene {
        engine::GameObject* camera;
        engine::Canvas* canvas;
    };
    WorldScene MakeWorldCanvas() {
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        engine::Canvas* canvas = MakeCanvas("world");
        canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
        RectOf(canvas->gameObject())->SetSizeDelta({200, 100});
        return {camera, canvas};
    }
};

TEST_F(CanvasLayoutTest, AChangeUnderOneCanvasLaysOutOnlyItsRootCanvas) {
    engine::Canvas* a = MakeCanvas("a");
    engine::Canvas* b = MakeCanvas("b");
    engine::Canvas* nested = MakeCanvas("nested");
    Nest(nested, a);
    engine::GameObject* inA = Element("inA", a->gameObject(), {100, 100}, {10, 10});
    engine::GameObject* inNested = Element("inNested", nested->gameObject(), {100, 100}, {10, 10});
    engine::GameObject* inB = Element("inB", b->gameObject(), {100, 100}, {10, 10});
    Step();
    Mark(inA);
    Mark(inB);
    RectOf(inNested)->SetAnchoredPosition({120, 100});
    Step();
    EXPECT_EQ(RectOf(inNested)->rect(), (Rect{115, 95, 10, 10}));
    EXPECT_EQ(RectOf(inA)->rect(), kMarker) << "the root canvas laid out only the part that changed";
    EXPECT_EQ(RectOf(inB)->rect(), kMarker) << "the other canvas did no pass";
    Mark(inA);
    RectOf(inB)->SetSizeDelta({20, 20});
    Step();
    EXPECT_EQ(RectOf(inB)->rect(), (Rect{90, 90, 20, 20}));
    EXPECT_EQ(RectOf(inA)->rect(), kMarker);
}

// Hidden, a canvas does no pass even though something under it changes; shown again, it lays out
// what changed meanwhile.
TEST_F(CanvasLayoutTest, AHiddenCanvasDoesNoPassAndIsLaidOutWhenShownAgain) {
    struct Case {
        const char* name;
        // Hides the canvas holding the element (given the root, the middle and the inner canvas)
        // or shows it again.
        std::function<void(engine::Canvas&, engine::Canvas&, engine::Canvas&, bool shown)> set;
    };
    const Case cases[] = {
        {"root canvas disabled", [](auto& root, auto&, auto&, bool shown) { root.SetEnabled(shown); }},
        {"root canvas's object inactive",
         [](auto& root, auto&, auto&, bool shown) { root.gameObject()->SetActive(shown); }},
        {"nested canvas disabled", [](auto&, auto&, auto& inner, bool shown) { inner.SetEnabled(shown); }},
        {"nested in a disabled canvas",
         [](auto&, auto& middle, auto&, bool shown) { middle.SetEnabled(shown); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Canvas* root = MakeCanvas("root");
        engine::Canvas* middle = MakeCanvas("middle");
        engine::Canvas* inner = MakeCanvas("inner");
        Nest(middle, root);
        Nest(inner, middle);
        engine::GameObject* e = Element("e", inner->gameObject(), {100, 100}, {10, 10});
        Step();
        c.set(*root, *middle, *inner, false);
        Step();
        EXPECT_FALSE(inner->IsShown());
        Mark(e);
        RectOf(e)->SetAnchoredPosition({200, 100});
        Step(2);
        EXPECT_EQ(RectOf(e)->rect(), kMarker) << "no pass while hidden";
        c.set(*root, *middle, *inner, true);
        Step();
        EXPECT_TRUE(inner->IsShown());
        EXPECT_EQ(RectOf(e)->rect(), (Rect{195, 95, 10, 10}));
        engine::Destroy(root->gameObject());
        Step();
    }
}

TEST_F(CanvasLayoutTest, AnElementMovedBetweenCanvasesLaysOutBoth) {
    engine::Canvas* from = MakeCanvas("from");
    engine::Canvas* to = MakeCanvas("to");
    engine::GameObject* column = Element("column", from->gameObject(), {200, 150}, {400, 300});
    column->AddComponent<engine::LinearLayoutGroup>();
    engine::GameObject* first = Element("first", column, {}, {100, 50});
    engine::GameObject* second = Element("second", column, {}, {100, 50});
    engine::GameObject* stay = Element("stay", to->gameObject(), {100, 100}, {10, 10});
    Step();
    const Rect firstSlot = RectOf(first)->rect();
    Mark(second);
    Mark(stay);
    first->transform()->SetParent(to->transform(), false);
    Step();
    EXPECT_EQ(RectOf(second)->rect(), firstSlot) << "the group it left closed up";
    // It keeps the place its group gave it, now in the whole screen.
    EXPECT_EQ(RectOf(first)->rect(), RectOf(first)->RectIn({0, 0, 750, 1334}));
    EXPECT_EQ(RectOf(stay)->rect(), kMarker) << "the canvas it joined laid out only what came in";
}

// As the camera moves, a world canvas's rectangles stand and their screen rectangles follow; what
// its last pass did not place (a rect set by other code, a subtree that came in untold) is laid
// out in full.
TEST_F(CanvasLayoutTest, AWorldCanvasFollowsTheCameraAndLaysOutWhatItDidNotPlace) {
    const auto [camera, canvas] = MakeWorldCanvas();
    canvas->transform()->SetPosition({1, 2, 0});
    engine::GameObject* mark = Element("mark", canvas->gameObject(), {100, 50}, {100, 100});
    Step();
    const Rect seen = RectOf(mark)->screenRect();
    // The camera shows 100 screen pixels a world unit.
    auto moveCameraAndCheck = [&](float x) {
        camera->transform()->SetPosition({x, 0, 0});
        Step();
        EXPECT_EQ(RectOf(mark)->rect(), (Rect{50, 0, 100, 100}));
        const Rect r = RectOf(mark)->screenRect();
        EXPECT_NEAR(r.x, seen.x - 100 * x, 1e-3f);
        EXPECT_NEAR(r.y, seen.y, 1e-3f);
        EXPECT_NEAR(r.width, seen.width, 1e-3f);
        EXPECT_NEAR(r.height, seen.height, 1e-3f);
    };
    moveCameraAndCheck(1);
    Mark(mark);
    moveCameraAndCheck(2);
    engine::GameObject* holder = engine::GameObject::Create("holder");
    engine::GameObject* inner = Element("inner", holder, {100, 50}, {20, 20});
    holder->transform()->SetParent(canvas->transform(), false);
    moveCameraAndCheck(3);
    EXPECT_EQ(RectOf(inner)->rect(), (Rect{90, 40, 20, 20}));
}

// A run that draws nothing leaves a world canvas's screen rectangles where its last pass put them
// as the camera moves; a change of its tree is still laid out in the frame, and a raycast, Layout()
// or LayoutAll() places it where the camera sees it.
TEST_F(CanvasLayoutTest, WithNothingDrawnAWorldCanvasFollowsTheCameraWhenLaidOut) {
    engine->SetDrawListWithoutRenderer(false);
    const auto [camera, canvas] = MakeWorldCanvas();
    engine::GameObject* mark = Element("mark", canvas->gameObject(), {100, 50}, {100, 100});
    Step();
    const Rect seen = RectOf(mark)->screenRect();
    // The camera shows 100 screen pixels a world unit.
    auto movedBy = [&](float x) { return Rect{seen.x - 100 * x, seen.y, seen.width, seen.height}; };
    camera->transform()->SetPosition({1, 0, 0});
    Step();
    EXPECT_EQ(RectOf(mark)->screenRect(), seen) << "not followed in the frame";
    RectOf(mark)->SetSizeDelta({80, 100});
    Step();
    EXPECT_EQ(RectOf(mark)->rect(), (Rect{60, 0, 80, 100})) << "the change laid out";
    const Rect changed = RectOf(mark)->screenRect();
    EXPECT_NEAR(changed.x, movedBy(1).x + 10, 1e-3f);
    camera->transform()->SetPosition({2, 0, 0});
    Step();
    EXPECT_EQ(RectOf(mark)->screenRect(), changed);
    std::vector<engine::GameObject*> hits;
    canvas->Raycast({changed.x - 100 + 40, changed.y + 50}, hits);
    EXPECT_EQ(hits, std::vector<engine::GameObject*>{mark}) << "hit where it is seen";
    EXPECT_NEAR(RectOf(mark)->screenRect().x, changed.x - 100, 1e-3f);
    camera->transform()->SetPosition({3, 0, 0});
    canvas->Layout();
    EXPECT_NEAR(RectOf(mark)->screenRect().x, changed.x - 200, 1e-3f);
    camera->transform()->SetPosition({4, 0, 0});
    engine::Canvas::LayoutAll();
    EXPECT_NEAR(RectOf(mark)->screenRect().x, changed.x - 300, 1e-3f);
}

// A run that draws nothing looks at no canvas while nothing changed; a canvas that stops being
// nested in another without a change the layout is told of still gets its own pass.
TEST_F(CanvasLayoutTest, WithNothingDrawnACanvasNoLongerNestedIsLaidOut) {
    engine->SetDrawListWithoutRenderer(false);
    struct Case {
        const char* name;
        bool outerEnabled;
        // Takes the holder, which holds the inner canvas, from under the outer canvas.
        std::function<void(engine::Canvas& outer, engine::GameObject& holder)> release;
    };
    const Case cases[] = {
        {"the disabled canvas above destroyed", false, [](auto& outer, auto&) { engine::Destroy(&outer); }},
        {"moved out with an object the layout does not read", true,
         [](auto&, auto& holder) { holder.transform()->SetParent(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Canvas* outer = MakeCanvas("outer");
        outer->SetEnabled(c.outerEnabled);
        engine::GameObject* outerObject = outer->gameObject();
        // No rect transform: moving it tells no layout.
        engine::GameObject* holder = engine::GameObject::Create("holder");
        holder->transform()->SetParent(outer->transform(), false);
        engine::Canvas* inner = MakeCanvas("inner");
        inner->transform()->SetParent(holder->transform(), false);
        engine::GameObject* e = Element("e", inner->gameObject(), {100, 100}, {10, 10});
        Step(2);
        Mark(e);
        Step(2);
        EXPECT_EQ(RectOf(e)->rect(), kMarker) << "no pass with nothing changed";
        c.release(*outer, *holder);
        Step(2);
        EXPECT_EQ(RectOf(e)->rect(), (Rect{95, 95, 10, 10})) << "laid out as a root canvas";
        engine::Destroy(holder);
        engine::Destroy(outerObject);
        Step();
    }
}

}  // namespace

// A motion offset moves what the last pass laid out, the object and what lies in it, where a pass
// would put them (through a scaled parent too), and does no pass of its canvas.
TEST_F(CanvasLayoutTest, AMotionOffsetMovesTheLaidOutRectsWithoutAPass) {
    engine::Canvas* canvas = MakeCanvas("canvas");
    engine::GameObject* other = Element("other", canvas->gameObject(), {300, 300}, {10, 10});
    engine::GameObject* scaled = Element("scaled", canvas->gameObject(), {100, 100}, {80, 80});
    scaled->transform()->SetLocalScale({2, 2, 1});
    engine::GameObject* moving = Element("moving", scaled, {40, 40}, {20, 20});
    engine::GameObject* inside = Element("inside", moving, {10, 10}, {4, 4});
    Step();
    const Rect before = RectOf(moving)->rect(), insideBefore = RectOf(inside)->rect();
    Mark(other);
    RectOf(moving)->SetMotionOffset({5, -3});
    Step();
    EXPECT_EQ(RectOf(other)->rect(), kMarker) << "no pass";
    const Rect after = RectOf(moving)->rect(), insideAfter = RectOf(inside)->rect();
    EXPECT_EQ(after, (Rect{before.x + 10, before.y - 6, before.width, before.height}));
    EXPECT_EQ(insideAfter,
              (Rect{insideBefore.x + 10, insideBefore.y - 6, insideBefore.width, insideBefore.height}));
    EXPECT_EQ(RectOf(moving)->screenRect(), after);
    // A pass for another reason puts them where they are.
    RectOf(other)->SetSizeDelta({12, 12});
    Step();
    EXPECT_EQ(RectOf(moving)->rect(), after);
    EXPECT_EQ(RectOf(inside)->rect(), insideAfter);
    RectOf(moving)->SetMotionOffset({});
    Step();
    EXPECT_EQ(RectOf(moving)->rect(), before);
}

// Moves by motion offsets gather float noise; a pass that lays out only the part of the tree that
// changed still puts a moved rect exactly where a whole pass would.
TEST_F(CanvasLayoutTest, APassOfAChangedPartPutsBackWhatMotionOffsetsMoved) {
    constexpr Vector2 kCentre{100.3f, 100.7f};
    engine::Canvas* canvas = MakeCanvas("canvas");
    engine::GameObject* moving = Element("moving", canvas->gameObject(), kCentre, {10, 10});
    engine::GameObject* other = Element("other", canvas->gameObject(), {300, 300}, {10, 10});
    Step();
    for (float step : {0.1f, 0.2f, 0.3f, 0.7f}) {
        RectOf(moving)->SetMotionOffset({step, step});
        Step();
    }
    RectOf(other)->SetSizeDelta({12, 12});
    Step();
    // The same rect laid out for the first time with the offset it ended at.
    engine::Canvas* fresh = MakeCanvas("fresh");
    engine::GameObject* twin = Element("twin", fresh->gameObject(), kCentre, {10, 10});
    RectOf(twin)->SetMotionOffset({0.7f, 0.7f});
    Step();
    EXPECT_EQ(RectOf(moving)->rect(), RectOf(twin)->rect());
}
