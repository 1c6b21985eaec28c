/*
 * Checks which object receives presses, clicks, drags and hovering when canvases, nested elements
 * and world objects overlap. Small components write each event they receive, prefixed with their
 * object's name, to one shared log. A test builds its scene, feeds gestures to the pointer input,
 * steps a frame and compares the log, so both the receivers and the order between them are
 * checked. Tests with several gestures clear the log in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Camera.h"
#include "engine/core/PointerEvents.h"
#include "engine/core/PointerHitArea.h"
#include "engine/core/PointerInput.h"

namespace {
using engine::GameObject;
using engine::PointerEventData;
using engine::Vector2;

// Shared by all recorders so that events of different objects keep their relative order. It
// outlives a single test, which is why SetUp clears it.
std::vector<std::string> g_log;

// Takes presses and clicks only.
class Presses final : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override { g_log.push_back(name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { g_log.push_back(name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { g_log.push_back(name() + ":click"); }
};

// Takes drags only.
class Drags final : public engine::Behaviour,
                    public engine::IInitializePotentialDragHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
public:
    void OnInitializePotentialDrag(PointerEventData&) override { g_log.push_back(name() + ":potential"); }
    void OnBeginDrag(PointerEventData&) override { g_log.push_back(name() + ":begin"); }
    void OnDrag(PointerEventData& data) override {
        // The x position, cut to a whole number, ties each entry to the move that caused it.
        g_log.push_back(name() + ":drag " + std::to_string(static_cast<int>(data.position.x)));
    }
    void OnEndDrag(PointerEventData&) override { g_log.push_back(name() + ":end"); }
};

// Takes hovering only.
class Hovers final : public engine::Behaviour,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler {
public:
    void OnPointerEnter(PointerEventData&) override { g_log.push_back(name() + ":enter"); }
    void OnPointerExit(PointerEventData&) override { g_log.push_back(name() + ":exit"); }
};

// Each test gets an empty log and a main camera; canvases are left to the test, as their number
// and order are what many of them vary.
class UiPointerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        g_log.clear();
        // World hit areas and world-space canvases are placed on the screen through this camera,
        // so it has to exist before a test taps them.
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
    }
    // Reaches 50 pixels to each side of its centre, which the tests count on when they pick points
    // just inside or well outside. The centre is measured from the parent's lower-left corner, not
    // the screen's.
    GameObject* Button(const std::string& name, GameObject* parent, Vector2 centre) {
        GameObject* go = Element(name, parent, centre, {100, 100});
        go->AddComponent<Presses>();
        return go;
    }
    engine::PointerInput& input() { return engine->pointerInput(); }
    // Press at `from`, move through `path`, release at the last point, all in one frame.
    void Gesture(Vector2 from, const std::vector<Vector2>& path) {
        input().PointerDown(from);
        for (Vector2 p : path) input().PointerMove(p);
        // With an empty path the finger lifts where it pressed.
        input().PointerUp(path.empty() ? from : path.back());
        Step();
    }
};

TEST_F(UiPointerTest, TheFrontMostCanvasTakesTheTapAndUiBlocksTheWorldBehind) {
    engine::Canvas* back = MakeCanvas("back", 0);
    engine::Canvas* front = MakeCanvas("front", 5);
    Button("backButton", back->gameObject(), {375, 667});
    Button("frontButton", front->gameObject(), {375, 667});
    GameObject* world = GameObject::Create("world");
    // At 100 pixels to a world unit this spans the 750 x 1334 screen, so the world target also
    // lies under both buttons and stays out of the log only because the UI takes the tap.
    world->AddComponent<engine::PointerHitArea>()->size = {7.5f, 13.34f};
    world->AddComponent<Presses>();
    input().Tap({375, 667});
    Step();
    // Comparing the whole log also proves that neither the back button nor the world target heard
    // anything.
    EXPECT_EQ(g_log, (std::vector<std::string>{"frontButton:down", "frontButton:up", "frontButton:click"}));
    // Raising the back canvas's order is seen at the next query.
    back->sortingOrder = 9;
    g_log.clear();
    input().Tap({375, 667});
    Step();
    EXPECT_EQ(g_log.front(), "backButton:down");
    // Away from every button the world target behind gets it.
    g_log.clear();
    // The buttons span x 325 to 425 and y 617 to 717, so this point misses them.
    input().Tap({100, 100});
    Step();
    EXPECT_EQ(g_log.front(), "world:down");
}

TEST_F(UiPointerTest, ADisabledCanvasOrRaycasterTakesNoTapsButADisabledRaycasterStillDraws) {
    // The front canvas is created first here, so its order of 5 and not its creation puts it on
    // top.
    engine::Canvas* front = MakeCanvas("front", 5);
    engine::Canvas* back = MakeCanvas("back", 0);
    Button("frontButton", front->gameObject(), {375, 667});
    Button("backButton", back->gameObject(), {375, 667});

    front->SetEnabled(false);
    input().Tap({375, 667});
    Step();
    EXPECT_EQ(g_log.front(), "backButton:down");

    front->SetEnabled(true);
    // The canvas itself is enabled again, so the raycaster alone decides this second half.
    front->GetComponent<engine::CanvasRaycaster>()->SetEnabled(false);
    g_log.clear();
    input().Tap({375, 667});
    Step();
    EXPECT_EQ(g_log.front(), "backButton:down");
    std::size_t frontItems = 0;
    // Adds 1 for each item drawn with the front canvas's order; its one button has one image,
    // hence the expected 1.
    for (const auto& item : engine->drawList().items()) frontItems += item.canvasOrder == 5;
    EXPECT_EQ(frontItems, 1u);
}

TEST_F(UiPointerTest, ATapSetUpThisFrameBeforeAnyLayoutStillHits) {
    engine::Canvas* canvas = MakeCanvas("canvas");
    GameObject* button = Button("button", canvas->gameObject(), {100, 100});
    // No frame has been stepped since the button was made, so the hit test cannot count on a
    // rectangle from an earlier frame.
    input().Tap({100, 100});
    Step();
    // Three entries are down, up and click. An ASSERT, so that the second half does not run on a
    // button that was never hit.
    ASSERT_EQ(g_log.size(), 3u);
    // Moves the button from x 50..150 to 550..650 after a frame has placed it; a hit test using
    // the old rectangle would miss the next tap.
    button->GetComponent<engine::RectTransform>()->SetAnchoredPosition({600, 100});
    g_log.clear();
    input().Tap({600, 100});
    Step();
    EXPECT_EQ(g_log.size(), 3u);
}

TEST_F(UiPointerTest, DragsGoToTheNearestDragHandlerWhilePressesStayWithTheButton) {
    engine::Canvas* canvas = MakeCanvas("canvas");
    GameObject* list = Element("list", canvas->gameObject(), {375, 667}, {750, 1334});
    list->AddComponent<Drags>();
    Button("row", list, {375, 667});
    // The release at x 420 is still inside the row, which ends at 425, so the missing click comes
    // from the drag and not from leaving the button.
    Gesture({375, 667}, {{380, 667}, {400, 667}, {420, 667}});
    // The first move is within the threshold, so the drag begins at the second.
    // The list hears of a possible drag at the press, after the row.
    EXPECT_EQ(g_log, (std::vector<std::string>{"row:down", "list:potential", "list:begin", "list:drag 400",
                                               "list:drag 420", "row:up", "list:end"}));
}

TEST_F(UiPointerTest, ReleasingAfterTheDragLeftThePressedElementSendsUpThereButNoClick) {
    engine::Canvas* canvas = MakeCanvas("canvas");
    GameObject* a = Button("a", canvas->gameObject(), {100, 100});
    a->AddComponent<Drags>();
    Button("b", canvas->gameObject(), {300, 100});
    // The release lies in b, which spans x 250 to 350. No entry from b may appear: the press and
    // the drag both belong to a until the end.
    Gesture({100, 100}, {{200, 100}, {300, 100}});
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:down", "a:potential", "a:begin", "a:drag 200", "a:drag 300",
                                               "a:up", "a:end"}));
}

TEST_F(UiPointerTest, AWithinThresholdWiggleIsStillAClickAndAPressWithoutDragHandlerNeverDrags) {
    engine::Canvas* canvas = MakeCanvas("canvas");
    Button("a", canvas->gameObject(), {100, 100});
    // A move of (4, 3) is 5 pixels long, under the threshold, so the drag-free press ends in a
    // click.
    Gesture({100, 100}, {{104, 103}});
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:down", "a:up", "a:click"}));
    g_log.clear();
    // 40 pixels is well past the threshold but still inside the button, which ends at x 150. With
    // no drag handler to take over, the click survives.
    Gesture({100, 100}, {{140, 100}});
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:down", "a:up", "a:click"}));
}

TEST_F(UiPointerTest, ADragOverTwoCanvasesStaysWithTheHandlerItBeganOn) {
    engine::Canvas* left = MakeCanvas("left", 0);
    engine::Canvas* right = MakeCanvas("right", 1);
    GameObject* a = Element("leftPanel", left->gameObject(), {150, 667}, {300, 1334});
    a->AddComponent<Drags>();
    GameObject* b = Element("rightPanel", right->gameObject(), {600, 667}, {300, 1334});
    b->AddComponent<Drags>();
    // Takes presses as well as drags, so a wrongly sent release or click would show up in the log
    // too.
    b->AddComponent<Presses>();
    // Starts in the left panel (x 0 to 300), crosses the gap at 400 and ends in the right panel (x
    // 450 to 750).
    Gesture({150, 667}, {{400, 667}, {600, 667}});
    EXPECT_EQ(g_log, (std::vector<std::string>{"leftPanel:potential", "leftPanel:begin", "leftPanel:drag 400",
                                               "leftPanel:drag 600", "leftPanel:end"}));
}

TEST_F(UiPointerTest, RaycastAllListsEveryHitFrontMostFirstAcrossCanvases) {
    engine::Canvas* back = MakeCanvas("back", 0);
    engine::Canvas* front = MakeCanvas("front", 3);
    GameObject* panel = Element("panel", back->gameObject(), {375, 667}, {400, 400});
    // Relative to the panel's lower-left corner at (175, 467), so its centre is (375, 667), the
    // point that is queried.
    GameObject* row = Element("row", panel, {200, 200}, {100, 100});
    GameObject* top = Element("top", front->gameObject(), {375, 667}, {50, 50});
    Element("elsewhere", front->gameObject(), {50, 50}, {50, 50});
    std::vector<GameObject*> hits;
    input().RaycastAll({375, 667}, hits);
    // The higher canvas comes first, then the child before its parent, as the child is drawn over
    // it. Plain images without handlers count as hits, and the element at (50, 50) is left out.
    EXPECT_EQ(hits, (std::vector<GameObject*>{top, row, panel}));
}

TEST_F(UiPointerTest, EnterAndExitFollowUiThatMovesUnderAHeldStillFinger) {
    engine::Canvas* canvas = MakeCanvas("canvas");
    GameObject* target = Element("target", canvas->gameObject(), {100, 100}, {100, 100});
    target->AddComponent<Hovers>();
    input().PointerDown({100, 100});
    Step();
    // The target now spans x 350 to 450 while the finger stays at 100, so the exit has to come
    // from the frame's own check and not from a pointer move.
    target->GetComponent<engine::RectTransform>()->SetAnchoredPosition({400, 100});
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"target:enter", "target:exit"}));
    // Losing the hovered element does not end the touch; its position stays where the finger was
    // put down.
    EXPECT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::touchPosition(), (Vector2{100, 100}));
    input().PointerUp({100, 100});
    Step();
    EXPECT_EQ(engine::Input::touchCount(), 0);
}

}  // namespace

namespace {

TEST_F(UiPointerTest, AWorldSpaceCanvasFollowsItsObjectThroughTheCameraAndSortsAmongTheWorld) {
    engine::Canvas* canvas = MakeCanvas("overBone", 7);
    canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas->GetComponent<engine::RectTransform>()->SetSizeDelta({200, 100});
    canvas->transform()->SetPosition({1, 2, 0});
    GameObject* mark = Button("mark", canvas->gameObject(), {100, 50});
    Step();
    // 100 canvas pixels to a world unit; the camera shows 100 screen pixels a unit about (375, 667).
    auto* rt = mark->GetComponent<engine::RectTransform>();
    // The canvas centre at world (1, 2) appears at (375 + 100, 667 + 200) = (475, 867). The mark
    // sits at the middle of the 200 x 100 canvas, so its lower-left corner is 50 pixels less each
    // way: (425, 817).
    const engine::Rect r = rt->screenRect();
    EXPECT_NEAR(r.x, 425, 1e-3f);
    EXPECT_NEAR(r.y, 817, 1e-3f);
    EXPECT_NEAR(r.width, 100, 1e-3f);
    EXPECT_NEAR(r.height, 100, 1e-3f);
    const engine::DrawItem* drawn = nullptr;
    for (const auto& item : engine->drawList().items())
        if (item.space == engine::DrawSpace::Screen) drawn = &item;
    ASSERT_NE(drawn, nullptr);
    // The canvas's own sorting order goes into the order within the layer, while the canvas order
    // is the shared one for world canvases; that lets it sort among world objects.
    EXPECT_EQ(drawn->canvasOrder, engine::kWorldCanvasOrder);
    EXPECT_EQ(drawn->orderInLayer, 7);

    canvas->transform()->SetPosition({-1, 0, 0});
    // The canvas centre is now at 375 - 100 = 275, and no frame was stepped since the move, so the
    // hit test must use the new position.
    input().Tap({275, 667});
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"mark:down", "mark:up", "mark:click"}));
}

}  // namespace
